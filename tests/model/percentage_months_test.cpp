// A line's percentage months: the vector form gives the plain form's cents for every mode, with bases
// missing, at the bound and past ±2^51, where it leaves the line whole to the plain form.
#include <gtest/gtest.h>

#include <cstdint>

#include "model/item.h"
#include "model/percentage_months.h"

namespace {

using Database::kMaxAmount;
using Database::Money;
using Database::Months;
using Database::Rate;
using Item::PercentageBases;

constexpr Money kNarrow = Money{1} << 51;

TEST(PercentageMonths, EachModeTakesItsBaseAndTheWideFormGivesThePlainFormsCents) {
  const Months<Money> income = {100000, -100000, 333, 7999, 0, kMaxAmount, -kMaxAmount, 1, -1, 12345, 5, 6};
  const Months<Money> lastExpected = {50000, 1, 2, 3, 4, 5, 6, 7, 8, 9, kNarrow - 1, -kNarrow};
  const Months<Money> lastActual = {70000, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3};
  // Past ±2^51 in a month that takes last year's actual amount.
  Months<Money> past = lastActual;
  past[7] = kNarrow;
  const Months<Rate> rates = {1250, 1250, 9999, -1250, 10000, 2500, 2500, 1, 1, 333, 10000, 10000};
  // Entered, of income, of last year's expected, of last year's actual, and a mode no file should hold.
  const Months<std::int32_t> modes = {1, 1, 1, 0, 2, 1, 1, 3, 3, 7, 2, 2};
  const Months<Money> before = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};

  Months<Money> plain = before;
  Item::ApplyMonthPercentagesPlain(plain, rates, modes, {&income, &lastExpected, &lastActual});
  // 12.5 % of 1000.00; of −1000.00 toward zero; 99.99 % of 3.33 is 3.329667.
  EXPECT_EQ(plain[0], 12500);
  EXPECT_EQ(plain[1], -12500);
  EXPECT_EQ(plain[2], 332);
  EXPECT_EQ(plain[3], 9) << "an entered month keeps its figure";
  EXPECT_EQ(plain[4], 4);
  EXPECT_EQ(plain[7], 0);
  EXPECT_EQ(plain[9], 9) << "a mode that takes no percentage keeps the figure";

  const PercentageBases baseSets[] = {
      {&income, &lastExpected, &lastActual}, {nullptr, &lastExpected, &lastActual}, {&income, nullptr, nullptr},
      {&income, &lastExpected, &past},       {&past, &lastExpected, &lastActual},
  };
  // A figure past ±2^51 counts only where a month takes it.
  const bool wideTakes[] = {true, true, true, false, true};
  Months<Money> probe = before;
  if (!Item::ApplyMonthPercentagesWide(probe, rates, modes, baseSets[0]))
    GTEST_SKIP() << "this processor lacks the 256-bit vector instructions";
  for (int b = 0; b < 5; ++b) {
    Months<Money> reference = before;
    Item::ApplyMonthPercentagesPlain(reference, rates, modes, baseSets[b]);
    Months<Money> wide = before;
    EXPECT_EQ(Item::ApplyMonthPercentagesWide(wide, rates, modes, baseSets[b]), wideTakes[b]) << "bases " << b;
    EXPECT_EQ(wide, wideTakes[b] ? reference : before) << "bases " << b;
  }
}

}  // namespace
