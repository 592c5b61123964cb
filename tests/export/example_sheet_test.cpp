// The sheet of one year with one tax type, one income and one expense line, cell by cell.
#include <gtest/gtest.h>

#include "export/sheet_writer.h"
#include "export_fixture.h"
#include "model/bank.h"
#include "model/line_types.h"
#include "model/tax_sum.h"
#include "tests/support/workbook_builder.h"

namespace {

using namespace ExportTest;
using Database::kExpense;
using Database::kIncome;

// Each line has figures simple enough to work out by hand, and the tests look at the same exported
// sheet from different sides: its cells, its styles, the order of the calls and the computed
// values.
class ExampleSheet : public testing::Test {
 protected:
  ExampleSheet() : pert(TestSupport::NewWorkbook(2010, 3, 12)) {
    pert.AddLine("GST", Database::kTax);
    pert.AddRate(0, "S");
    pert.AddRate(0, "E");
    pert.AddLine("Sales", kIncome);
    pert.AddLine("Rent", kExpense);
    // The two calls differ in the number before the last, which picks the tax rate by position: 0
    // gives Sales "S" and 1 gives Rent "E", as column C shows.
    pert.SetLineProperties(kIncome, 0, "Sales", 0, 0, kIncome);
    pert.SetLineProperties(kExpense, 0, "Rent", 0, 1, kExpense);
    pert.SetTaxExclusive(true);
    for (int m = 0; m < 12; ++m) {
      // Months are indexed by calendar month from January as 0, while the sheet starts in April.
      // E10 therefore shows index 3, 100003 cents or 1000.03, and P10 shows March, index 2, or
      // 1000.02.
      TestSupport::LineOf(pert, 0, kIncome, 0).expected[m] = 100000 + m;  // 1,000.00 + m cents
      TestSupport::LineOf(pert, 0, kExpense, 0).expected[m] = 40000;
      year().TaxLine(0)->expectedTaxOnSales[m] = 15000;
      year().TaxLine(0)->expectedPayments[m] = 2500;
      year().Bank()->expectedOpening[m] = 500000;
      year().Bank()->odLimit[m] = 100000;
    }
  }
  Database::CYear& year() { return TestSupport::YearOf(pert, 0); }
  // Taken from the model, so the expected labels follow whatever name the bank has.
  std::string bankName() { return year().Bank()->GetName(); }

