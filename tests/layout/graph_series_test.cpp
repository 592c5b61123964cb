// The graph's sixteen series: every line kind summed where it belongs, hidden lines left out, the tax
// modes, a workbook without a tax type, and the months of several years one after the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "layout/statement_fixture.h"
#include "model/line_types.h"
#include "model/workbook_file.h"
#include "view/layout/statement_builder.h"
#include "view/layout/graph_series.h"

namespace {

using namespace Database;
using namespace Layout;

constexpr int kApril = 3;  // the first month of the fixture's year, so month 0 of the chart

class GraphSeriesTest : public LayoutTest::StatementFixture {
 protected:
  // One line of every kind with figures in April; the same figures as the statement's own check.
  void AddEveryKind() {
    AddLine("Sales", kIncome).expected[kApril] = 100000;
    AddLine("Wages", kDirectCost).expected[kApril] = 30000;
    AddLine("Rent", kExpense).expected[kApril] = 20000;
    AddLine("Grant", kCapitalReceipt).expected[kApril] = 10000;
    AddLine("Van", kCapitalExpense).expected[kApril] = 25000;
    AddLine("Drawings", kCapitalPayment).expected[kApril] = 6000;
    Item::CLoan& deposit = AddBalance("Deposit", kInvestment);
    deposit.expectedInterestPaid[kApril] = 1000;
    deposit.expectedPrincipalPaid[kApril] = 5000;
    deposit.expectedAdvances[kApril] = 7000;
    deposit.expectedOpening[kApril] = 200000;
    deposit.expectedInterest[kApril] = 1200;
    deposit.expectedPayments[kApril] = 5000;
    deposit.expectedAdjustments[kApril] = 99900;  // the graph's balances leave adjustments out
    Item::CLoan& car = AddBalance("Car loan", kLoan);
    car.expectedInterestPaid[kApril] = 1500;
    car.expectedAdvances[kApril] = 40000;
    car.expectedPrincipalPaid[kApril] = 8000;
    car.expectedOpening[kApril] = 300000;
    car.expectedInterest[kApril] = 1500;
    car.expectedPayments[kApril] = 9500;
    car.expectedAdjustments[kApril] = -77700;
    bank().expectedOdInterest[kApril] = 500;
    bank().expectedOpening[kApril] = 100000;
    bank().expectedAdjustments[kApril] = 400;
  }
  void SetTaxFigures() {
    taxSummary().expectedTaxOnSales[kApril] = 15000;
    taxSummary().expectedTaxOnExpenses[kApril] = 4500;
    taxSummary().expectedPayments[kApril] = 3000;
    taxSummary().expectedRefunds[kApril] = 2000;
    taxSummary().expectedAdjustments[kApril] = 100;
  }
  std::array<Money, kGraphSeriesCount> April() const {
    const GraphData data = BuildGraphSeries(pert, {});
    std::array<Money, kGraphSeriesCount> values{};
    for (int s = 0; s < kGraphSeriesCount; ++s) values[s] = data.series[s].at(0);
    return values;
  }
};

TEST_F(GraphSeriesTest, EverySeriesAddsItsLinesAndTheSurplusesFollow) {
  AddTax();
  AddEveryKind();
  SetTaxFigures();
  const std::array<Money, kGraphSeriesCount> expected = {
      101000,  // income and the deposit's interest paid
      30000,   71000, 20000, 51000,
      2000,    // O/D interest and the loan's interest paid
      49000,
      55000,   // grant, the deposit's principal paid and the loan's advance
      25000,
      21000,   // drawings, the deposit's advance and the loan's principal paid
      58000,
      9600,    // 15,000 on sales less 4,500 on expenses, less 3,000 paid, plus 2,000 refunded and 100
      67600,
      168000,  // the bank's opening balance and adjustment plus the net cash movement
      203200,  // 200,000 + 7,000 + 1,200 - 5,000, without the adjustment
      332000,  // 300,000 + 40,000 + 1,500 - 9,500, without the adjustment
  };
  EXPECT_EQ(April(), expected);
}

TEST_F(GraphSeriesTest, HiddenLinesCountForNothing) {
  AddTax();
  AddEveryKind();
  for (int type : {kIncome, kDirectCost, kExpense, kCapitalReceipt, kCapitalExpense, kCapitalPayment, kInvestment,
                   kLoan})
    year().GetLine(type, 0).SetHidden(true);
  const auto april = April();
  EXPECT_EQ(april[kGraphIncome], 0);
  EXPECT_EQ(april[kGraphInterest], 500) << "the bank's O/D interest stays";
  EXPECT_EQ(april[kGraphCapitalReceipts], 0);
  EXPECT_EQ(april[kGraphCapitalPayments], 0);
  EXPECT_EQ(april[kGraphNetCashMovement], -500);
  EXPECT_EQ(april[kGraphBank], 100000 + 400 - 500);
  EXPECT_EQ(april[kGraphInvestments], 0);
  EXPECT_EQ(april[kGraphLoans], 0);
}

TEST_F(GraphSeriesTest, TaxOnSalesAndExpensesCountOnlyWhenFiguresExcludeTax) {
  AddTax();
  SetTaxFigures();
  EXPECT_EQ(April()[kGraphTax], 9600);
  pert.GetView(0).taxExclusive = 0;
  EXPECT_EQ(April()[kGraphTax], -900) << "payments, refunds and adjustments only";
}

TEST_F(GraphSeriesTest, WithoutATaxTypeTheTaxEntriesAreEmptyAndTheMovementsStillAgree) {
  AddEveryKind();
  const GraphData data = BuildGraphSeries(pert, {});
  EXPECT_FALSE(data.taxName);
  EXPECT_EQ(GraphLegendText(kGraphNetMovementBeforeTax, data.taxName), "");
  EXPECT_EQ(GraphLegendText(kGraphTax, data.taxName), "");
  EXPECT_EQ(GraphLegendText(kGraphNetCashMovement, data.taxName), "Net Cash Movement");
  for (int k = 0; k < data.MonthCount(); ++k)
    EXPECT_EQ(data.series[kGraphNetMovementBeforeTax][k],
              data.series[kGraphNetCashMovement][k] - data.series[kGraphTax][k]);
  EXPECT_EQ(data.series[kGraphNetCashMovement][0], 58000);
}

TEST_F(GraphSeriesTest, LegendTextsCarryTheTaxName) {
  const std::optional<std::string> gst = "GST";
  EXPECT_EQ(GraphLegendText(kGraphIncome, gst), "Income");
  EXPECT_EQ(GraphLegendText(kGraphNetSurplusBeforeInterest, gst), "Net Surplus Before Interest");
  EXPECT_EQ(GraphLegendText(kGraphNetMovementBeforeTax, gst), "Net Movement Before GST");
  EXPECT_EQ(GraphLegendText(kGraphTax, gst), "GST");
  EXPECT_EQ(GraphLegendText(kGraphBank, gst), "Bank A/C");
  EXPECT_EQ(GraphLegendText(kGraphLoans, gst), "Total Loans");
}

TEST_F(GraphSeriesTest, MonthsRunThroughEveryYearInTurn) {
  pert.AddYear(2011, 3, 6, Database::kCopyNoFigures);
  Item::CItem& sales = AddLine("Sales", kIncome);
  sales.expected[kApril] = 111;
  sales.expected[2] = 333;  // March, the first year's last month
  dynamic_cast<Item::CItem&>(TestSupport::YearOf(pert, 1).GetLine(kIncome, 0)).expected[8] = 222;  // September
  const GraphData data = BuildGraphSeries(pert, {});
  ASSERT_EQ(data.MonthCount(), 18);
  EXPECT_EQ(data.startMonth, kApril);
  EXPECT_EQ(data.firstYearNumber, 2010);
  EXPECT_EQ(data.intervals, 17);
  EXPECT_EQ(data.series[kGraphIncome][0], 111);
  EXPECT_EQ(data.series[kGraphIncome][11], 333);
  EXPECT_EQ(data.series[kGraphIncome][17], 222) << "the second year's sixth month";
}

// The samples of several years: the graph's bank balance and net cash movement are the statement's,
// month by month, through every year in turn.
TEST(GraphSeriesOfSamples, AgreeWithEveryYearsStatement) {
  for (const char* name : {"sample-2.cfb", "sample-3.cfb", "sample-4.cfb"}) {
    SCOPED_TRACE(name);
    std::ifstream in(std::string(VANTRELL_TEST_DATA) + "/samples/" + name, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CPERT pert;
    DocumentSettings settings;
    ASSERT_EQ(ReadWorkbook(bytes, settings, pert).status, ReadStatus::Ok);
    pert.Recalculate();
    const GraphData data = BuildGraphSeries(pert, {});
    int k = 0;
    for (int y = 0; y < pert.YearCount(); ++y) {
      const StatementPage page = BuildStatement(pert, {}, y);
      const StatementRow& closing = LayoutTest::RowOf(page, "Closing Bank Balance");
      const StatementRow& movement = LayoutTest::RowOf(page, "Net Movement");
      for (int month : page.months) {
        EXPECT_EQ(data.series[kGraphBank].at(k), closing.amounts[month]) << "year " << y << " month " << month;
        EXPECT_EQ(data.series[kGraphNetCashMovement].at(k), movement.amounts[month]) << "year " << y << " month " << month;
        ++k;
      }
    }
    EXPECT_EQ(data.MonthCount(), k);
    EXPECT_NE(std::count(data.series[kGraphBank].begin(), data.series[kGraphBank].end(), 0), k) << "a sample with figures";
  }
}

TEST(GraphIntervals, RunFromTheFirstYearsFirstMonthToTheLastYearsLast) {
  struct Case {
    std::vector<int> monthCounts;
    int intervals;
  };
  const Case cases[] = {
      {{12}, 11}, {{1}, 1}, {{2}, 1}, {{12, 12}, 23}, {{12, 12, 12}, 35}, {{6, 12}, 17}, {{12, 6}, 17}, {{}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(GraphIntervals(c.monthCounts), c.intervals) << c.monthCounts.size() << " years";
}

}  // namespace
