// The bank account run: interest at the cent, closing balances, the carry into the next month and the
// next year, reset to actual, switched-off interest, month flags and the bookings into the totals.
#include <gtest/gtest.h>

#include <memory>

#include "model/bank_run.h"
#include "model/item.h"

using namespace Database;
using Item::CBank;
using Item::CItem;

namespace {

// A year with its bank line and totals, run on its own.
struct BankYear {
  // Month arrays are indexed by calendar month, 0 being January, not by distance from the start.
  // The default year therefore runs from April, index 3, through December to March, index 2.
  explicit BankYear(int startMonth = 3, int monthCount = 12) : year(CYear::NewYear()) {
    year->startMonth = startMonth;
    year->monthCount = monthCount;
  }
  CBank& bank() { return *year->Bank(); }
  CItem& total(int position) { return year->Total(position); }
  // Net cash movement is an input that tests put into the totals before this call. Without a next
  // account the last closing balance is carried nowhere.
  void Run(CBank* next = nullptr) { Item::RunBankAccount(bank(), *year, next); }
  // Owns the bank line and the totals; references taken through bank() and total() end with this
  // object.
  std::unique_ptr<CYear> year;
};

// Money is in cents, and a negative opening is overdrawn while the limit is positive. Rates are
// hundredths of a percent a year, so 300 is 3 % and a month's interest is balance × rate ÷ 120000.
struct InterestCase {
  const char* name;
  Money opening;
  Money limit;
  Rate odRate;
  Rate excessOdRate;
  Rate creditRate;
  bool creditOff;
  bool odOff;
  Money creditInterest;
  Money odInterest;
};

class BankInterest : public testing::TestWithParam<InterestCase> {};

}  // namespace

// The opening and the rates are set for April, the first month run. No movement or adjustment is
// entered, so interest alone changes the balance: -150000 with 1666 of overdraft interest closes
// at -151666, which is also May's opening.
TEST_P(BankInterest, IsComputedOnTheOpeningBalanceBookedAndInTheClosing) {
  const InterestCase& c = GetParam();
  BankYear y;
  CBank& bank = y.bank();
  bank.expectedOpeningBalance = c.opening;
  bank.odLimit[3] = c.limit;
  bank.odRate[3] = c.odRate;
  bank.excessOdRate[3] = c.excessOdRate;
  bank.creditRate[3] = c.creditRate;
  bank.creditInterestOff = c.creditOff;
  bank.odInterestOff = c.odOff;
  y.Run();
  EXPECT_EQ(bank.expectedCreditInterest[3], c.creditInterest);
  EXPECT_EQ(bank.expectedOdInterest[3], c.odInterest);
  EXPECT_EQ(y.total(kTotalOtherIncome).expected[3], c.creditInterest);
  EXPECT_EQ(y.total(kTotalInterest).expected[3], c.odInterest);
  const Money closing = c.opening + c.creditInterest - c.odInterest;
  EXPECT_EQ(y.total(kTotalBank).expected[3], closing);
  EXPECT_EQ(bank.expectedOpening[4], closing);
}

// Fractions of a cent are dropped: 50000 × 1000 ÷ 120000 = 416.67 gives 416. In the large case the
// product is 1.8e19, above the signed 64-bit maximum of about 9.22e18, though the result fits. The
// names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    AtTheCent, BankInterest,
    testing::Values(
        InterestCase{"ZeroBalanceEarnsAndCostsNothing", 0, 100000, 1000, 2000, 300, false, false, 0, 0},
        // (100000 × 1000 + 50000 × 2000) ÷ 120000 = 1666.67
        InterestCase{"OverdrawnBeyondTheLimit", -150000, 100000, 1000, 2000, 300, false, false, 0, 1666},
        InterestCase{"OverdrawnWithinTheLimit", -50000, 100000, 1000, 2000, 300, false, false, 0, 416},
        InterestCase{"OverdrawnWithoutALimitPaysTheExcessRate", -50000, 0, 1000, 2000, 300, false, false, 0, 833},
        // Products past 64 bits: 2e15 × 9000 ÷ 120000.
        InterestCase{"OverdrawnProductsBeyond64Bits", -2000000000000000, 0, 1000, 9000, 0, false, false, 0,
                     150000000000000},
        // 1000000 × 300 ÷ 120000 = 2500
        InterestCase{"CreditBalance", 1000000, 0, 1000, 2000, 300, false, false, 2500, 0},
        InterestCase{"CreditInterestOff", 1000000, 0, 1000, 2000, 300, true, false, 0, 0},
        InterestCase{"OdInterestOff", -150000, 100000, 1000, 2000, 300, false, true, 0, 0},
        InterestCase{"CreditBalanceWithOdInterestOffStillEarns", 1000000, 0, 1000, 2000, 300, false, true, 2500, 0}),
    [](const testing::TestParamInfo<InterestCase>& testCase) { return std::string(testCase.param.name); });

