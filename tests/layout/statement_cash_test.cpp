// The cash summary of small workbooks, checked to the cent against the statement pages they show;
// where the low point lies on a page, and the status bar's line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bench/workbook_generator.h"
#include "model/bank.h"
#include "model/item.h"
#include "model/tax_sum.h"
#include "tests/support/workbook_builder.h"
#include "view/layout/statement_builder.h"
#include "view/layout/statement_cash.h"

using namespace Database;
using namespace Layout;
using TestSupport::LineOf;
using TestSupport::YearOf;
using Item::kModeEntered;

namespace {

// "Mar 2025" and the balance of a point, or "none".
std::string Where(const std::optional<CashPoint>& point) {
  // The optional is empty when no month qualifies, such as a low point without years or a first
  // month below zero in a workbook that stays positive, so "none" is an expected value like the
  // others.
  if (!point) return "none";
  return CashMonthText(point->month) + " " + std::to_string(point->month.closingBalance);
}

// The returned reference points into the page, so the page must be a named object that outlives
// it. The first match wins; the group keeps a label used in several blocks from matching the wrong
// one.
const StatementRow& Row(const StatementPage& page, int group, const std::string& label) {
  for (const StatementRow& row : page.rows)
    if (row.group == group && row.label == label) return row;
  // ADD_FAILURE marks the test failed but does not leave the function, so something must still be
  // returned.
  ADD_FAILURE() << "no row " << label;
  // Static, because a reference to an ordinary local would dangle once the function returns.
  static const StatementRow none;
  return none;
}

// Rent every month of every year, so that the balance falls by it month after month.
void PayRent(const CPERT& pert, int year, Money rent) {
  for (int m = 0; m < 12; ++m) LineOf(pert, year, kExpense, 0).SetMonth(m, rent, 0, 0, kModeEntered);
}

// A workbook and the findings it must give, written in the form of Where. The builder is stored
// rather than its result, so each test gets a fresh workbook and the checks inside a builder run
// within a test.
struct WorkbookCase {
  const char* name;
  std::function<CPERT()> build;
  std::string lowPoint;  // over all years
  std::string firstBelowZero;
  // Compared as a whole vector, so the order of the months counts as well as their balances.
  std::vector<std::string> beyondLimit;
};

// Sales trail the rent by 1000 in January and by 200 less each month: 99000, 98200, 97600, 97200,
// then 97000 in May. June breaks even at 97000 too, so the expected "May 2024" also fixes that the
// earliest of equal lows is reported.
CPERT NeverNegative() {
  CPERT pert = TestSupport::NewWorkbook(2024, 0, 12);
  pert.AddLine("Sales", kIncome);
  pert.AddLine("Rent", kExpense);
  YearOf(pert, 0).Bank()->expectedOpeningBalance = 100000;
  PayRent(pert, 0, 5000);
  for (int m = 0; m < 12; ++m) LineOf(pert, 0, kIncome, 0).SetMonth(m, 4000 + 200 * m, 0, 0, kModeEntered);
  return pert;
}

CPERT NegativeOnlyInTheLastMonth() {
  CPERT pert = TestSupport::NewWorkbook(2025, 3, 12);  // April 2024 to March 2025
  pert.AddLine("Rent", kExpense);
  Item::CBank& bank = *YearOf(pert, 0).Bank();
  // Eleven rents bring the balance to exactly 0 in February, which is not below zero; the twelfth
  // makes it -5000 in March, within the limit of 10000.
  bank.expectedOpeningBalance = 55000;
  PayRent(pert, 0, 5000);
  bank.odLimit.fill(10000);
  return pert;
}

CPERT BeyondTheLimitInTwoYears() {
  CPERT pert = TestSupport::NewWorkbook(2024, 0, 12);
  pert.AddLine("Rent", kExpense);
  pert.AddLine("Grant", kCapitalReceipt);
  // The year is added before amounts are entered, so the loop below fills the two years
  // independently. Only the first gets an opening balance; the second runs on from the first one's
  // close.
  pert.AddYear(2025, 0, 12, Database::kCopyExpected);
  YearOf(pert, 0).Bank()->expectedOpeningBalance = 10000;
  for (int year : {0, 1}) {
    YearOf(pert, year).Bank()->odLimit.fill(20000);
    // In June 2024 the balance goes from 10000 to -30000, past the limit of 20000, and the July
    // grant restores 10000.
    LineOf(pert, year, kExpense, 0).SetMonth(5, 40000, 0, 0, kModeEntered);
    LineOf(pert, year, kCapitalReceipt, 0).SetMonth(6, 40000, 0, 0, kModeEntered);
  }
  YearOf(pert, 1).Bank()->odLimit[5] = 30000;  // June 2025 stays within its limit, exactly at it
  // From 10000 this gives -35000 in September, and nothing comes in afterwards, so four months in
  // a row are beyond the limit while the low point stays at the first.
  LineOf(pert, 1, kExpense, 0).SetMonth(8, 45000, 0, 0, kModeEntered);
  return pert;
}

CPERT AShortYear() {
  CPERT pert = TestSupport::NewWorkbook(2024, 6, 6);  // July to December 2024
  pert.AddLine("Rent", kExpense);
  pert.AddLine("Sales", kIncome);
  // With no opening balance and no limit set, a month below zero is at once beyond the limit:
  // -1000, -2000, -3000, then 0 in October when the sales arrive, so October is missing from the
  // expected list.
  PayRent(pert, 0, 1000);
  LineOf(pert, 0, kIncome, 0).SetMonth(9, 4000, 0, 0, kModeEntered);
  LineOf(pert, 0, kIncome, 0).SetMonth(2, -99999, 0, 0, kModeEntered);  // outside the span: never shows
  return pert;
}

CPERT NoYears() {
  CPERT pert = TestSupport::NewWorkbook();
  // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function returning
  // void.
  EXPECT_EQ(pert.RemoveYear(0), 0);
  return pert;
}

const std::vector<WorkbookCase> kWorkbooks = {
    {"never negative", NeverNegative, "May 2024 97000", "none", {}},
    {"negative only in the last month", NegativeOnlyInTheLastMonth, "Mar 2025 -5000", "Mar 2025 -5000", {}},
    {"beyond the limit in two years",
     BeyondTheLimitInTwoYears,
     "Sep 2025 -35000",
     "Jun 2024 -30000",
     {"Jun 2024 -30000", "Sep 2025 -35000", "Oct 2025 -35000", "Nov 2025 -35000", "Dec 2025 -35000"}},
    {"a short year", AShortYear, "Sep 2024 -3000", "Jul 2024 -1000", {"Jul 2024 -1000", "Aug 2024 -2000",
                                                                       "Sep 2024 -3000", "Nov 2024 -1000",
                                                                       "Dec 2024 -2000"}},
    {"no years", NoYears, "none", "none", {}},
};

TEST(StatementCash, FindsTheLowPointOfSmallWorkbooks) {
  for (const WorkbookCase& c : kWorkbooks) {
    SCOPED_TRACE(c.name);
    CPERT pert = c.build();
    // The builders only enter figures, so the engine has to run before balances are compared.
    pert.Recalculate();
    const CashFindings all = SummariseStatements(pert, {}).forecast;
    EXPECT_EQ(Where(all.lowPoint), c.lowPoint);
    EXPECT_EQ(Where(all.firstBelowZero), c.firstBelowZero);
    std::vector<std::string> beyond;
    for (const CashPoint& point : all.beyondLimit) beyond.push_back(Where(point));
    EXPECT_EQ(beyond, c.beyondLimit);
  }
}

// Every figure of every year, against the rows of the year's page.
TEST(StatementCash, EveryFigureIsTheStatementsOwn) {
  for (const WorkbookCase& c : kWorkbooks) {
    SCOPED_TRACE(c.name);
    CPERT pert = c.build();
    pert.Recalculate();
    const CashSummary summary = SummariseStatements(pert, {});
    // Fatal, because the years are indexed below. Without years both sides are 0 and the loop is
    // skipped.
    ASSERT_EQ(static_cast<int>(summary.years.size()), pert.YearCount());
    for (int y = 0; y < pert.YearCount(); ++y) {
      const StatementPage page = BuildStatement(pert, {}, y);
      const YearCashFigures figures = CashFiguresOf(page);
      const StatementRow& closing = Row(page, kBankGroup, "Closing Bank Balance");
      ASSERT_EQ(figures.months.size(), page.months.size());
      // Seeded from the first month shown, not from 0, which would be a false low for a balance
      // that stays positive.
      Money lowest = closing.amounts[page.months.front()];
      for (std::size_t k = 0; k < page.months.size(); ++k) {
        const int month = page.months[k];
        EXPECT_EQ(figures.months[k].month, month);
        // The position k and the calendar month differ when a year does not start in January: from
        // April 2024, k = 9 is month 0, January 2025. Amounts are looked up by month, the calendar
        // year by position.
        EXPECT_EQ(figures.months[k].calendarYear, YearOf(pert, y).CalendarYearAt(static_cast<int>(k)));
        EXPECT_EQ(figures.months[k].closingBalance, closing.amounts[month]);
        EXPECT_EQ(figures.months[k].beyondLimit, closing.overdrawn[month]);
        lowest = std::min(lowest, closing.amounts[month]);
      }
      const CashFindings& year = summary.years[y].findings;
      EXPECT_EQ(year.lowPoint->month.closingBalance, lowest);
      EXPECT_EQ(year.totals.openingBalance, Row(page, kBankGroup, "Opening Balance").total);
      EXPECT_EQ(year.totals.netCashMovement, Row(page, kBankGroup, "Net Movement").total);
      EXPECT_EQ(year.totals.netSurplus, Row(page, kInterestGroup, "NET SURPLUS").total);
      EXPECT_EQ(year.totals.closingBalance, closing.total);
      EXPECT_EQ(year.totals.taxPaid, 0) << "no tax type";
    }
  }
}

// Every finding of a summary as text, to compare two summaries whole.
std::string Text(const CashFindings& findings) {
  std::string text = Where(findings.lowPoint) + "; " + Where(findings.firstBelowZero) + ";";
  for (const CashPoint& point : findings.beyondLimit) text += " " + Where(point);
  const CashTotals& totals = findings.totals;
  for (Money total : {totals.openingBalance, totals.netSurplus, totals.netCashMovement, totals.taxPaid,
                      totals.closingBalance})
    text += "; " + std::to_string(total);
  return text;
}

// Pages of many lines are laid out side by side; the summary is that of the pages one after another.
TEST(StatementCash, TheSummaryOfLargePagesLaidOutSideBySideIsThatOfEveryPageInTurn) {
  CPERT pert = Bench::GenerateWorkbook({2, 2, 6, 300});
  pert.Recalculate();
  for (const CopyAddress& copy : {CopyAddress{}, CopyAddress{0, -1, -1}, CopyAddress{0, 1, 0}}) {
    std::vector<YearCashFigures> years;
    // The reference result: pages built one at a time in year order, then summarised together.
    for (int y = 0; y < pert.YearCount(); ++y) years.push_back(CashFiguresOf(BuildStatement(pert, copy, y)));
    const CashSummary inTurn = SummariseCash(years);
    const CashSummary summary = SummariseStatements(pert, copy);
    ASSERT_EQ(summary.years.size(), inTurn.years.size());
    for (std::size_t y = 0; y < summary.years.size(); ++y) {
      EXPECT_EQ(summary.years[y].yearNumber, inTurn.years[y].yearNumber);
      EXPECT_EQ(Text(summary.years[y].findings), Text(inTurn.years[y].findings)) << "year " << y;
    }
    EXPECT_EQ(Text(summary.forecast), Text(inTurn.forecast));
  }
}

TEST(StatementCash, TotalsOfAYearAreTheStatementTotals) {
  CPERT pert = BeyondTheLimitInTwoYears();
  pert.Recalculate();
  const CashSummary summary = SummariseStatements(pert, {});
  const CashTotals& first = summary.years[0].findings.totals;
  EXPECT_EQ(first.openingBalance, 10000);
  // The rent of 40000 alone. The grant is a capital receipt, so it stays out of the surplus but
  // does offset the rent in the net cash movement, which is 0.
  EXPECT_EQ(first.netSurplus, -40000);
  EXPECT_EQ(first.netCashMovement, 0);
  EXPECT_EQ(first.closingBalance, 10000);
  const CashTotals& all = summary.forecast.totals;
  // The opening balance over several years is the first year's, not a sum, and the closing balance
  // the last year's: 10000 - 45000 = -35000.
  EXPECT_EQ(all.openingBalance, 10000);
  EXPECT_EQ(all.netSurplus, -40000 - 85000);
  EXPECT_EQ(all.netCashMovement, -45000);
  EXPECT_EQ(all.closingBalance, -35000);
}

// The statement leaves Other Income and the bank's credit interest off the page, so its closing
// balance is not the engine's; the summary follows the statement.
TEST(StatementCash, FollowsTheStatementWhereItDiffersFromTheEnginesBalance) {
  CPERT pert = NegativeOnlyInTheLastMonth();
  pert.AddLine("Interest received", kOtherIncome);
  LineOf(pert, 0, kOtherIncome, 0).SetMonth(2, 7000, 0, 0, kModeEntered);
  pert.Recalculate();
  // March closes at 55000 - 60000 + 7000 = 2000 for the engine, and at -5000 on the page without
  // the 7000.
  EXPECT_EQ(YearOf(pert, 0).Total(kTotalBank).expected[2], 2000) << "the engine counts the other income";
  const CashFindings all = SummariseStatements(pert, {}).forecast;
  EXPECT_EQ(Where(all.lowPoint), "Mar 2025 -5000");
}

TEST(StatementCash, TaxPaidIsThePaymentsOfTheTaxBlock) {
  CPERT pert = TestSupport::NewWorkbook(2024, 0, 12);
  pert.AddLine("GST", kTax);
  YearOf(pert, 0).TaxLine(0)->expectedPayments[4] = 12345;
  YearOf(pert, 0).TaxLine(0)->expectedPayments[7] = 5;
  const StatementPage page = BuildStatement(pert, {}, 0);
  EXPECT_EQ(CashFiguresOf(page).totals.taxPaid, 12350);
  // The page shows payments negated, while the summary reports the same 12345 + 5 as a positive
  // amount.
  EXPECT_EQ(Row(page, kTaxGroup, "Payments").total, -12350);
}

TEST(StatementCash, TheBankBlockHoldsTheClosingBalance) {
  CPERT pert = NeverNegative();
  const StatementPage page = BuildStatement(pert, {}, 0);
  const std::optional<RowAddress> row = BankClosingRow(page);
  ASSERT_TRUE(row);
  EXPECT_EQ(*row, (RowAddress{kBankGroup, 0}));
  EXPECT_FALSE(BankClosingRow(StatementPage{}));
}

TEST(StatementCash, StatusBarLine) {
  CashFindings none;
  EXPECT_EQ(LowPointText(none, {}), "");
  CashFindings low;
  low.lowPoint = CashPoint{0, 2025, CashMonth{2, 2025, -1234567, true}};
  EXPECT_EQ(LowPointText(low, {true, true}), "Low point: (12,345.67) Mar 2025");
  // 12,345.67 is rounded to the nearest whole, not cut off.
  EXPECT_EQ(LowPointText(low, {false, false}), "Low point: -12,346 Mar 2025");
  // The count comes from this list: the point's own flag was already true above, yet no month over
  // the limit was mentioned.
  low.beyondLimit = {*low.lowPoint};
  EXPECT_EQ(LowPointText(low, {true, true}), "Low point: (12,345.67) Mar 2025, 1 month over the limit");
  low.beyondLimit.push_back(*low.lowPoint);
  // The list holds copies, so changing the low point leaves its two entries, and the count, as
  // they were.
  low.lowPoint->month.closingBalance = 250;
  EXPECT_EQ(LowPointText(low, {true, true}), "Low point: 2.50 Mar 2025, 2 months over the limit");
  low.lowPoint->month.closingBalance = 0;
  EXPECT_EQ(LowPointText(low, {true, false}), "Low point: 0 Mar 2025, 2 months over the limit");
}

}  // namespace
