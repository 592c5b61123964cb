// Investments and loans: interest accrued and split from the payments at the cent, the closing balance
// carried into the next month and the next year, the totals each line type books into, hidden lines
// and month flags.
#include <gtest/gtest.h>

#include <memory>

#include "model/loan.h"
#include "model/loan_run.h"

using namespace Database;
using Item::CItem;
using Item::CLoan;

namespace {

// A year with one line of the type, run on its own.
struct LoanYear {
  // The line is appended to a year that NewYear has just made, which is why line() can look it up
  // at index 0. By default the year starts at month 3 and has twelve months; tests that follow the
  // carry into the next year pass their own span.
  explicit LoanYear(int lineType = kLoan, int startMonth = 3, int monthCount = 12)
      : year(CYear::NewYear()), type(lineType) {
    year->startMonth = startMonth;
    year->monthCount = monthCount;
    year->AppendLine("Line", lineType, 0);
  }
  // The cast is unchecked, so type must be one whose lines are CLoan objects; the tests here use
  // only kLoan and kInvestment.
  CLoan& line() { return static_cast<CLoan&>(year->GetLine(type, 0)); }
  CItem& total(int position) { return year->Total(position); }
  // LoanTotalsOf picks the totals from the line's type, so the same run books a loan or an
  // investment. A null next means that there is no following year to receive the closing balance.
  void Run(CLoan* next = nullptr) { Item::RunLoan(line(), *year, next, Item::LoanTotalsOf(*year, type)); }
  std::unique_ptr<CYear> year;
  int type;
};

// Amounts are in cents and rates in hundredths of a percent, so 1200 is 12 % a year and a month's
// interest is opening × rate ÷ 120000 (10000 for the rate, 12 for the months). A payment covers
// interest first and principal with what is left, and closing is opening + interest − payment.
struct PaymentCase {
  // Becomes the last part of the test's name, so it must be unique in the list and hold only
  // letters and digits.
  const char* name;
  Money opening;
  Rate rate;
  Money payment;
  Money interest;
  Money interestPaid;
  Money principalPaid;
  Money closing;
};

class LoanPayment : public testing::TestWithParam<PaymentCase> {};

}  // namespace

// The closing balance is checked twice, as the month's loan total and as the opening of month 4,
// so a balance booked correctly but not carried forward still fails. Only the interest actually
// paid goes to the interest total, not the interest accrued.
TEST_P(LoanPayment, SplitsIntoInterestAndPrincipalAndBooksThem) {
  const PaymentCase& c = GetParam();
  LoanYear y;
  CLoan& loan = y.line();
  loan.expectedOpeningBalance = c.opening;
  loan.interestRate[3] = c.rate;
  loan.expectedPayments[3] = c.payment;
  y.Run();
  EXPECT_EQ(loan.expectedInterest[3], c.interest);
  EXPECT_EQ(loan.expectedInterestPaid[3], c.interestPaid);
  EXPECT_EQ(loan.expectedPrincipalPaid[3], c.principalPaid);
  EXPECT_EQ(y.total(kTotalLoans).expected[3], c.closing);
  EXPECT_EQ(loan.expectedOpening[4], c.closing);
  EXPECT_EQ(y.total(kTotalInterest).expected[3], c.interestPaid);
  EXPECT_EQ(y.total(kTotalCapitalPayments).expected[3], c.principalPaid);
}