  Database::CPERT pert;
};

TEST_F(ExampleSheet, LabelsFormulasAndFiguresSitWhereTheLayoutPutsThem) {
  const auto run = RunExport(pert);
  // The streamed front() is evaluated only when the assertion fails, so it never touches an empty
  // list.
  ASSERT_TRUE(run->reporter.errors.empty()) << run->reporter.errors.front();
  ASSERT_EQ(run->book->sheets().size(), 1u);
  const auto& sheet = run->Sheet();
  EXPECT_EQ(sheet.name(), "2010;Scenario 1;Company 1");

  const std::vector<std::pair<int, std::string>> labels = {
      {9, "INCOME"},          {10, "Sales"},        {11, "Total Income"},   {13, "EXPENSES"},
      {14, "Rent"},           {15, "Total Expenses"}, {17, "NET SURPLUS BEFORE INTEREST"},
      {19, "INTEREST"},       {20, "O/D Interest " + bankName()}, {21, "Total Interest"},
      {23, "NET SURPLUS"},    {25, "GST"},          {26, "on Sales"},       {27, "on Expenses"},
      {28, "Payments"},       {29, "Refunds"},      {30, "Adjustments"},    {31, "Total GST"},
      {33, "NET CASH MOVEMENT"}, {35, bankName()},  {36, "Opening Balance"}, {37, "Net Movement"},
      {38, "Adjustments"},    {39, "Closing Balance"}, {41, "O/D Limit"}};
  // Walks past the last label in row 41 and compares unlisted rows with an empty string, so a
  // stray label or a missing spacer row fails too.
  for (int row = 8; row <= 44; ++row) {
    std::string expected;
    for (const auto& [at, label] : labels)
      if (at == row) expected = label;
    EXPECT_EQ(At(sheet, "A" + std::to_string(row)), expected) << "row " << row;
  }
  EXPECT_EQ(At(sheet, "C10"), "S");
  EXPECT_EQ(At(sheet, "C14"), "E");
  EXPECT_EQ(At(sheet, "C7"), "GST");
  EXPECT_EQ(At(sheet, "A7"), "Description");

  // Line rows: figures in E:P, the Total in R and the share of "Total Income" in S.
  EXPECT_EQ(At(sheet, "E10"), "1000.03");  // April, calendar month 3
  EXPECT_EQ(At(sheet, "P10"), "1000.02");  // March, calendar month 2
  // From R, 13 columns back is E and 2 back is P, so the Total covers the twelve months and leaves
  // out the spacer Q.
  EXPECT_EQ(At(sheet, "R10"), "=sum(R[0]C[-13]:R[0]C[-2])");
  EXPECT_EQ(At(sheet, "S10"), "=R[0]C[-1]/R11C[-1]*100");
  EXPECT_EQ(At(sheet, "S14"), "=R[0]C[-1]/R11C[-1]*100");
  EXPECT_EQ(At(sheet, "E27"), "0");
  // Payments are stored as a positive 2500 cents but written negative, so that the plain sum in
  // row 31 subtracts them.
  EXPECT_EQ(At(sheet, "E28"), "-25");

  // Totals and summaries across E to S, the inner spacer Q emptied.
  const std::vector<std::pair<int, std::string>> formulas = {
      {11, "=sum(R[-2]C[0]:R[-1]C[0])"}, {15, "=sum(R[-2]C[0]:R[-1]C[0])"}, {17, "=+R[-6]C[0]-R[-2]C[0]"},
      {21, "=sum(R[-2]C[0]:R[-1]C[0])"}, {23, "=+R[-6]C[0]-R[-2]C[0]"},   {31, "=sum(R[-5]C[0]:R[-1]C[0])"},
      {33, "=+R[-10]C[0]+R[-2]C[0]"}};
  // The references are relative, so one text serves every column. Row 17 is row 11 less row 15,
  // row 23 is row 17 less row 21, and row 33 is row 23 plus row 31.
  for (const auto& [row, formula] : formulas) {
    for (const char* column : {"E", "J", "P", "R", "S"}) EXPECT_EQ(At(sheet, column + std::to_string(row)), formula) << column << row;
    EXPECT_EQ(At(sheet, "Q" + std::to_string(row)), "") << row;
    EXPECT_TRUE(StyleAt(sheet, "E" + std::to_string(row)).topBorder) << row;
  }

  // The bank block: balances take the first month, no "%" anywhere, no border on the movement.
  EXPECT_EQ(At(sheet, "R36"), "=R[0]C[-13]");
  EXPECT_EQ(At(sheet, "S36"), "");
  EXPECT_EQ(At(sheet, "E37"), "=+R[-4]C[0]");
  EXPECT_EQ(At(sheet, "R37"), "=+R[-4]C[0]");
  EXPECT_EQ(At(sheet, "S37"), "");
  EXPECT_FALSE(StyleAt(sheet, "E37").topBorder);
  EXPECT_EQ(At(sheet, "R38"), "=sum(R[0]C[-13]:R[0]C[-2])");
  // Sums rows 35 to 38; row 35 holds only the bank's name, so the opening balance, movement and
  // adjustments make up the result.
  EXPECT_EQ(At(sheet, "E39"), "=sum(R[-4]C[0]:R[-1]C[0])");
  EXPECT_EQ(At(sheet, "R39"), "=R[0]C[-2]");  // the closing balance at the year's end
  EXPECT_EQ(At(sheet, "S39"), "");
  EXPECT_EQ(At(sheet, "E41"), "1000");
  // A limit is not additive, so the Total column repeats April's figure.
  EXPECT_EQ(At(sheet, "R41"), "=R[0]C[-13]");

  // Heading rows, the year over the figures, panes and narrow spacers.
  EXPECT_EQ(At(sheet, "E7"), "Apr");
  EXPECT_EQ(At(sheet, "P7"), "Mar");
  EXPECT_EQ(At(sheet, "R7"), "Total");
  EXPECT_EQ(At(sheet, "S7"), "%");
  EXPECT_EQ(At(sheet, "E6"), "2010");
  ASSERT_EQ(sheet.merges().size(), 1u);
  EXPECT_EQ(Automation::AreaName(sheet.merges()[0]), "E6:S6");
  // Counted from zero: the seven rows above row 8 and the columns A to D stay in view, matching
  // the selection of E8 before the freeze.
  EXPECT_EQ(sheet.frozenAt(), std::make_pair(7, 4));
  for (int column : {1, 3, 16, 19}) EXPECT_EQ(sheet.ColumnWidth(column), 1.0) << column;
  EXPECT_GT(sheet.ColumnWidth(0).value_or(0), 20.0);
  EXPECT_EQ(StyleAt(sheet, "E10").numberFormat, "_-* #,##0.00_-;* (#,##0.00);_-* \"-\"??_-;_-@_-");
  EXPECT_EQ(StyleAt(sheet, "S31").numberFormat, StyleAt(sheet, "E10").numberFormat);
  // Keeps the year as 2010, where the figures' format would add a separator and decimals.
  EXPECT_EQ(StyleAt(sheet, "E6").numberFormat, "0");
}

TEST_F(ExampleSheet, HeaderBlockAndStyles) {
  // With -1 as the time, the "Last Modified: " label is written with no date after it.
  const auto run = RunExport(pert, -1);
  const auto& sheet = run->Sheet();
  EXPECT_EQ(At(sheet, "A1"), "Scenario 1 (WT = 1)");
  EXPECT_EQ(At(sheet, "A2"), "Company 1");
  EXPECT_EQ(At(sheet, "A3"), "Cashflow Forecast");
  EXPECT_EQ(At(sheet, "A4"), "Figures are GST Exclusive");
  EXPECT_EQ(At(sheet, "A5"), "Last Modified: ");

  const Automation::CellStyle title = StyleAt(sheet, "A3");
  EXPECT_EQ(title.size, 14);
  EXPECT_EQ(title.color, 16737380);
  EXPECT_EQ(title.bold, true);
  for (const char* highlighted : {"A1", "A2", "A4", "A5", "A17", "A23", "A33", "E6"}) {
    EXPECT_EQ(StyleAt(sheet, highlighted).bold, true) << highlighted;
    EXPECT_EQ(StyleAt(sheet, highlighted).color, 16737380) << highlighted;
  }
  for (const char* bold : {"A9", "A11", "A25", "A31", "A35", "A39"}) {
    EXPECT_EQ(StyleAt(sheet, bold).bold, true) << bold;
    EXPECT_FALSE(StyleAt(sheet, bold).color.has_value()) << bold;
  }
  EXPECT_FALSE(StyleAt(sheet, "A10").bold.value_or(false));
  EXPECT_EQ(StyleAt(sheet, "A7").color, 200);
  // An unset optional does not equal false, so bold must have been switched off explicitly here,
  // whereas A10 above may simply leave it unset.
  EXPECT_EQ(StyleAt(sheet, "A7").bold, false);
  EXPECT_EQ(StyleAt(sheet, "C10").alignment, Automation::xlCenter);
  EXPECT_EQ(StyleAt(sheet, "E7").alignment, Automation::xlCenter);
}

TEST_F(ExampleSheet, CallsComeInTheWorkersOrder) {
  const auto run = RunExport(pert);
  const std::vector<std::string> opening = {
      "Visible = false", "Workbooks.Add", "ReferenceStyle = -4150", "Sheets.Count", "Sheets.Item(3)",
      "Sheet3.Delete", "Sheets.Item(2)", "Sheet2.Delete", "Sheets.Count", "Sheets.Item(1)", "Sheet1.Select",
      "Sheets.Add", "Sheets.Item(1)", "Sheet4.Name = \"2010;Scenario 1;Company 1\""};
  // Guards the iterator arithmetic below, for the shorter closing list as well.
  ASSERT_GE(run->calls.size(), opening.size());
  EXPECT_EQ(std::vector<std::string>(run->calls.begin(), run->calls.begin() + opening.size()), opening);
  // The last blank sheet goes only once the export's own sheet exists, since a workbook must keep
  // at least one. The new sheet was added before it, which is why it is now item 2.
  const std::vector<std::string> closing = {"Sheets.Count",       "Sheets.Item(2)", "Sheet1.Delete",
                                            "ReferenceStyle = 1", "Visible = true", "UserControl = true"};
  EXPECT_EQ(std::vector<std::string>(run->calls.end() - closing.size(), run->calls.end()), closing);

  // Figures go in one assignment per block; the income block is written when its total is reached.
  const auto at = [&](const std::string& call) { return std::find(run->calls.begin(), run->calls.end(), call) - run->calls.begin(); };
  const auto block = at("2010;Scenario 1;Company 1!E10:P10.Value = {1000.03,1000.04,1000.05,1000.06,1000.07,1000.08,1000.09,1000.1,1000.11,1000,1000.01,1000.02}");
  // A call that is not in the log gets the log's length as its position, so this proves the block
  // was written before its position is compared.
  EXPECT_LT(block, static_cast<long>(run->calls.size()));
  EXPECT_LT(at("2010;Scenario 1;Company 1!E8:E8.Select"), at("ActiveWindow.FreezePanes = true"));
  EXPECT_LT(block, at("2010;Scenario 1;Company 1!E11:S11.Value = \"=sum(R[-2]C[0]:R[-1]C[0])\""));
  EXPECT_EQ(run->reporter.range, 4);
  // The steps taken equal the range announced, so the progress ends exactly at its upper limit.
  EXPECT_EQ(run->reporter.position, 4);
}

TEST_F(ExampleSheet, ComputedTotalsAreTheStatementsArithmetic) {
  const auto run = RunExport(pert);
  const auto& sheet = run->Sheet();
  // Row 11 (0-based 10): "Total Income" in April and in the Total column.
  EXPECT_EQ(CentsAt(sheet, 10, 4), 100003);  // April is calendar month 3
  EXPECT_EQ(CentsAt(sheet, 10, 17), 12 * 100000 + 0 + 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 11);
  EXPECT_EQ(CentsAt(sheet, 16, 4), 100003 - 40000);               // NET SURPLUS BEFORE INTEREST
  EXPECT_EQ(CentsAt(sheet, 30, 4), 15000 - 2500);                 // Total GST
  EXPECT_EQ(CentsAt(sheet, 32, 4), 100003 - 40000 + 15000 - 2500);  // NET CASH MOVEMENT
  // The opening 500000 plus April's net movement of 72503 gives 572503 cents; interest adds
  // nothing here.
  EXPECT_EQ(CentsAt(sheet, 38, 4), 500000 + 100003 - 40000 + 12500);  // Closing Balance
  // The percentage is also scaled by 100 and rounded: 4800 / 12000.66 is about 39.9978 %, which
  // compares as 4000.
  EXPECT_EQ(CentsAt(sheet, 13, 18), std::llround(4800.0 / 12000.66 * 100 * 100));  // Rent's "%"
}

}  // namespace
