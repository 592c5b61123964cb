// Which rows a statement page shows, in which order, and the figures of the computed rows.
#include <gtest/gtest.h>

#include "model/errors.h"
#include "statement_fixture.h"
#include "view/layout/page_texts.h"

using namespace Database;
using namespace Layout;
using LayoutTest::HasRow;
using LayoutTest::Labels;
using LayoutTest::RowOf;
using Strings = std::vector<std::string>;

namespace {

// The rows that end a page without investments or loans. Those two groups come after the bank, so
// a test that adds one cannot compare the end of its page with this list.
const Strings kBankBlock = {"Bank A/C", "Opening Balance", "Net Movement", "Adjustment", "Closing Bank Balance",
                            "", "O/D Limit", ""};

// Takes the head by value, so it can append to its own copy and leave the caller's list as it was.
Strings Join(Strings head, const Strings& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

class StatementRows : public LayoutTest::StatementFixture {};

// Groups without lines leave out their header, total and summary. Interest stays because O/D
// Interest belongs to the bank, and NET SURPLUS and NET CASH MOVEMENT stay as well.
TEST_F(StatementRows, AnEmptyYearShowsInterestTaxAndBank) {
  AddTax();
  EXPECT_EQ(Labels(Page()),
            Join({"INTEREST", "O/D Interest", "Total Interest", "", "NET SURPLUS", "", "GST", "on Sales", "on Expense",
                  "Payments", "Refunds", "Adjustments", "Total GST", "", "NET CASH MOVEMENT", ""},
                 kBankBlock));
}

TEST_F(StatementRows, WithoutATaxTypeThereIsNoTaxGroupNameOrHeaderText) {
  AddLine("Grant", kCapitalReceipt);
  const StatementPage page = Page();
  // The capital receipts would otherwise be followed by the net movement before tax. With no tax
  // type there is nothing to set that movement apart from NET CASH MOVEMENT, and the row is
  // absent.
  EXPECT_EQ(Labels(page), Join({"INTEREST", "O/D Interest", "Total Interest", "", "NET SURPLUS", "",
                                "CAPITAL RECEIPTS", "Grant", "Total Capital Receipts", "", "NET CASH MOVEMENT", ""},
                               kBankBlock));
  EXPECT_FALSE(page.taxName);
  EXPECT_EQ(TaxModeText(page), "");
  EXPECT_EQ(RowOf(page, "Grant").taxCode, "");
  EXPECT_EQ(page.groupRowCounts[kTaxGroup], 0);
}

TEST_F(StatementRows, IncomeWithoutCostsIsFollowedByGrossSurplus) {
  AddLine("Sales", kIncome);
  const Strings labels = Labels(Page());
  // Seven labels are enough to show that INTEREST follows at once: without an expense line there
  // is no NET SURPLUS BEFORE INTEREST in between.
  EXPECT_EQ(Strings(labels.begin(), labels.begin() + 7),
            (Strings{"INCOME", "Sales", "Total Income", "", "GROSS SURPLUS", "", "INTEREST"}));
}

// An expense line replaces the summary after income by the one after expenses. With no direct
// costs between them, the income total runs straight on into the expenses.
TEST_F(StatementRows, ExpensesWithoutDirectCostsLeaveOutGrossSurplus) {
  AddLine("Sales", kIncome);
  AddLine("Rent", kExpense);
  const Strings labels = Labels(Page());
  EXPECT_EQ(Strings(labels.begin(), labels.begin() + 10),
            (Strings{"INCOME", "Sales", "Total Income", "", "EXPENSES", "Rent", "Total Expenses", "",
                     "NET SURPLUS BEFORE INTEREST", ""}));
  EXPECT_FALSE(HasRow(Page(), "GROSS SURPLUS"));
}

TEST_F(StatementRows, HidingTheLastVisibleIncomeLineRemovesTheGroupAndItsSummary) {
  AddLine("Sales", kIncome).expected[4] = 50000;
  AddLine("Rent", kExpense).expected[4] = 20000;
  // The line is hidden after its figure is set, so the 500.00 is still stored. Counting it would
  // make the surplus 50000 - 20000 = 30000 instead of -20000.
  year().GetLine(kIncome, 0).SetHidden(true);
  const StatementPage page = Page();
  EXPECT_EQ(page.rows.front().label, "EXPENSES");
  EXPECT_FALSE(HasRow(page, "INCOME"));
  EXPECT_FALSE(HasRow(page, "Sales"));
  EXPECT_EQ(RowOf(page, "NET SURPLUS BEFORE INTEREST").amounts[4], -20000) << "the hidden income counts nowhere";
}

// The income group holds the income lines first and then the investments, whose interest paid is
// the income. Sales has index 0 although hidden, so Deposit gets 1, while its line reference
// counts from 0 among the investments.
TEST_F(StatementRows, AVisibleInvestmentKeepsTheIncomeGroupOfHiddenIncome) {
  AddLine("Sales", kIncome).SetHidden(true);
  AddBalance("Deposit", kInvestment).expectedInterestPaid[3] = 700;
  const StatementPage page = Page();
  const StatementRow& deposit = RowOf(page, "Deposit");
  EXPECT_EQ(deposit.group, kIncomeGroup);
  EXPECT_EQ(deposit.index, 1) << "row indexes keep the hidden income line's place";
  EXPECT_EQ(deposit.line, (LineRef{kInvestment, 0}));
  EXPECT_EQ(RowOf(page, "Total Income").total, 700);
}

TEST_F(StatementRows, TaxInclusiveFiguresLeaveOutTaxOnSalesAndExpenses) {
  AddTax();
  // With inclusive figures the tax on sales and expenses is already inside the lines, so the total
  // takes payments and refunds alone: -3000 + 2000 = -1000. Adding the other two would give 9500.
  pert.GetView(0).taxExclusive = 0;
  taxSummary().expectedTaxOnSales[5] = 15000;
  taxSummary().expectedTaxOnExpenses[5] = 4500;
  taxSummary().expectedPayments[5] = 3000;
  taxSummary().expectedRefunds[5] = 2000;
  const StatementPage page = Page();
  const Strings labels = Labels(page);
  // The six rows skipped are the interest group with its total and blank, then NET SURPLUS and its
  // blank.
  EXPECT_EQ(Strings(labels.begin() + 6, labels.begin() + 11),
            (Strings{"GST", "Payments", "Refunds", "Adjustments", "Total GST"}));
  EXPECT_EQ(RowOf(page, "Total GST").amounts[5], -1000);
  EXPECT_EQ(TaxModeText(page), "Figures are GST INCLUSIVE");
}

TEST_F(StatementRows, CapitalSummaryAppearsAfterTheLastCapitalGroupWithRows) {
  AddTax();
  AddLine("Grant", kCapitalReceipt);
  const Strings receiptsOnly = Labels(Page());
  EXPECT_EQ(Strings(receiptsOnly.begin() + 6, receiptsOnly.begin() + 12),
            (Strings{"CAPITAL RECEIPTS", "Grant", "Total Capital Receipts", "", "NET MOVEMENT BEFORE GST", ""}));

  AddLine("Van", kCapitalExpense);
  const Strings withExpenses = Labels(Page());
  EXPECT_EQ(std::count(withExpenses.begin(), withExpenses.end(), "NET MOVEMENT BEFORE GST"), 1);
  // Rows 0 to 5 are interest and NET SURPLUS, 6 to 9 the receipts with their blank, and 10 to 13
  // the expenses with theirs, so the summary is row 14.
  EXPECT_EQ(withExpenses[14], "NET MOVEMENT BEFORE GST") << "after CAPITAL EXPENSES";

  // A capital payment row, even hidden, leaves the summary to the payments group, which is skipped.
  AddLine("Drawings", kCapitalPayment).SetHidden(true);
  EXPECT_FALSE(HasRow(Page(), "NET MOVEMENT BEFORE GST"));
}

// Every kind of line in one month, so that each computed row is checked against its sum.
class StatementFigures : public LayoutTest::StatementFixture {
 protected:
  // The figures are written straight into the expected series and no test of this class
  // recalculates, so a changed input does not update the others. April's values differ enough that
  // a missing or doubled term shows in the sums.
  StatementFigures() {
    AddTax();
    Item::CItem& sales = AddLine("Sales", kIncome);
    sales.expected[kApril] = 100000;
    // The index is the tax type and the value its rate code: 0 is "S" here and 1 is "Z" for Rent.
    // Wages sets none and so shows an empty code.
    sales.taxChoices[0] = 0;
    AddLine("Wages", kDirectCost).expected[kApril] = 30000;
    Item::CItem& rent = AddLine("Rent", kExpense);
    rent.expected[kApril] = 20000;
    rent.taxChoices[0] = 1;
    AddLine("Grant", kCapitalReceipt).expected[kApril] = 10000;
    AddLine("Van", kCapitalExpense).expected[kApril] = 25000;
    AddLine("Drawings", kCapitalPayment).expected[kApril] = 6000;
    // An investment feeds three groups: interest paid goes to income, principal paid to capital
    // receipts, and advances to capital payments.
    Item::CLoan& deposit = AddBalance("Deposit", kInvestment);
    deposit.expectedInterestPaid[kApril] = 1000;
    deposit.expectedPrincipalPaid[kApril] = 5000;
    deposit.expectedAdvances[kApril] = 7000;
    // A loan runs the other way: its interest paid is a cost in the interest group, its advances
    // are capital receipts, and its principal paid is a capital payment.
    Item::CLoan& car = AddBalance("Car loan", kLoan);
    car.expectedInterestPaid[kApril] = 1500;
    car.expectedAdvances[kApril] = 40000;
    car.expectedPrincipalPaid[kApril] = 8000;
    bank().expectedOdInterest[kApril] = 500;
    bank().expectedOpening[kApril] = 100000;
    bank().expectedAdjustments[kApril] = 400;
    taxSummary().expectedTaxOnSales[kApril] = 15000;
    taxSummary().expectedTaxOnExpenses[kApril] = 4500;
    taxSummary().expectedPayments[kApril] = 3000;
    taxSummary().expectedRefunds[kApril] = 2000;
    taxSummary().expectedAdjustments[kApril] = 100;
    // This is the base of the percentage column, set by hand to the sales of 100000 plus the
    // deposit's interest of 1000. A change to either income figure must be repeated here.
    year().expectedIncomeTotal = 101000;
  }
  Money April(const StatementPage& page, const std::string& label, int nth = 0) {
    return RowOf(page, label, nth).amounts[kApril];
  }
  static constexpr int kApril = 3;
};

// The summaries carry one running sum down the page: 101000 - 30000 = 71000, - 20000 = 51000, -
// 2000 = 49000. Capital adds 55000 - 25000 - 21000, which gives 58000. Tax adds 15000 - 4500 -
// 3000 + 2000 + 100 = 9600, which gives 67600. The bank closes at 100000 + 67600 + 400 = 168000.
TEST_F(StatementFigures, GroupTotalsAndSummariesFollowTheRunningMovement) {
  const StatementPage page = Page();
  EXPECT_EQ(April(page, "Total Income"), 101000);
  EXPECT_EQ(April(page, "GROSS SURPLUS"), 71000);
  EXPECT_EQ(April(page, "NET SURPLUS BEFORE INTEREST"), 51000);
  EXPECT_EQ(April(page, "Total Interest"), 2000);
  EXPECT_EQ(April(page, "NET SURPLUS"), 49000);
  EXPECT_EQ(April(page, "Total Capital Receipts"), 55000);
  EXPECT_EQ(April(page, "Total Capital Expenses"), 25000);
  EXPECT_EQ(April(page, "Total Capital Payments"), 21000);
  EXPECT_EQ(April(page, "NET MOVEMENT BEFORE GST"), 58000);
  EXPECT_EQ(April(page, "on Expense"), -4500);
  EXPECT_EQ(April(page, "Payments"), -3000);
  EXPECT_EQ(April(page, "Total GST"), 9600);
  EXPECT_EQ(April(page, "NET CASH MOVEMENT"), 67600);
  EXPECT_EQ(April(page, "Net Movement"), 67600);
  EXPECT_EQ(April(page, "Closing Bank Balance"), 168000);
  EXPECT_EQ(RowOf(page, "Total Capital Payments").total, 21000) << "a total row sums its months";
}

// Rows are looked up by group and index, not by label, because "Deposit" and "Car loan" each name
// several rows. In a group the investments come before the loans, and both after the group's own
// lines.
TEST_F(StatementFigures, InvestmentsAndLoansAppearInEachGroupWithTheirSeries) {
  const StatementPage page = Page();
  struct Expect {
    int group;
    int index;
    LineRef line;
    Money april;
  };
  const Expect expected[] = {
      {kIncomeGroup, 1, {kInvestment, 0}, 1000},        {kInterestGroup, 0, {kBankAccount, 0}, 500},
      {kInterestGroup, 1, {kLoan, 0}, 1500},            {kCapitalReceiptGroup, 1, {kInvestment, 0}, 5000},
      {kCapitalReceiptGroup, 2, {kLoan, 0}, 40000},     {kCapitalPaymentGroup, 1, {kInvestment, 0}, 7000},
      {kCapitalPaymentGroup, 2, {kLoan, 0}, 8000},
  };
  for (const Expect& e : expected) {
    auto row = std::find_if(page.rows.begin(), page.rows.end(),
                            [&](const StatementRow& r) { return r.group == e.group && r.index == e.index; });
    // Stops the test when no row matches, since the checks below read through the iterator.
    ASSERT_NE(row, page.rows.end()) << "group " << e.group << " row " << e.index;
    EXPECT_EQ(row->line, e.line) << "group " << e.group << " row " << e.index;
    EXPECT_EQ(row->amounts[kApril], e.april) << "group " << e.group << " row " << e.index;
    EXPECT_EQ(row->kind, RowKind::kLine);
    EXPECT_EQ(row->taxCode, "");
  }
  EXPECT_EQ(RowOf(page, "O/D Interest").line, (LineRef{kBankAccount, 0}));
}

TEST_F(StatementFigures, LineRowsShowTheirRateForTheFirstTaxType) {
  const StatementPage page = Page();
  EXPECT_EQ(RowOf(page, "Sales").taxCode, "S");
  EXPECT_EQ(RowOf(page, "Rent").taxCode, "Z");
  EXPECT_EQ(RowOf(page, "Wages").taxCode, "") << "no rate chosen";
}

TEST_F(StatementFigures, RowKindsGiveTheirColours) {
  const StatementPage page = Page();
  EXPECT_EQ(RowOf(page, "INCOME").colour, kBlack);
  EXPECT_EQ(RowOf(page, "Sales").colour, kLineGrey);
  EXPECT_EQ(RowOf(page, "Total Income").colour, kBlack);
  EXPECT_EQ(RowOf(page, "GROSS SURPLUS").colour, kSummaryBlue);
  EXPECT_EQ(RowOf(page, "Deposit", 3).kind, RowKind::kName) << "after income and the two capital groups";
  EXPECT_EQ(RowOf(page, "Deposit", 3).colour, kLineGrey);
  EXPECT_EQ(RowOf(page, "O/D Limit").colour, kLineGrey);
  EXPECT_TRUE(RowOf(page, "Total Income").ruled);
  EXPECT_TRUE(RowOf(page, "NET SURPLUS").ruled);
  EXPECT_TRUE(RowOf(page, "   Closing Balance").ruled);
  EXPECT_TRUE(RowOf(page, "Closing Bank Balance").ruled);
  EXPECT_FALSE(RowOf(page, "Sales").ruled);
  EXPECT_FALSE(RowOf(page, "INCOME").hasAmounts) << "headers and names carry no figures";
  EXPECT_FALSE(RowOf(page, "Deposit", 3).hasAmounts);
}

// Percentages are whole hundredths of a percent, so 10000 is 100.00 %. Rent is 20000 / 101000, and
// the digits after 19.80 are dropped. Rounding, or truncating downward, would give -446 for the
// tax on expenses.
TEST_F(StatementFigures, PercentagesAreTruncatedSharesOfTheIncomeTotal) {
  const StatementPage page = Page();
  EXPECT_EQ(RowOf(page, "Total Income").percentage, 10000);
  EXPECT_EQ(RowOf(page, "Rent").percentage, 1980) << "19.80198 %";
  EXPECT_EQ(RowOf(page, "on Expense").percentage, -445) << "-4.45545 % truncates toward zero";
  EXPECT_EQ(RowOf(page, "Opening Balance").percentage, std::nullopt) << "bank rows have no base";
  EXPECT_EQ(RowOf(page, "Total Loans").percentage, std::nullopt);
}

TEST_F(StatementFigures, APercentageBaseOfZeroOrNoColumnLeavesEveryCellEmpty) {
  year().expectedIncomeTotal = 0;
  for (const StatementRow& row : Page().rows) EXPECT_EQ(row.percentage, std::nullopt) << row.label;
  // The base is restored before the column is switched off, so the second loop shows that the
  // missing column alone empties the cells.
  year().expectedIncomeTotal = 101000;
  pert.percentageColumn = 0;
  for (const StatementRow& row : Page().rows) EXPECT_EQ(row.percentage, std::nullopt) << row.label;
}

// The advance of 40000 comes from the constructor. The loan's block is the second one after the
// deposit's, so its rows are asked for with 1, and the three leading spaces keep "   Payments"
// apart from the tax row "Payments".
TEST_F(StatementFigures, BalanceBlocksRunTheirLineBalance) {
  Item::CLoan& car = dynamic_cast<Item::CLoan&>(year().GetLine(kLoan, 0));
  car.expectedOpening[kApril] = -100000;
  car.expectedInterest[kApril] = -1500;
  car.expectedPayments[kApril] = 9500;
  car.expectedAdjustments[kApril] = 20;
  const StatementPage page = Page();
  EXPECT_EQ(April(page, "   Payments", 1), -9500) << "payments are shown negated";
  EXPECT_EQ(April(page, "   Closing Balance", 1), -100000 + 40000 - 1500 - 9500 + 20);
  EXPECT_EQ(April(page, "Total Loans"), -70980);
  // A balance is not summed over the year: the total column takes the last month's value. March
  // has no figures and gives 0, where a sum would give April's -70980.
  EXPECT_EQ(RowOf(page, "Total Loans").total, 0) << "at the last month, March";
}

TEST_F(StatementRows, AnInvestmentWithNoFiguresStillShowsItsWholeBlock) {
  AddBalance("Deposit", kInvestment);
  const StatementPage page = Page();
  const Strings labels = Labels(page);
  const auto header = std::find(labels.begin(), labels.end(), "INVESTMENTS");
  ASSERT_NE(header, labels.end());
  // The block runs to the end of the page, so the comparison also shows that no loan group follows
  // when there are no loans.
  EXPECT_EQ(Strings(header, labels.end()),
            (Strings{"INVESTMENTS", "Deposit", "   Opening Balance", "   Advance", "   Interest", "   Payments",
                     "   Adjustments", "   Closing Balance", "", "Total Investments", ""}));
  EXPECT_EQ(RowOf(page, "   Advance").amounts, (Months<Money>{}));
}

// A month is overdrawn when its closing balance is less than minus its limit. May closes at
// -500000 against -400000 and is red, while June closes exactly at its limit. March has a limit of
// 0, so -1 is enough, and the total column takes March's state with its balance.
TEST_F(StatementRows, ClosingBankBalanceIsRedOnlyBelowTheNegatedLimit) {
  bank().expectedOpening = {};
  bank().expectedOpening[4] = -500000;
  bank().odLimit[4] = 400000;
  bank().expectedOpening[5] = -500000;
  bank().odLimit[5] = 500000;
  bank().expectedOpening[2] = -1;  // March, the year's last month, with no limit
  const StatementPage page = Page();
  const StatementRow& closing = RowOf(page, "Closing Bank Balance");
  EXPECT_EQ(closing.kind, RowKind::kBankClosing);
  EXPECT_TRUE(closing.overdrawn[4]);
  EXPECT_FALSE(closing.overdrawn[5]) << "equal to the limit is not below it";
  EXPECT_FALSE(closing.overdrawn[6]);
  EXPECT_EQ(closing.total, -1);
  EXPECT_TRUE(closing.totalOverdrawn);
}

TEST_F(StatementRows, HiddenBalanceLinesKeepTheirIndexes) {
  AddBalance("First", kLoan).SetHidden(true);
  AddBalance("Second", kLoan);
  const StatementPage page = Page();
  // O/D Interest is 0, the hidden loan keeps 1, and the second loan gets 2. In the loans' own
  // group there is no bank row in front, so the same loan has index 1 there.
  EXPECT_EQ(RowOf(page, "Second").index, 2) << "interest group: O/D Interest, then the loans";
  EXPECT_EQ(RowOf(page, "Second", 3).group, kLoanGroup);
  EXPECT_EQ(RowOf(page, "Second", 3).index, 1);
  EXPECT_FALSE(HasRow(page, "First"));
}

class ShortYear : public LayoutTest::StatementFixture {
 protected:
  // Month 6 is July, counted from January as 0, and the year ends with December, index 11.
  ShortYear() : StatementFixture(6, 6) {}
};

TEST_F(ShortYear, SixMonthsFromJulyTakeBalancesAtJulyAndDecember) {
  bank().expectedOpening[6] = 50000;
  bank().expectedOpening[11] = 90000;
  bank().expectedAdjustments[11] = 10;
  bank().odLimit[11] = 7000;
  const StatementPage page = Page();
  EXPECT_EQ(page.months, (std::vector<int>{6, 7, 8, 9, 10, 11}));
  // Over the year an opening balance is the first month's and a closing balance the last month's:
  // July's 50000, and December's 90000 + 10 = 90010. The limit is also the last month's.
  EXPECT_EQ(RowOf(page, "Opening Balance").total, 50000);
  EXPECT_EQ(RowOf(page, "Closing Bank Balance").total, 90010);
  EXPECT_EQ(RowOf(page, "O/D Limit").total, 7000);
}

class OctoberYear : public LayoutTest::StatementFixture {
 protected:
  // Month 9 is October, so twelve months cross into the next calendar year and end with September,
  // index 8.
  OctoberYear() : StatementFixture(9, 12) {}
};

TEST_F(OctoberYear, RunsFromOctoberToSeptember) {
  AddBalance("Deposit", kInvestment).expectedOpening[9] = 1234;
  bank().expectedOpening[8] = 777;
  const StatementPage page = Page();
  EXPECT_EQ(page.months, (std::vector<int>{9, 10, 11, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(page.LastMonth(), 8);
  EXPECT_EQ(RowOf(page, "Closing Bank Balance").total, 777);
  // The opening comes from October, the first month of this year and not the lowest index. The
  // closing comes from September, where nothing is set, so it is 0 and not October's 1234.
  EXPECT_EQ(RowOf(page, "   Opening Balance").total, 1234);
  EXPECT_EQ(RowOf(page, "   Closing Balance").total, 0);
}

// Year indexes count from 0, so 1 is past the single year of a new workbook. A default workbook
// fails even for year 0, and both cases end in an exception instead of an empty page.
TEST(StatementLookups, AMissingYearIsNotFound) {
  const CPERT pert = TestSupport::NewWorkbook();
  EXPECT_THROW(BuildStatement(pert, {}, 1), ModelError);
  EXPECT_THROW(BuildStatement(CPERT{}, {}, 0), ModelError);
}

}  // namespace
