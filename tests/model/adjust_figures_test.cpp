// Adjust Figures: which figures a request changes, the rounding of a percentage at the cent, the months
// it leaves alone, and the requests it refuses without changing anything.
#include <gtest/gtest.h>

#include "model/adjust_figures.h"
#include "model/item.h"
#include "model/workbook_file.h"
#include "tests/support/workbook_builder.h"

using namespace Database;
using Adjust::Lines;
using Adjust::Request;
using Adjust::Status;
using TestSupport::LineOf;
using TestSupport::NewWorkbook;

namespace {

// Two years from April 2024 to March 2026, two scenarios; Sales, Fees (other income), Stock (direct
// cost), Rent (expense) and a Van (capital expense), each with 100.00 expected and 40.00 actual a month
// in every copy.
CPERT TwoYears() {
  CPERT pert = NewWorkbook(2025, 3, 12, 2, 1);
  pert.AddYear(2026, 3, 12, kCopyExpected);
  // The first row spells out std::pair because the braced rows after it take their type from it.
  // With bare braces throughout, the loop would have no element type to deduce.
  for (auto [name, type] : {std::pair{"Sales", kIncome}, {"Fees", kOtherIncome}, {"Stock", kDirectCost},
                            {"Rent", kExpense}, {"Van", kCapitalExpense}})
    pert.AddLine(name, type);
  // SetMonth takes the expected amount, the actual amount and the percentage in that order, in
  // hundredths, so 10000 is 100.00. Both scenarios start alike, which lets a test tell a changed
  // copy from an untouched one by a single value.
  for (int s = 0; s < 2; ++s)
    for (int y = 0; y < 2; ++y)
      for (int t : {kIncome, kOtherIncome, kDirectCost, kExpense, kCapitalExpense})
        for (int m = 0; m < 12; ++m) LineOf(pert, y, t, 0, s).SetMonth(m, 10000, 4000, 0, Item::kModeEntered);
  return pert;
}

// Scenario 1 is the target so that scenario 0 can serve as a control. The percentage counts
// hundredths of a percent, so -2000 is -20 %. With no last month set, the change runs on to the
// end of the last year.
Request ByPercent(Lines lines, Rate percent, Actuals::YearMonth from) {
  Request request;
  request.copy.scenario = 1;
  request.lines = lines;
  request.from = from;
  request.percent = percent;
  return request;
}

// Serializes the workbook under default settings, so that one comparison of two results covers
// everything that gets saved, not just the figures a test thinks of looking at.
std::vector<std::uint8_t> Bytes(const CPERT& pert) { return WriteWorkbook(DocumentSettings{}, pert); }

}  // namespace

TEST(AdjustFigures, ScalesTheChosenLinesFromTheMonthToTheEndOfTheForecast) {
  struct Case {
    const char* what;
    Lines lines;
    std::vector<int> changedTypes;
  };
  for (const Case& c : {Case{"all income", Lines::kIncome, {kIncome, kOtherIncome}},
                        Case{"costs and expenses", Lines::kCostsAndExpenses, {kDirectCost, kExpense}},
                        Case{"every line", Lines::kEveryLine,
                             {kIncome, kOtherIncome, kDirectCost, kExpense, kCapitalExpense}}}) {
    CPERT pert = TwoYears();
    // {0, 6} is a year index and a zero-based calendar month: July of the year that starts in
    // April 2024. Taking 20 % off 10000 leaves 8000.
    ASSERT_EQ(Adjust::AdjustFigures(pert, ByPercent(c.lines, -2000, {0, 6})), Status::kAdjusted) << c.what;
    for (int t : {kIncome, kOtherIncome, kDirectCost, kExpense, kCapitalExpense}) {
      const bool changed = std::find(c.changedTypes.begin(), c.changedTypes.end(), t) != c.changedTypes.end();
      const Item::CItem& first = LineOf(pert, 0, t, 0, 1);
      const Item::CItem& second = LineOf(pert, 1, t, 0, 1);
      EXPECT_EQ(first.expected[5], 10000) << c.what << ": June comes before July";
      EXPECT_EQ(first.expected[6], changed ? 8000 : 10000) << c.what << " " << t;
      // Figures are indexed by calendar month, not by place in the financial year. March is index
      // 2, below July's 6, yet it comes eight months later, so comparing bare month numbers would
      // wrongly skip it.
      EXPECT_EQ(first.expected[2], changed ? 8000 : 10000) << c.what << ": March 2025 ends the first year";
      EXPECT_EQ(second.expected[5], changed ? 8000 : 10000) << c.what << ": the next year is all after July";
      EXPECT_EQ(second.actual[6], 4000) << c.what << ": actual figures never change";
      EXPECT_EQ(LineOf(pert, 0, t, 0, 0).expected[6], 10000) << c.what << ": another scenario stays";
    }
  }
}