// Expected interest is computed, on the opening balance alone: 1000000 × 300 ÷ 120000 = 2500,
// untouched by the month's movement of 50000. Actual interest is taken as entered, here 700 earned
// and 300 paid.
TEST(BankRun, ClosingTakesTheNetCashMovementAdjustmentsAndInterestAndOpensTheNextMonth) {
  BankYear y;
  CBank& bank = y.bank();
  bank.expectedOpeningBalance = 1000000;
  bank.actualOpeningBalance = 200000;
  bank.creditRate.fill(300);
  bank.expectedAdjustments[3] = 1000;
  bank.actualAdjustments[3] = 100;
  bank.actualCreditInterest[3] = 700;
  bank.actualOdInterest[3] = 300;
  y.total(kTotalNetCashMovement).expected[3] = 50000;
  y.total(kTotalNetCashMovement).actual[3] = 40000;
  y.Run();
  // April: 1000000 + 50000 + 1000 + 2500 interest.
  EXPECT_EQ(y.total(kTotalBank).expected[3], 1053500);
  EXPECT_EQ(y.total(kTotalBank).actual[3], 200000 + 40000 + 100 + 700 - 300);
  EXPECT_EQ(bank.expectedOpening[4], 1053500);
  // 200000 + 40000 + 100 + 700 - 300.
  EXPECT_EQ(bank.actualOpening[4], 240500);
  // May earns on April's closing: 1053500 × 300 ÷ 120000 = 2633.75.
  EXPECT_EQ(bank.expectedCreditInterest[4], 2633);
  EXPECT_EQ(y.total(kTotalOtherIncome).expected[4], 2633);
  EXPECT_EQ(y.total(kTotalOtherIncome).actual[3], 700);
  EXPECT_EQ(y.total(kTotalInterest).actual[3], 300);
  // The chain runs on to March of the next calendar year.
  EXPECT_EQ(bank.expectedOpening[2], y.total(kTotalBank).expected[1]);
  EXPECT_EQ(bank.actualOpening[2], y.total(kTotalBank).actual[1]);
}

// The switches stop the computed interest and the booking into the totals, but not the effect of
// entered actual interest on the balance. Left on, the overdraft within the limit alone would cost
// 100000 × 1000 ÷ 120000 = 833. The actual side closes at 1002100 while both interest totals stay
// 0.
TEST(BankRun, SwitchedOffInterestIsNotBookedButEnteredActualInterestMovesTheBalance) {
  BankYear y;
  CBank& bank = y.bank();
  bank.expectedOpeningBalance = -150000;
  bank.actualOpeningBalance = 1000000;
  bank.odLimit[3] = 100000;
  bank.odRate[3] = 1000;
  bank.creditRate[3] = 300;
  bank.actualCreditInterest[3] = 2500;
  bank.actualOdInterest[3] = 400;
  bank.creditInterestOff = true;
  bank.odInterestOff = true;
  y.Run();
  EXPECT_EQ(bank.expectedOdInterest[3], 0);
  EXPECT_EQ(y.total(kTotalOtherIncome).actual[3], 0);
  EXPECT_EQ(y.total(kTotalInterest).actual[3], 0);
  EXPECT_EQ(y.total(kTotalBank).expected[3], -150000);
  EXPECT_EQ(y.total(kTotalBank).actual[3], 1000000 + 2500 - 400);
}

