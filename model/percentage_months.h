#pragma once
// The percentage months of an ordinary line: each month whose mode takes a percentage of another
// figure (the year's Income total, or the line's own expected or actual amount last year) gets that
// percentage of it. It runs for every ordinary line of every real company, so it has a vector form,
// taken where the processor has the 256-bit vector instructions; both forms give the same cents.
#include <cstdint>

#include "model/money.h"

namespace Item {

using Database::Money;
using Database::Months;
using Database::Rate;

// The figures a line's percentage months take their percentages of; none where there is no such line.
struct PercentageBases {
  const Months<Money>* income;
  const Months<Money>* previousExpected;
  const Months<Money>* previousActual;
};

// expected[m] = PercentOf(base[m], percentage[m]) for every month whose mode takes a percentage, the
// base being the one its mode names, or 0 where there is none; the other months keep their figures.
void ApplyMonthPercentages(Months<Money>& expected, const Months<Rate>& percentage, const Months<std::int32_t>& mode,
                           const PercentageBases& bases);

// The two forms, for the tests that hold them to the same cents. The wide one returns false, doing
// nothing, on a processor without those instructions or for figures past ±2^51.
void ApplyMonthPercentagesPlain(Months<Money>& expected, const Months<Rate>& percentage,
                                const Months<std::int32_t>& mode, const PercentageBases& bases);
bool ApplyMonthPercentagesWide(Months<Money>& expected, const Months<Rate>& percentage,
                               const Months<std::int32_t>& mode, const PercentageBases& bases);

}  // namespace Item
