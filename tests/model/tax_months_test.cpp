// A line's tax, month by month: the vector form gives the plain form's cents on every kind of figure,
// and falls back whole for figures past ±2^51.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "model/tax_months.h"

namespace {

using Database::kMaxAmount;
using Database::Money;
using Database::Months;
using Database::Rate;
using Item::TaxStep;

// The vector form takes figures from −2^51 up to just below 2^51.
constexpr Money kNarrow = Money{1} << 51;

struct Outcome {
  Months<Money> raised;
  Months<Money> summary;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome RunPlain(const TaxStep& step, const Months<Money>& raised, const Months<Money>& summary) {
  Outcome outcome{raised, summary};
  Item::RaiseTaxOfMonthsPlain(step, outcome.raised, outcome.summary);
  return outcome;
}

TEST(TaxMonths, WideFormGivesThePlainFormsCents) {
  const Months<Money> bases[] = {
      {0, 1, -1, 7999, -7999, 10001, -10001, 999'999'999'999, -999'999'999'999, kMaxAmount, -kMaxAmount, 913964999369},
      {5, 6, 7, 8, kNarrow - 1, -kNarrow, 9, 10, kNarrow - 2, 1 - kNarrow, 11, 12},  // at 2^51 with what was raised
      {kNarrow, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // past 2^51 in the first month
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -(Money{1} << 60)},            // past 2^51 in the last month
  };
  const Months<Rate> percentages[] = {
      {1250, 1500, 0, 1, -1, 700, 10000, 9999, 2500, 1250, 1250, 9271},  // the last: scaled by 0.0001, not / 10000
      {10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000},
      {kNarrow - 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -kNarrow},
      {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, std::numeric_limits<Rate>::max() / 4},  // past 2^51: the plain form
  };
  const bool exactBase[] = {true, true, false, false};
  const bool exactRates[] = {true, true, true, false};
  const Months<Money> raisedBefore = {3, -3, 1000, -1000, 0, 0, 125, 7, 1, 1, 1, 1};
  const Months<Money> summaryBefore = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
  Outcome probe{raisedBefore, summaryBefore};
  if (!Item::RaiseTaxOfMonthsWide({&bases[0], &percentages[0], false, true}, probe.raised, probe.summary))
    GTEST_SKIP() << "this processor lacks the 256-bit vector instructions";
  for (int b = 0; b < 4; ++b)
    for (int r = 0; r < 4; ++r)
      for (bool compound : {false, true})
        for (bool first : {false, true}) {
          const TaxStep step{&bases[b], &percentages[r], compound, first};
          const Outcome plain = RunPlain(step, raisedBefore, summaryBefore);
          Outcome wide{raisedBefore, summaryBefore};
          const bool taken = Item::RaiseTaxOfMonthsWide(step, wide.raised, wide.summary);
          EXPECT_EQ(taken, exactBase[b] && exactRates[r]) << "base " << b << ", rates " << r;
          if (taken) {
            EXPECT_EQ(wide, plain) << "base " << b << ", rates " << r << ", compound " << compound << ", first "
                                   << first;
          } else {
            EXPECT_EQ(wide, (Outcome{raisedBefore, summaryBefore})) << "a step left to the plain form writes nothing";
          }
        }
}

TEST(TaxMonths, CompoundTaxTaxesTheTaxRaisedBefore) {
  const Months<Money> base = {10000, -10000, 333, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  const Months<Rate> rates = {1250, 1250, 1250, 1250, 1250, 1250, 1250, 1250, 1250, 1250, 1250, 1250};
  Months<Money> raised = {100, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Months<Money> summary{};
  Item::RaiseTaxOfMonths({&base, &rates, true, false}, raised, summary);
  // 12.5 % of 10100 is 1262.5, truncated; of −9900 −1237.5 toward zero; of 433 54.125.
  EXPECT_EQ(summary[0], 1262);
  EXPECT_EQ(summary[1], -1237);
  EXPECT_EQ(summary[2], 54);
  EXPECT_EQ(summary[11], 0);
  EXPECT_EQ(raised[0], 100 + 1262);

  // The first type raised neither adds nor keeps what raised held.
  Months<Money> fresh = {999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999};
  Months<Money> sums{};
  Item::RaiseTaxOfMonths({&base, &rates, true, true}, fresh, sums);
  EXPECT_EQ(sums[0], 1250);
  EXPECT_EQ(fresh[0], 1250);
  EXPECT_EQ(fresh[3], 0);
}

}  // namespace
