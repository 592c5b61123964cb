/*
 * Checks how actual figures stand beside the forecast, in a small workbook whose balances can be
 * worked out by hand. The balance tests mark the last month with actuals, which sets a flag on
 * each bank month up to it, then recalculate and read the bank and total lines. The flags change
 * at once but the balances follow with Recalculate, so that call must come between marking and
 * reading. Variances are actual less expected, for lines, totals, bank and loans alike. The last
 * test needs no workbook: it numbers the arrays and checks which pair each named series returns.
 */
#include "model/actuals.h"

#include <gtest/gtest.h>

#include "model/line_types.h"
#include "tests/support/workbook_builder.h"

namespace {

using Actuals::FigureSet;
using Actuals::YearMonth;
using Database::kExpense;
using Database::kIncome;
using Database::Money;
using Database::Months;
using TestSupport::LineOf;
using TestSupport::YearOf;

Months<Money> Filled(Money value) {
  Months<Money> months{};
  months.fill(value);
  return months;
}

// Calendar years 2024 and 2025 and no interest. Sales expect 500.00 and Rent 300.00 a month, so the
// expected balance rises by 200.00 a month from 1,000.00. What happened: Sales 400.00 in January and
// 700.00 in February, Rent 300.00 in both; nothing is in yet after February.
class ActualFigures : public testing::Test {
 protected:
  // The second year exists before the lines are added and gets no figures of its own, so its
  // balances show just what the first year carries over. Both opening balances start at 100000
  // cents, so any later difference comes from the months.
  void SetUp() override {
    workbook_ = TestSupport::NewWorkbook(2024, 0, 12);
    workbook_.AddYear(2025, 0, 12, Database::kCopyNoFigures);
    workbook_.AddLine("Sales", kIncome);
    workbook_.AddLine("Rent", kExpense);
    Item::CItem& sales = LineOf(workbook_, 0, kIncome, 0);
    Item::CItem& rent = LineOf(workbook_, 0, kExpense, 0);
    sales.expected = Filled(50000);
    rent.expected = Filled(30000);
    sales.actual[0] = 40000;
    sales.actual[1] = 70000;
    rent.actual[0] = rent.actual[1] = 30000;
    Bank(0).expectedOpeningBalance = Bank(0).actualOpeningBalance = 100000;
  }

  Item::CBank& Bank(int year) { return *YearOf(workbook_, year).Bank(); }
  const Item::CItem& Total(int year, int line) { return YearOf(workbook_, year).Total(line); }

