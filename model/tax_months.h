#pragma once
// The inner step of a line's tax: twelve months of one tax type's tax on the line's amounts, added into
// the tax type's summary. It runs for every chosen rate of every line of every real company, so it has
// a vector form, taken where the processor has the 256-bit vector instructions; both forms give the
// same cents.
#include "model/money.h"

namespace Item {

using Database::Money;
using Database::Months;
using Database::Rate;

// One tax type's part of a line's tax, month by month.
struct TaxStep {
  const Months<Money>* base;       // the line's tax-exclusive amounts
  const Months<Rate>* percentages;  // the chosen rate's
  bool compound;                    // the tax of the types raised before is taxed too
  bool first;                       // no tax type was raised before
};

// tax = PercentOf(base + (compound ? raised : 0), percentage); summary += tax; raised = (first ? 0 :
// raised) + tax. raised holds the tax of the types raised so far; it is not read when first.
void RaiseTaxOfMonths(const TaxStep& step, Months<Money>& raised, Months<Money>& summary);

// The two forms, for the tests that hold them to the same cents. The wide one returns false, doing
// nothing, on a processor without those instructions or for figures past ±2^51.
void RaiseTaxOfMonthsPlain(const TaxStep& step, Months<Money>& raised, Months<Money>& summary);
bool RaiseTaxOfMonthsWide(const TaxStep& step, Months<Money>& raised, Months<Money>& summary);

}  // namespace Item
