// A line's tax, month by month, on both halves of its figures: the vector form gives the plain form's
// cents on every kind of figure, and falls back whole for figures past ±2^51 in either half.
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

const Months<Money> kRaisedBefore = {3, -3, 1000, -1000, 0, 0, 125, 7, 1, 1, 1, 1};
const Months<Money> kSummaryBefore = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};

// What both halves' raised and summary figures hold after a step.
struct Outcome {
  Months<Money> raised[2] = {kRaisedBefore, kRaisedBefore};
  Months<Money> summary[2] = {kSummaryBefore, kSummaryBefore};
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Runs one form on a step whose halves have the bases given; gives what it returned, if anything.
template <class Form>
auto RunStep(Form form, Outcome& outcome, const Months<Money>& actual, const Months<Money>& expected,
         const Months<Rate>& rates, bool compound, bool first) {
  return form(TaxStep{&rates,
                      compound,
                      first,
                      {{&actual, &outcome.raised[0], &outcome.summary[0]},
                       {&expected, &outcome.raised[1], &outcome.summary[1]}}});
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
  Outcome probe;
  if (!RunStep(Item::RaiseTaxOfMonthsWide, probe, bases[0], bases[0], percentages[0], false, true))
    GTEST_SKIP() << "this processor lacks the 256-bit vector instructions";
  auto plainForm = [](const TaxStep& step) {
    Item::RaiseTaxOfMonthsPlain(step);
    return true;
  };
  // Each base in the actual half beside an exact one in the expected half, and the other way round.
  for (int b = 0; b < 4; ++b)
    for (bool actualHalf : {true, false})
      for (int r = 0; r < 4; ++r)
        for (bool compound : {false, true})
          for (bool first : {false, true}) {
            const Months<Money>& actual = actualHalf ? bases[b] : bases[1];
            const Months<Money>& expected = actualHalf ? bases[0] : bases[b];
            Outcome plain;
            RunStep(plainForm, plain, actual, expected, percentages[r], compound, first);
            Outcome wide;
            const bool taken =
                RunStep(Item::RaiseTaxOfMonthsWide, wide, actual, expected, percentages[r], compound, first);
            EXPECT_EQ(taken, exactBase[b] && exactRates[r]) << "base " << b << ", rates " << r;
            EXPECT_EQ(wide, taken ? plain : Outcome{})
                << "base " << b << " in the " << (actualHalf ? "actual" : "expected") << " half, rates " << r
                << ", compound " << compound << ", first " << first;
          }
}

TEST(TaxMonths, CompoundTaxTaxesTheTaxRaisedBefore) {
  const Months<Money> base = {10000, -10000, 333, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  const Months<Money> other = {20000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const Months<Rate> rates = {1250, 1250, 1250, 1250, 1250, 1250, 1250, 1250, 1250, 1250, 1250, 1250};
  Months<Money> raised[2] = {{100, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}};
  Months<Money> summary[2] = {};
  Item::RaiseTaxOfMonths({&rates, true, false, {{&base, &raised[0], &summary[0]}, {&other, &raised[1], &summary[1]}}});
  // 12.5 % of 10100 is 1262.5, truncated; of −9900 −1237.5 toward zero; of 433 54.125.
  EXPECT_EQ(summary[0][0], 1262);
  EXPECT_EQ(summary[0][1], -1237);
  EXPECT_EQ(summary[0][2], 54);
  EXPECT_EQ(summary[0][11], 0);
  EXPECT_EQ(raised[0][0], 100 + 1262);
  EXPECT_EQ(summary[1][0], 2500) << "each half is taxed on its own figures";

  // The first type raised neither adds nor keeps what raised held.
  Months<Money> fresh = {999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999};
  Months<Money> sums{};
  Months<Money> otherRaised{};
  Months<Money> otherSums{};
  Item::RaiseTaxOfMonths({&rates, true, true, {{&base, &fresh, &sums}, {&other, &otherRaised, &otherSums}}});
  EXPECT_EQ(sums[0], 1250);
  EXPECT_EQ(fresh[0], 1250);
  EXPECT_EQ(fresh[3], 0);
}

}  // namespace