TEST(AdjustFigures, TheSelectedLineItsGroupAndAChosenLastMonth) {
  CPERT pert = TwoYears();
  // Added after Rent, so it takes position 1 among the expenses; Rent keeps position 0.
  pert.AddLine("Insurance", kExpense);
  for (int y = 0; y < 2; ++y)
    for (int m = 0; m < 12; ++m) LineOf(pert, y, kExpense, 1, 1).SetMonth(m, 5000, 0, 0, Item::kModeEntered);
  Request line = ByPercent(Lines::kSelectedLine, 1000, {0, 3});
  line.lineType = kExpense;
  line.position = 1;
  // The last month is included: April and May 2024 both rise by 10 %, from 5000 to 5500, and June
  // keeps its 5000.
  line.to = Actuals::YearMonth{0, 4};
  ASSERT_EQ(Adjust::AdjustFigures(pert, line), Status::kAdjusted);
  EXPECT_EQ(LineOf(pert, 0, kExpense, 1, 1).expected[3], 5500);
  EXPECT_EQ(LineOf(pert, 0, kExpense, 1, 1).expected[4], 5500);
  EXPECT_EQ(LineOf(pert, 0, kExpense, 1, 1).expected[5], 5000) << "after the last month";
  EXPECT_EQ(LineOf(pert, 0, kExpense, 0, 1).expected[3], 10000) << "the other line of the group";

  // The copy keeps the scenario, the expense type and the April 2024 start. Position 0 now only
  // identifies the group, and both of its lines change. January 2026 is checked because the first
  // request ended in May 2024, so the figures there are still 10000 and 5000 before the flat
  // -12.34 is added.
  Request group = line;
  group.lines = Lines::kGroup;
  group.position = 0;
  group.to.reset();
  group.byPercent = false;
  group.amount = -1234;
  ASSERT_EQ(Adjust::AdjustFigures(pert, group), Status::kAdjusted);
  EXPECT_EQ(LineOf(pert, 1, kExpense, 0, 1).expected[0], 10000 - 1234);
  EXPECT_EQ(LineOf(pert, 1, kExpense, 1, 1).expected[0], 5000 - 1234);
  EXPECT_EQ(LineOf(pert, 0, kDirectCost, 0, 1).expected[3], 10000) << "another group";
}

// The money field keeps what it shows as hundredths rounded half up; an adjusted figure rounds alike.
TEST(AdjustFigures, APercentageRoundsToTheCentHalvesUp) {
  struct Case {
    Money amount;
    Rate percent;
    Money expected;
  };
  // The result is amount × (10000 + percent) / 10000. Half of 3 is 1.5 and gives 2, while half of
  // -3 is -1.5 and gives -1, because halves go towards the larger number and not away from zero.
  // 333 at +33.33 % is 443.99 and gives 444.
  for (Case c : {Case{10000, -2000, 8000}, Case{12345, -2000, 9876}, Case{1, -5000, 1}, Case{3, -5000, 2},
                 Case{-3, -5000, -1}, Case{-1, -5000, 0}, Case{333, 3333, 444}, Case{12347, -2000, 9878},
                 Case{kMaxEnteredAmount, -10000, 0}, Case{-kMaxEnteredAmount, 0, -kMaxEnteredAmount},
                 Case{99999999999, 100000, 1099999999989}})
    EXPECT_EQ(Adjust::Scaled(c.amount, c.percent), c.expected) << c.amount << " by " << c.percent;

  // The same rounding is now checked through a whole adjustment, with three months from July on
  // that hold awkward amounts.
  CPERT pert = TwoYears();
  LineOf(pert, 0, kIncome, 0, 1).SetMonth(6, 12347, 0, 0, Item::kModeEntered);   // 98.776 -> 98.78
  LineOf(pert, 0, kIncome, 0, 1).SetMonth(7, -12345, 0, 0, Item::kModeEntered);  // -98.76 exactly
  LineOf(pert, 0, kIncome, 0, 1).SetMonth(8, 10001, 0, 0, Item::kModeEntered);   // 80.008 -> 80.01
  ASSERT_EQ(Adjust::AdjustFigures(pert, ByPercent(Lines::kIncome, -2000, {0, 6})), Status::kAdjusted);
  EXPECT_EQ(LineOf(pert, 0, kIncome, 0, 1).expected[6], 9878);
  EXPECT_EQ(LineOf(pert, 0, kIncome, 0, 1).expected[7], -9876);
  EXPECT_EQ(LineOf(pert, 0, kIncome, 0, 1).expected[8], 8001);
}

TEST(AdjustFigures, PercentageMonthsAndHiddenLinesAreLeftAlone) {
  CPERT pert = TwoYears();
  Item::CItem& stock = LineOf(pert, 0, kDirectCost, 0, 1);
  // The 777 is deliberately unrelated to the 40.00 % beside it. Scaling the month like an entered
  // one would give 622, so an unchanged 777 shows that the mode was respected.
  stock.SetMonth(7, 777, 0, 4000, Item::kModeOfIncome);
  // Hiding applies to the line of one year, so the same line in the second year is still adjusted.
  LineOf(pert, 0, kExpense, 0, 1).SetHidden(true);
  ASSERT_EQ(Adjust::AdjustFigures(pert, ByPercent(Lines::kEveryLine, -2000, {0, 6})), Status::kAdjusted);
  EXPECT_EQ(stock.expected[7], 777) << "a percentage month follows its base";
  EXPECT_EQ(stock.percentage[7], 4000);
  EXPECT_EQ(stock.expected[6], 8000);
  EXPECT_EQ(LineOf(pert, 0, kExpense, 0, 1).expected[6], 10000) << "hidden in that year";
  EXPECT_EQ(LineOf(pert, 1, kExpense, 0, 1).expected[6], 8000) << "shown in the next";
}