// Each row can be checked by hand: with no payment 1200000 + 12000 = 1212000, and in the
// truncation row the .8 of a cent is dropped, not rounded up to 1029, so the balance closes at
// 123456 + 1028 = 124484.
INSTANTIATE_TEST_SUITE_P(
    AtTheCent, LoanPayment,
    testing::Values(
        // 1200000 × 1200 ÷ 120000 = 12000 interest; 50000 pays it and 38000 of principal.
        PaymentCase{"TwelveThousandAtTwelvePercent", 1200000, 1200, 50000, 12000, 12000, 38000, 1162000},
        // The unpaid 70.00 of interest stays in the balance.
        PaymentCase{"PaymentBelowTheInterest", 1200000, 1200, 5000, 12000, 5000, 0, 1207000},
        PaymentCase{"NoPayment", 1200000, 1200, 0, 12000, 0, 0, 1212000},
        PaymentCase{"ZeroRate", 100000, 0, 10000, 0, 0, 10000, 90000},
        // 123456 × 1000 ÷ 120000 = 1028.8
        PaymentCase{"InterestTruncatesToTheCent", 123456, 1000, 0, 1028, 0, 0, 124484}),
    [](const testing::TestParamInfo<PaymentCase>& testCase) { return std::string(testCase.param.name); });

// The two halves start from different figures so that a mix-up shows. The actual interest is
// entered, not worked out from a rate, and still comes first out of the payment: 10000 − 4000
// leaves 6000 of principal.
TEST(LoanRun, ALoanBooksAdvancesAsCapitalReceiptsAndItsActualsApart) {
  LoanYear y(kLoan);
  CLoan& loan = y.line();
  loan.actualOpeningBalance = 500000;
  loan.expectedAdvances[4] = 300000;
  loan.actualAdvances[4] = 250000;
  loan.actualInterest[4] = 4000;
  loan.actualPayments[4] = 10000;
  // An adjustment moves the balance only: it is in the closing sum below, 743900, but changes
  // neither the interest paid nor the principal paid.
  loan.actualAdjustments[4] = -100;
  y.Run();
  EXPECT_EQ(y.total(kTotalCapitalReceipts).expected[4], 300000);
  EXPECT_EQ(y.total(kTotalCapitalReceipts).actual[4], 250000);
  EXPECT_EQ(loan.actualInterestPaid[4], 4000);
  EXPECT_EQ(loan.actualPrincipalPaid[4], 6000);
  EXPECT_EQ(y.total(kTotalInterest).actual[4], 4000);
  EXPECT_EQ(y.total(kTotalCapitalPayments).actual[4], 6000);
  EXPECT_EQ(y.total(kTotalLoans).actual[4], 500000 + 250000 + 4000 - 100 - 10000);
  // The expected half has no opening balance, rate or payment, so the advance alone makes up its
  // balance.
  EXPECT_EQ(y.total(kTotalLoans).expected[4], 300000);
}

// The amounts of a loan with the sides swapped: deposits are capital payments, withdrawn principal
// is a capital receipt and interest is other income. Interest is 12000 on the opening balance
// alone; had the month's deposit of 40000 counted, it would be 12400.
TEST(LoanRun, AnInvestmentBooksDepositsWithdrawalsAndInterestOnTheInvestmentSide) {
  LoanYear y(kInvestment);
  CLoan& investment = y.line();
  investment.expectedOpeningBalance = 1200000;
  investment.interestRate[3] = 1200;
  investment.expectedAdvances[3] = 40000;
  investment.expectedPayments[3] = 50000;
  investment.expectedPayments[5] = 20000;
  y.Run();
  EXPECT_EQ(y.total(kTotalCapitalPayments).expected[3], 40000) << "deposits";
  EXPECT_EQ(y.total(kTotalOtherIncome).expected[3], 12000) << "interest paid out";
  EXPECT_EQ(y.total(kTotalCapitalReceipts).expected[3], 38000) << "principal withdrawn";
  EXPECT_EQ(y.total(kTotalInvestments).expected[3], 1200000 + 40000 + 12000 - 50000);
  // The loan totals must stay empty, which fails if the line's type is ignored when the totals are
  // chosen.
  EXPECT_EQ(y.total(kTotalInterest).expected[3], 0);
  EXPECT_EQ(y.total(kTotalLoans).expected[3], 0);
}

