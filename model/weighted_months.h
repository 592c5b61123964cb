#pragma once
// The inner step of the weighted and consolidated copies: twelve months of one amount of a copy's line,
// summed from the same amount of its sources' lines. It runs for every amount of every line of every
// copy, so it has a vector form, taken where the processor has the 256-bit vector instructions; both
// forms give the same cents.
#include <span>

#include "model/money.h"

namespace Item {

using Database::Money;
using Database::Months;

// One real company's amount as a copy takes it.
struct MonthsSource {
  const Months<Money>* from;
  double weight;  // what the figures are multiplied by on the way in
};

// into = (afresh ? 0 : into) + the sum over the sources of trunc(weight × month), each held at
// ±kMaxAmount like TruncatedCents; when last, every month is then rounded as ScaleRounded does.
void GatherMonths(Months<Money>& into, std::span<const MonthsSource> sources, bool afresh, bool last, double scale);

// The two forms, for the tests that hold them to the same cents. The wide one returns false, doing
// nothing, on a processor without those instructions, for a weight or scale that is not finite, and
// for source figures past ±2^51; the plain form takes those.
void GatherMonthsPlain(Months<Money>& into, std::span<const MonthsSource> sources, bool afresh, bool last,
                       double scale);
bool GatherMonthsWide(Months<Money>& into, std::span<const MonthsSource> sources, bool afresh, bool last,
                      double scale);

}  // namespace Item
