// The cash low point over the figures of a forecast's years: the lowest balance and the first below
// zero, per year and over all years, the months beyond the limit, and the totals of all years.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/cash_low_point.h"

using namespace Database;

namespace {

// A year of `balances.size()` months from calendar month `start` of calendar year `calendarYear`;
// months whose balance lies below -limit are beyond the limit.
YearCashFigures Year(int yearNumber, int start, int calendarYear, const std::vector<Money>& balances,
                     Money limit = 0) {
  YearCashFigures year;
  year.yearNumber = yearNumber;
  for (std::size_t k = 0; k < balances.size(); ++k) {
    // Months count from 0 and run past December: start 6 in 2023 with k = 8 gives 14, so month 2
    // (March) of 2023 + 14 / 12 = 2024.
    const int month = (start + static_cast<int>(k)) % 12;
    const int inYear = calendarYear + (start + static_cast<int>(k)) / 12;
    // The comparison is strict, so a balance exactly at the limit is still within it: with a limit
    // of 100, -100 is within and -101 is beyond. With the default limit of 0, a balance of -1 is
    // already beyond.
    year.months.push_back(CashMonth{month, inYear, balances[k], balances[k] < -limit});
  }
  // The first four totals are fixed fillers for opening balance, net surplus, net cash movement
  // and tax paid, so a test that checks totals must set its own.
  year.totals = {1, 2, 3, 4, balances.empty() ? 0 : balances.back()};
  return year;
}

// "2 2025-03": the year index and the month of a point, or "none".
std::string Where(const std::optional<CashPoint>& point) {
  if (!point) return "none";
  // The stored month counts from 0, hence the 1 added, and it is not padded: March 2025 in the
  // third year reads "2 2025-3".
  return std::to_string(point->yearIndex) + " " + std::to_string(point->month.calendarYear) + "-" +
         std::to_string(point->month.month + 1);
}

struct FindingsCase {
  const char* name;
  std::vector<YearCashFigures> years;
  std::string lowPoint;
  Money lowBalance;
  std::string firstBelowZero;
  std::vector<std::string> beyondLimit;
};

TEST(CashLowPoint, FindingsOverAllYears) {
  // With a limit of 100, -150 is beyond it, while -50 is below zero yet within it and -100 sits on
  // it. In the short year, which starts in July 2024, -7 comes in August and again in December,
  // and the low point is August.
  const std::vector<FindingsCase> cases = {
      {"never negative", {Year(2024, 0, 2024, {500, 300, 300, 900})}, "0 2024-2", 300, "none", {}},
      {"negative only in the last month",
       {Year(2024, 3, 2023, {100, 50, 10, 0, 0, 0, 0, 0, 0, 0, 0, -1}, 500)},
       "0 2024-3",
       -1,
       "0 2024-3",
       {}},
      {"beyond the limit in two years",
       {Year(2024, 0, 2024, {0, -150, -50, 10}, 100), Year(2025, 0, 2025, {-101, -100, -250}, 100)},
       "1 2025-3",
       -250,
       "0 2024-2",
       {"0 2024-2", "1 2025-1", "1 2025-3"}},
      {"a short year after a whole one",
       {Year(2024, 6, 2023, {50, 40, 30, 20, 10, 5, 5, 5, 5, 5, 5, 5}), Year(2025, 6, 2024, {4, -7, 2, 3, 1, -7})},
       "1 2024-8",
       -7,
       "1 2024-8",
       {"1 2024-8", "1 2024-12"}},
      {"no years", {}, "none", 0, "none", {}},
  };
  for (const FindingsCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CashSummary summary = SummariseCash(c.years);
    const CashFindings& all = summary.forecast;
    EXPECT_EQ(Where(all.lowPoint), c.lowPoint);
    if (all.lowPoint) {
      EXPECT_EQ(all.lowPoint->month.closingBalance, c.lowBalance);
      // yearIndex is the place in the input, so it must lead back to the year with the same
      // number.
      EXPECT_EQ(all.lowPoint->yearNumber, c.years[all.lowPoint->yearIndex].yearNumber);
    }
    EXPECT_EQ(Where(all.firstBelowZero), c.firstBelowZero);
    std::vector<std::string> beyond;
    for (const CashPoint& point : all.beyondLimit) beyond.push_back(Where(point));
    EXPECT_EQ(beyond, c.beyondLimit);
    ASSERT_EQ(summary.years.size(), c.years.size());
  }
}

// A year's own points keep their index in the whole forecast: those of the second year start with
// 1, not 0.
TEST(CashLowPoint, EachYearHasItsOwnFindings) {
  const CashSummary summary =
      SummariseCash({Year(2024, 0, 2024, {0, -150, -50, 10}, 100), Year(2025, 0, 2025, {-101, -100, -250}, 100)});
  ASSERT_EQ(summary.years.size(), 2u);
  const CashFindings& first = summary.years[0].findings;
  const CashFindings& second = summary.years[1].findings;
  EXPECT_EQ(summary.years[1].yearNumber, 2025);
  EXPECT_EQ(Where(first.lowPoint), "0 2024-2");
  EXPECT_EQ(Where(first.firstBelowZero), "0 2024-2");
  EXPECT_EQ(first.beyondLimit.size(), 1u);
  EXPECT_EQ(Where(second.lowPoint), "1 2025-3");
  EXPECT_EQ(Where(second.firstBelowZero), "1 2025-1") << "each year finds its own first month below zero";
  EXPECT_EQ(second.beyondLimit.size(), 2u);
}

// A later month replaces the low point just when it is strictly lower: -9 in February 2024 stands
// against both -9s of 2025, and within 2025 January stands against February.
TEST(CashLowPoint, ATieKeepsTheEarliestMonth) {
  const CashSummary summary = SummariseCash({Year(2024, 0, 2024, {-5, -9, 3}), Year(2025, 0, 2025, {-9, -9})});
  EXPECT_EQ(Where(summary.forecast.lowPoint), "0 2024-2");
  EXPECT_EQ(Where(summary.years[1].findings.lowPoint), "1 2025-1");
}

TEST(CashLowPoint, AllYearsOpenWithTheFirstCloseWithTheLastAndAddTheRest) {
  YearCashFigures first = Year(2024, 0, 2024, {10});
  // Totals that disagree with the months (closing 99 against a balance of 10) show that the
  // summary works from the totals as given: 250001 - 1 = 250000, -3 + 4 = 1 and 7000 + 1 = 7001.
  first.totals = {-100000, 250001, -3, 7000, 99};
  YearCashFigures second = Year(2025, 0, 2025, {20});
  second.totals = {55, -1, 4, 1, -123456789};
  const CashTotals all = SummariseCash({first, second}).forecast.totals;
  EXPECT_EQ(all.openingBalance, -100000);
  EXPECT_EQ(all.netSurplus, 250000);
  EXPECT_EQ(all.netCashMovement, 1);
  EXPECT_EQ(all.taxPaid, 7001);
  EXPECT_EQ(all.closingBalance, -123456789);
  EXPECT_EQ(SummariseCash({first}).years[0].findings.totals.netSurplus, 250001) << "a year keeps its own";
}

}  // namespace