TEST(AdjustFigures, RefusesWhatItCannotDoAndChangesNothing) {
  struct Case {
    const char* what;
    Status status;
    // Spoils one aspect of a request that would otherwise succeed, so the status can be traced to
    // that edit.
    std::function<void(Request&)> edit;
  };
  // The percentage rows lie one step outside the accepted range of -10000 to 100000. The group row
  // shows that a position must exist even when the whole group is meant: Sales at position 0 is
  // the sole income line. In the row past the largest, the maximum is added to months that already
  // hold 10000.
  for (const Case& c : std::initializer_list<Case>{
           {"the weighted scenario", Status::kNoSuchCopy, [](Request& r) { r.copy.scenario = -1; }},
           {"a scenario that is not there", Status::kNoSuchCopy, [](Request& r) { r.copy.scenario = 2; }},
           {"the consolidated company", Status::kNoSuchCopy, [](Request& r) { r.copy.company = -1; }},
           {"a bank line", Status::kNoSuchLine,
            [](Request& r) { r.lines = Lines::kSelectedLine, r.lineType = kBankAccount, r.position = 0; }},
           {"a line that is not there", Status::kNoSuchLine,
            [](Request& r) { r.lines = Lines::kGroup, r.lineType = kIncome, r.position = 1; }},
           {"a month outside every year", Status::kNoSuchMonth, [](Request& r) { r.from = {2, 6}; }},
           {"a last month before the first", Status::kNoSuchMonth, [](Request& r) { r.to = Actuals::YearMonth{0, 5}; }},
           {"below -100 %", Status::kOutOfRange, [](Request& r) { r.percent = -10001; }},
           {"above +1000 %", Status::kOutOfRange, [](Request& r) { r.percent = 100001; }},
           {"a figure past the largest", Status::kTooLarge,
            [](Request& r) { r.byPercent = false, r.amount = kMaxEnteredAmount; }},
           {"lines whose figures are all zero", Status::kNothingToAdjust,
            [](Request& r) { r.lines = Lines::kGroup, r.lineType = kCapitalReceipt, r.position = 0; }}}) {
    CPERT pert = TwoYears();
    // Grant gets no figures, which gives the last row a line that exists but has nothing to scale.
    pert.AddLine("Grant", kCapitalReceipt);
    const std::vector<std::uint8_t> before = Bytes(pert);
    Request request = ByPercent(Lines::kEveryLine, -2000, {0, 6});
    c.edit(request);
    EXPECT_EQ(Adjust::AdjustFigures(pert, request), c.status) << c.what;
    EXPECT_EQ(Bytes(pert), before) << c.what;
  }
}

TEST(AdjustFigures, GroupTotalsSumTheChangedFiguresByLineType) {
  CPERT pert = TwoYears();
  // Starting in January 2026 leaves three months, so each income line sums to 3 × 10000 before and
  // 3 × 8000 after. Types without a changed line get no total, hence two entries.
  const Adjust::Plan plan = Adjust::PlanAdjustment(pert, ByPercent(Lines::kIncome, -2000, {1, 0}));
  ASSERT_EQ(plan.status, Status::kAdjusted);
  const std::vector<Adjust::GroupTotal> totals = Adjust::GroupTotals(plan);
  ASSERT_EQ(totals.size(), 2u);
  EXPECT_EQ(totals[0].lineType, kIncome);
  // January to March 2026: three months of the second year.
  EXPECT_EQ(totals[0].before, 30000);
  EXPECT_EQ(totals[0].after, 24000);
  EXPECT_EQ(totals[1].lineType, kOtherIncome);
}

// A calendar year can be split between two financial years: March 2025 closes the first and April
// 2025 opens the second. March 2024 and April 2026 lie just outside the forecast and give no
// month.
TEST(AdjustFigures, MonthOfCalendarFindsTheYearThatSpansIt) {
  const CPERT pert = TwoYears();
  const CCompany& company = pert.GetView(0).GetScenario(0).GetCompany(0);
  EXPECT_EQ(Adjust::MonthOfCalendar(company, 2024, 6), (Actuals::YearMonth{0, 6}));
  EXPECT_EQ(Adjust::MonthOfCalendar(company, 2025, 2), (Actuals::YearMonth{0, 2}));
  EXPECT_EQ(Adjust::MonthOfCalendar(company, 2025, 3), (Actuals::YearMonth{1, 3}));
  EXPECT_EQ(Adjust::MonthOfCalendar(company, 2024, 2), std::nullopt);
  EXPECT_EQ(Adjust::MonthOfCalendar(company, 2026, 3), std::nullopt);
}
