#pragma once
// The inner step of a line's tax: twelve months of one tax type's tax on the line's actual and expected
// amounts, added into the tax type's summary. It runs for every chosen rate of every line of every real
// company, so it has a vector form, taken where the processor has the 256-bit vector instructions; both
// forms give the same cents.
#include "model/money.h"

namespace Item {

using Database::Money;
using Database::Months;
using Database::Rate;

// One half of a line's figures in a tax step: its tax-exclusive amounts, the tax that the types raised
// before took of them, and the summary figures its tax goes into.
struct TaxHalf {
  const Months<Money>* base;
  Months<Money>* raised;  // not read when first
  Months<Money>* summary;
};

// One tax type's part of a line's tax, month by month, on the actual and the expected figures alike.
struct TaxStep {
  const Months<Rate>* percentages;  // the chosen rate's
  bool compound;                    // the tax of the types raised before is taxed too
  bool first;                       // no tax type was raised before
  TaxHalf halves[2];
};

// For each half: tax = PercentOf(base + (compound ? raised : 0), percentage); summary += tax; raised =
// (first ? 0 : raised) + tax.
void RaiseTaxOfMonths(const TaxStep& step);

// The two forms, for the tests that hold them to the same cents. The wide one returns false, doing
// nothing, on a processor without those instructions or for figures past ±2^51.
void RaiseTaxOfMonthsPlain(const TaxStep& step);
bool RaiseTaxOfMonthsWide(const TaxStep& step);

}  // namespace Item
