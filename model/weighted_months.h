#pragma once
// The inner step of the weighted and consolidated copies: twelve months of one amount of a line, scaled
// into the same amount of each copy. It runs for every amount of every line of every real company, so
// it has a form on 512-bit vectors, taken where the processor has them; both forms give the same cents.
#include <span>

#include "model/money.h"

namespace Item {

using Database::Money;
using Database::Months;

// How one copy takes one amount of a line.
struct MonthsShare {
  Months<Money>* into;  // the copy's amount
  double weight;        // what the line's figures are multiplied by on the way in
  bool takes;           // false: the copy takes nothing of this amount
  bool afresh;          // the copy's amount starts with this share: assigned, or cleared when it takes nothing
  bool last;            // the copy is complete after this share: rounded with the scale
};

// Each copy gets trunc(weight × month) added (or assigned), held at ±kMaxAmount like TruncatedCents, and
// a last share then rounds every month as ScaleRounded does.
void AddMonthsIntoCopies(const Months<Money>& from, std::span<const MonthsShare> shares, double scale);

// The two forms, for the tests that hold them to the same cents. The wide one returns false, doing
// nothing, on a processor without 512-bit vectors.
void AddMonthsIntoCopiesPlain(const Months<Money>& from, std::span<const MonthsShare> shares, double scale);
bool AddMonthsIntoCopiesWide(const Months<Money>& from, std::span<const MonthsShare> shares, double scale);

}  // namespace Item