// With no interest to cover first, the whole 30000 is principal. The opening balance reaches month
// 6 unchanged, so it closes at 70000.
TEST(LoanRun, AWithdrawalAtZeroRateIsAllCapitalReceipt) {
  LoanYear y(kInvestment);
  y.line().expectedOpeningBalance = 100000;
  y.line().expectedPayments[6] = 30000;
  y.Run();
  EXPECT_EQ(y.total(kTotalCapitalReceipts).expected[6], 30000);
  EXPECT_EQ(y.total(kTotalOtherIncome).expected[6], 0);
  EXPECT_EQ(y.total(kTotalInvestments).expected[6], 70000);
}

TEST(LoanRun, TheLastMonthOpensTheSameLineOfTheNextYear) {
  LoanYear y(kLoan, 0, 6);
  CLoan& loan = y.line();
  loan.expectedOpeningBalance = 100000;
  loan.actualOpeningBalance = 90000;
  // The fill reaches all twelve slots though the year has six months. Running the slots past the
  // span would take the expected balance to 88000 instead of 94000.
  loan.expectedPayments.fill(1000);
  loan.actualPayments.fill(2000);
  CLoan next;
  y.Run(&next);
  EXPECT_EQ(next.expectedOpeningBalance, 100000 - 6 * 1000);
  EXPECT_EQ(next.actualOpeningBalance, 90000 - 6 * 2000);
  for (int m = 6; m < 12; ++m) {
    EXPECT_EQ(loan.expectedOpening[m], 0) << "months outside the span are not run";
    EXPECT_EQ(y.total(kTotalLoans).expected[m], 0) << m;
    EXPECT_EQ(y.total(kTotalCapitalPayments).expected[m], 0) << m;
  }
}

// Nothing is paid or charged, so both balances stay level and only the reset can move the expected
// one. The flag acts at the end of its month: month 2 still opens at 100000, and month 3 opens at
// the actual 80000.
TEST(LoanRun, ResetToActualRestartsTheExpectedChain) {
  LoanYear y(kLoan, 0, 12);
  CLoan& loan = y.line();
  loan.expectedOpeningBalance = 100000;
  loan.actualOpeningBalance = 80000;
  loan.resetToActual[2] = true;
  loan.resetToActual[11] = true;
  CLoan next;
  y.Run(&next);
  EXPECT_EQ(loan.expectedOpening[2], 100000);
  EXPECT_EQ(loan.expectedOpening[3], 80000);
  EXPECT_EQ(next.expectedOpeningBalance, 80000);
}

// The line has a balance and a payment, so zeros can only mean that it was passed over. The next
// year's line also keeps its initial zero instead of receiving the 100000.
TEST(LoanRun, AHiddenLineIsNotRunAndBooksNothing) {
  LoanYear y(kInvestment);
  CLoan& investment = y.line();
  investment.hidden = true;
  investment.expectedOpeningBalance = 100000;
  investment.expectedPayments[3] = 30000;
  CLoan next;
  y.Run(&next);
  EXPECT_EQ(investment.expectedOpening[3], 0);
  EXPECT_EQ(next.expectedOpeningBalance, 0);
  for (int position : {kTotalCapitalReceipts, kTotalInvestments, kTotalOtherIncome})
    EXPECT_EQ(y.total(position).expected[3], 0) << position;
}

// Only the expected half of month 0 is left out, so its balance stays at 100000 while the actual
// half closes at 99000. The flag holds back the balance, not the booking of the payment.
TEST(LoanRun, AMonthLeftOutOfTheFiguresKeepsItsOpeningBalance) {
  LoanYear y(kLoan, 0, 12);
  CLoan& loan = y.line();
  loan.expectedOpeningBalance = 100000;
  loan.actualOpeningBalance = 100000;
  loan.expectedPayments.fill(1000);
  loan.actualPayments.fill(1000);
  y.year->displaySettings.allMonths = false;
  y.year->displaySettings.expectedFlags[0] = false;
  y.Run();
  EXPECT_EQ(y.total(kTotalLoans).expected[0], 100000);
  EXPECT_EQ(y.total(kTotalLoans).actual[0], 99000);
  EXPECT_EQ(y.total(kTotalCapitalPayments).expected[0], 1000) << "the payment is booked all the same";
}