TEST(BankRun, ResetToActualRestartsTheExpectedChainFromTheActualOpening) {
  BankYear y(0, 12);
  CBank& bank = y.bank();
  bank.expectedOpeningBalance = 500000;
  bank.actualOpeningBalance = 100000;
  y.total(kTotalNetCashMovement).expected.fill(1000);
  y.total(kTotalNetCashMovement).actual.fill(2000);
  // June still opens on the expected chain, at 500000 + 5 × 1000; the flag acts on what June hands
  // to July. July then opens at 112000 in both chains, and August's expected opening is 113000, as
  // only the starting point is replaced and expected movements go on from there.
  bank.resetToActual[5] = true;
  y.Run();
  EXPECT_EQ(bank.expectedOpening[5], 505000);
  EXPECT_EQ(bank.actualOpening[6], 100000 + 6 * 2000);
  EXPECT_EQ(bank.expectedOpening[6], bank.actualOpening[6]) << "July opens with July's actual balance";
  EXPECT_EQ(bank.expectedOpening[7], bank.actualOpening[6] + 1000);
}

TEST(BankRun, TheLastMonthOfAShortYearOpensTheNextYearsAccount) {
  // January to June, so the carry has to come from month 5 and not from the end of the arrays.
  BankYear y(0, 6);
  CBank& bank = y.bank();
  bank.expectedOpeningBalance = 10000;
  bank.actualOpeningBalance = 20000;
  y.total(kTotalNetCashMovement).expected.fill(100);
  y.total(kTotalNetCashMovement).actual.fill(300);
  CBank next;
  // Starting from zero shows that the run sets both balances: 10600 expected and 21800 actual.
  next.expectedOpeningBalance = 0;
  next.actualOpeningBalance = 0;
  y.Run(&next);
  EXPECT_EQ(next.expectedOpeningBalance, 10000 + 6 * 100);
  EXPECT_EQ(next.actualOpeningBalance, 20000 + 6 * 300);
  for (int m = 6; m < 12; ++m) {
    EXPECT_EQ(bank.expectedOpening[m], 0) << "months outside the span are not run";
    EXPECT_EQ(y.total(kTotalBank).expected[m], 0) << m;
  }
}

TEST(BankRun, ResetToActualInTheLastMonthCarriesTheActualBalanceIntoBothChains) {
  BankYear y(3, 12);
  CBank& bank = y.bank();
  bank.expectedOpeningBalance = 10000;
  bank.actualOpeningBalance = 20000;
  // March, index 2, is the last month of a year that starts in April. Without the reset the next
  // year's expected chain would open at 10000; with it both open at 20000.
  bank.resetToActual[2] = true;
  CBank next;
  y.Run(&next);
  EXPECT_EQ(next.actualOpeningBalance, 20000);
  EXPECT_EQ(next.expectedOpeningBalance, 20000);
}

TEST(BankRun, AMonthLeftOutOfTheFiguresKeepsItsOpeningBalance) {
  BankYear y(0, 12);
  CBank& bank = y.bank();
  bank.expectedOpeningBalance = 10000;
  bank.actualOpeningBalance = 10000;
  y.total(kTotalNetCashMovement).expected.fill(100);
  y.total(kTotalNetCashMovement).actual.fill(100);
  // With allMonths off, a cleared flag drops that month's movement from its own chain only:
  // February from the expected one, March from the actual one.
  y.year->displaySettings.allMonths = false;
  y.year->displaySettings.expectedFlags[1] = false;
  y.year->displaySettings.actualFlags[2] = false;
  y.Run();
  EXPECT_EQ(y.total(kTotalBank).expected[1], bank.expectedOpening[1]);
  EXPECT_EQ(y.total(kTotalBank).actual[1], bank.actualOpening[1] + 100);
  EXPECT_EQ(y.total(kTotalBank).actual[2], bank.actualOpening[2]);
  // Eleven of the twelve movements count in each chain, so both end at 11100. The month left out
  // passes its opening balance on, and the chain does not break there.
  EXPECT_EQ(y.total(kTotalBank).expected[11], 10000 + 11 * 100);
  EXPECT_EQ(y.total(kTotalBank).actual[11], 10000 + 11 * 100);
}