  Database::CPERT workbook_;
};

TEST_F(ActualFigures, TheExpectedBalanceRestartsFromTheActualOneAfterTheActualsMonth) {
  workbook_.Recalculate();
  EXPECT_EQ(Total(0, Database::kTotalBank).expected[2], 160000);  // no flags: the forecast runs on its own

  // The pair is a year index and a month index, both from 0, and a result of 0 means the month was
  // accepted.
  ASSERT_EQ(Actuals::SetActualsUpTo(workbook_, 0, {0, 1}), 0);  // up to February 2024
  workbook_.Recalculate();
  const Item::CItem& bank = Total(0, Database::kTotalBank);
  // A flag acts on the opening of the following month, so January's own closing stays at 120000.
  // February then starts from 100000 + 40000 - 30000 = 110000 and adds the expected 20000.
  EXPECT_EQ(bank.expected[0], 120000);  // January as forecast
  EXPECT_EQ(Bank(0).expectedOpening[1], 110000);  // February opens at January's actual closing
  EXPECT_EQ(bank.expected[1], 130000);
  EXPECT_EQ(Bank(0).expectedOpening[2], 150000);  // March opens at February's actual closing
  EXPECT_EQ(bank.expected[2], 170000);
  EXPECT_EQ(bank.expected[3], 190000);  // and the forecast runs on from there
  EXPECT_EQ(bank.actual[1], 150000);
  // Months without actual figures carry the last balance forward, so December still has February's
  // 150000.
  EXPECT_EQ(bank.actual[11], 150000);

  // Moving the month back clears the later flag: March continues February's forecast again.
  ASSERT_EQ(Actuals::SetActualsUpTo(workbook_, 0, {0, 0}), 0);
  workbook_.Recalculate();
  EXPECT_FALSE(Bank(0).resetToActual[1]);
  // February keeps its restart from January, 110000 + 20000 = 130000, and March now opens there
  // instead of at the actual 150000.
  EXPECT_EQ(Bank(0).expectedOpening[2], 130000);
  EXPECT_EQ(Total(0, Database::kTotalBank).expected[2], 150000);
}

TEST_F(ActualFigures, AFullYearOfActualsCarriesTheRealClosingIntoTheNextYear) {
  // The range runs over the year end: all twelve months of the first year are flagged, and in the
  // second those up to index 3.
  ASSERT_EQ(Actuals::SetActualsUpTo(workbook_, 0, {1, 3}), 0);  // up to April 2025
  EXPECT_EQ(Actuals::ActualsUpTo(workbook_.GetView(0).GetScenario(0).GetCompany(0)), (YearMonth{1, 3}));
  for (int m = 0; m < 12; ++m) {
    EXPECT_TRUE(Bank(0).resetToActual[m]) << m;
    EXPECT_EQ(Bank(1).resetToActual[m], m <= 3) << m;
  }
  workbook_.Recalculate();
  // December's flag acts across the year boundary. Without it the next year would open at the
  // forecast, 100000 + 12 × 20000 = 340000, which is what returns once the flags are cleared.
  EXPECT_EQ(Bank(1).expectedOpeningBalance, 150000);  // December 2024's actual closing, not 340000
  EXPECT_EQ(Total(1, Database::kTotalBank).expected[0], 150000);  // the next year expects nothing

  Actuals::ClearActualsUpTo(workbook_, 0);
  EXPECT_EQ(Actuals::ActualsUpTo(workbook_.GetView(0).GetScenario(0).GetCompany(0)), std::nullopt);
  workbook_.Recalculate();
  EXPECT_EQ(Bank(1).expectedOpeningBalance, 340000);
}

// The year has six months, so index 6 is past its end though it is a real calendar month. The
// others are a year after the last, a negative year and a month index past 11. Each returns 1, and
// index 5, the last month, is accepted.
TEST_F(ActualFigures, AMonthOutsideEveryYearIsRefused) {
  Database::CPERT shortYear = TestSupport::NewWorkbook(2024, 0, 6);
  for (YearMonth wrong : {YearMonth{0, 6}, YearMonth{1, 0}, YearMonth{-1, 0}, YearMonth{0, 12}})
    EXPECT_EQ(Actuals::SetActualsUpTo(shortYear, 0, wrong), 1) << wrong.year << "/" << wrong.month;
  EXPECT_EQ(Actuals::SetActualsUpTo(shortYear, 0, {0, 5}), 0);
  EXPECT_FALSE(YearOf(shortYear, 0).Bank()->resetToActual[6]);  // months outside the span stay clear
}

TEST_F(ActualFigures, TheThreeSetsOfALineAndOfTheTotalsToTheCent) {
  ASSERT_EQ(Actuals::SetActualsUpTo(workbook_, 0, {0, 1}), 0);
  workbook_.Recalculate();
  const Actuals::Series sales = Actuals::AmountsOf(LineOf(workbook_, 0, kIncome, 0));
  EXPECT_EQ(Actuals::FiguresOf(sales, FigureSet::kExpected), Filled(50000));
  EXPECT_EQ(Actuals::FiguresOf(sales, FigureSet::kActual)[1], 70000);
  const Months<Money> variance = Actuals::FiguresOf(sales, FigureSet::kVariance);
  EXPECT_EQ(variance[0], -10000);
  EXPECT_EQ(variance[1], 20000);
  // A month with no actual yet counts as zero, so its whole forecast appears as a negative
  // variance. The yearly total includes these months: 110000 - 600000 = -490000.
  EXPECT_EQ(variance[2], -50000);
  EXPECT_EQ(Actuals::TotalOf(sales, FigureSet::kExpected), 600000);
  EXPECT_EQ(Actuals::TotalOf(sales, FigureSet::kActual), 110000);
  EXPECT_EQ(Actuals::TotalOf(sales, FigureSet::kVariance), -490000);

  const Actuals::Series movement = Actuals::AmountsOf(Total(0, Database::kTotalNetCashMovement));
  EXPECT_EQ(Actuals::FiguresOf(movement, FigureSet::kVariance)[0], -10000);
  EXPECT_EQ(Actuals::FiguresOf(movement, FigureSet::kVariance)[1], 20000);
  const Actuals::Series closing = Actuals::AmountsOf(Total(0, Database::kTotalBank));
  EXPECT_EQ(Actuals::FiguresOf(closing, FigureSet::kVariance)[0], 110000 - 120000);
  // February's expected closing restarted from January's actual one, so the difference is that
  // month's own 20000. A forecast running on from January would close at 140000 and show 10000.
  EXPECT_EQ(Actuals::FiguresOf(closing, FigureSet::kVariance)[1], 150000 - 130000);
  // The opening variance of March is 0, so these -20000 are the expected movement that has not
  // happened.
  EXPECT_EQ(Actuals::FiguresOf(closing, FigureSet::kVariance)[2], 150000 - 170000);
  const Actuals::Series opening = Actuals::BankSeriesOf(Bank(0), Actuals::BankSeries::kOpening);
  EXPECT_EQ(Actuals::FiguresOf(opening, FigureSet::kVariance)[2], 0);  // March starts from the real balance
}

// The expected interest is computed from the rate, while the actual interest is entered, and both
// are 12000. The payments therefore split into 38000 and 48000 of principal, and February opens at
// 1162000 expected and 1152000 actual. No month is flagged, so the two chains run apart.
TEST_F(ActualFigures, TheSetsOfALoanFollowItsComputedChains) {
  workbook_.AddLine("Van loan", Database::kLoan);
  auto& loan = dynamic_cast<Item::CLoan&>(YearOf(workbook_, 0).GetLine(Database::kLoan, 0));
  loan.expectedOpeningBalance = loan.actualOpeningBalance = 1200000;
  loan.interestRate[0] = 1200;
  loan.expectedPayments[0] = 50000;
  loan.actualInterest[0] = 12000;
  loan.actualPayments[0] = 60000;
  workbook_.Recalculate();
  using Actuals::BalanceSeries;
  auto variance = [&](BalanceSeries series, int month) {
    return Actuals::FiguresOf(Actuals::BalanceSeriesOf(loan, series), FigureSet::kVariance)[month];
  };
  EXPECT_EQ(variance(BalanceSeries::kInterest, 0), 0);  // 12,000.00 × 12 % ÷ 12 both ways
  EXPECT_EQ(variance(BalanceSeries::kInterestPaid, 0), 0);
  EXPECT_EQ(variance(BalanceSeries::kPayments, 0), 10000);
  EXPECT_EQ(variance(BalanceSeries::kPrincipalPaid, 0), 48000 - 38000);
  EXPECT_EQ(variance(BalanceSeries::kOpening, 1), 1152000 - 1162000);
  // The total line holds closing balances, so January's variance equals that of February's
  // opening.
  EXPECT_EQ(Actuals::FiguresOf(Actuals::AmountsOf(Total(0, Database::kTotalLoans)), FigureSet::kVariance)[0],
            1152000 - 1162000);
}

// Each named series reads its own pair of arrays: every array holds a number of its own.
TEST(FigureSeries, EachSeriesNamesItsOwnArrays) {
  Item::CBank bank;
  Money next = 1;
  // The arrays are listed as expected then actual for each series, in the order of the loop below,
  // and filled with 1 to 8. Both lists must keep the same order, or the numbers no longer match.
  for (auto* months : {&bank.expectedOpening, &bank.actualOpening, &bank.expectedAdjustments, &bank.actualAdjustments,
                       &bank.expectedCreditInterest, &bank.actualCreditInterest, &bank.expectedOdInterest,
                       &bank.actualOdInterest})
    months->fill(next++);
  next = 1;
  for (auto series : {Actuals::BankSeries::kOpening, Actuals::BankSeries::kAdjustments,
                      Actuals::BankSeries::kCreditInterest, Actuals::BankSeries::kOdInterest}) {
    const Actuals::Series pair = Actuals::BankSeriesOf(bank, series);
    // Expected must be read before actual, because each check advances the counter. A series that
    // swaps its pair or returns a neighbour's array gets a wrong number.
    EXPECT_EQ(pair.expected[0], next++);
    EXPECT_EQ(pair.actual[0], next++);
  }

  Item::CLoan loan;
  next = 1;
  for (auto* months : {&loan.expectedOpening, &loan.actualOpening, &loan.expectedAdvances, &loan.actualAdvances,
                       &loan.expectedInterest, &loan.actualInterest, &loan.expectedPayments, &loan.actualPayments,
                       &loan.expectedAdjustments, &loan.actualAdjustments, &loan.expectedInterestPaid,
                       &loan.actualInterestPaid, &loan.expectedPrincipalPaid, &loan.actualPrincipalPaid})
    months->fill(next++);
  // The count starts again at 1 for the loan's seven pairs, which take the numbers 1 to 14.
  next = 1;
  using Actuals::BalanceSeries;
  for (auto series : {BalanceSeries::kOpening, BalanceSeries::kAdvances, BalanceSeries::kInterest,
                      BalanceSeries::kPayments, BalanceSeries::kAdjustments, BalanceSeries::kInterestPaid,
                      BalanceSeries::kPrincipalPaid}) {
    const Actuals::Series pair = Actuals::BalanceSeriesOf(loan, series);
    EXPECT_EQ(pair.expected[0], next++);
    EXPECT_EQ(pair.actual[0], next++);
  }

  Item::CTaxSum tax;
  next = 1;
  for (auto* months : {&tax.expectedTaxOnSales, &tax.actualTaxOnSales, &tax.expectedTaxOnExpenses,
                       &tax.actualTaxOnExpenses, &tax.expectedPayments, &tax.actualPayments, &tax.expectedRefunds,
                       &tax.actualRefunds, &tax.expectedAdjustments, &tax.actualAdjustments})
    months->fill(next++);
  next = 1;
  using Actuals::TaxSeries;
  for (auto series : {TaxSeries::kTaxOnSales, TaxSeries::kTaxOnExpenses, TaxSeries::kPayments, TaxSeries::kRefunds,
                      TaxSeries::kAdjustments}) {
    const Actuals::Series pair = Actuals::TaxSeriesOf(tax, series);
    EXPECT_EQ(pair.expected[0], next++);
    EXPECT_EQ(pair.actual[0], next++);
  }
}

}  // namespace
