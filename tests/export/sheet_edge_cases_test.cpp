// Sheets whose shape changes with the workbook: no tax type, tax inclusive, hidden lines, short years,
// balance blocks, names, and the combined entries of several scenarios and companies.
#include <gtest/gtest.h>

#include "export/sheet_writer.h"
#include "export_fixture.h"
#include "model/bank.h"
#include "model/line_types.h"
#include "model/loan.h"
#include "tests/support/workbook_builder.h"

namespace {

using namespace ExportTest;
using namespace Database;

// The 1-based row whose label in column A is `label` (the nth such), 0 when none.
int RowOf(const Automation::MemorySheet& sheet, const std::string& label, int nth = 0) {
  // LastRow is a zero-based index, so the 1-based rows run to LastRow() + 1. The label test comes
  // first in the condition, so nth counts down only on a match: with nth = 1 the first match
  // lowers it to 0 and the second is returned.
  for (int row = 1; row <= sheet.LastRow() + 1; ++row)
    if (At(sheet, "A" + std::to_string(row)) == label && nth-- == 0) return row;
  // No A1 row has the number 0, so callers can compare the result with 0 to assert that a label is
  // absent.
  return 0;
}

// This overload must stay below RowOf. Once it is declared in this namespace it hides the
// two-argument At that the using-directive brings in, so RowOf's unqualified call would no longer
// compile, and the call here has to name ExportTest.
std::string At(const Automation::MemorySheet& sheet, const std::string& column, int row) {
  return ExportTest::At(sheet, column + std::to_string(row));
}

// The 31 characters are Excel's own limit on a sheet name. Year, scenario and company are joined
// with semicolons, and the cut falls on the joined text, so the company loses its characters
// first.
TEST(SheetName, RemovesForbiddenCharactersAndCutsTo31) {
  struct Case {
    const char* scenario;
    const char* company;
    const char* name;
  };
  // In the fourth case "2010;" takes 5 characters and the scenario 25, so the second semicolon is
  // the 31st and nothing of the company is left. The fifth is 30 characters but 33 bytes, so a cut
  // by bytes would shorten it. In the last, "2010;Ab;" takes 8 and leaves room for 23 two-byte
  // characters.
  const Case cases[] = {
      {"Scenario 1", "Company 1", "2010;Scenario 1;Company 1"},
      {"Main/Plan", "A[1]", "2010;MainPlan;A1"},
      {"a\\b?c*d", "e", "2010;abcd;e"},
      {"A very long scenario name", "and a company", "2010;A very long scenario name;"},
      // Characters, not bytes: "Caf\xC3\xA9" is four.
      {"Scenario", "Caf\xC3\xA9 \xC3\xA9t\xC3\xA9 company", "2010;Scenario;Caf\xC3\xA9 \xC3\xA9t\xC3\xA9 company"},
      {"Ab", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "2010;Ab;\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
  };
  for (const Case& c : cases) EXPECT_EQ(Export::SheetName(2010, c.scenario, c.company), c.name) << c.company;
}

// The first argument puts negatives in brackets instead of after a minus sign, the second adds two
// decimals. Only the positive and negative sections of the format change; the zero and text
// sections are the same in all four.
TEST(NumberFormat, FollowsBracketsAndCents) {
  EXPECT_EQ(Export::FiguresNumberFormat(true, true), "_-* #,##0.00_-;* (#,##0.00);_-* \"-\"??_-;_-@_-");
  EXPECT_EQ(Export::FiguresNumberFormat(true, false), "_-* #,##0_-;* (#,##0);_-* \"-\"??_-;_-@_-");
  EXPECT_EQ(Export::FiguresNumberFormat(false, true), "_-* #,##0.00_-;-* #,##0.00_-;_-* \"-\"??_-;_-@_-");
  EXPECT_EQ(Export::FiguresNumberFormat(false, false), "_-* #,##0_-;-* #,##0_-;_-* \"-\"??_-;_-@_-");
}

TEST(EdgeSheets, WithoutTaxTypeTheFiguresStartInColumnCAndTheBankFollowsNetSurplus) {
  CPERT pert = TestSupport::NewWorkbook(2010, 3, 12);
  pert.AddLine("Sales", kIncome);
  const auto run = RunExport(pert, -1);
  const auto& sheet = run->Sheet();
  // With no tax type there is no "Figures are ..." line, so the modification line moves up to row
  // 4. The time -1 leaves nothing after its label.
  EXPECT_EQ(At(sheet, "A", 4), "Last Modified: ");
  EXPECT_EQ(At(sheet, "A", 5), "");
  EXPECT_EQ(At(sheet, "C", 7), "Apr");
  // The pair is zero-based and names the first cell that scrolls: row index 7 is row 8 and column
  // index 2 is C, the first month.
  EXPECT_EQ(sheet.frozenAt(), std::make_pair(7, 2));
  EXPECT_EQ(RowOf(sheet, "NET CASH MOVEMENT"), 0);
  const int surplus = RowOf(sheet, "NET SURPLUS");
  const int movement = RowOf(sheet, "Net Movement");
  ASSERT_GT(surplus, 0);
  // The offset is the target row less the formula's own row, so it is negative for a row further
  // up. With no tax there is no net cash movement, and the bank reads the surplus directly.
  EXPECT_EQ(At(sheet, "C", movement), "=+R[" + std::to_string(surplus - movement) + "]C[0]");
}

TEST(EdgeSheets, TaxInclusiveTotalsOnlyTheSettlements) {
  CPERT pert = TestSupport::NewWorkbook();
  pert.AddLine("GST", kTax);
  pert.SetTaxExclusive(false);
  const auto run = RunExport(pert);
  const auto& sheet = run->Sheet();
  EXPECT_EQ(At(sheet, "A", 4), "Figures are GST Inclusive");
  const int total = RowOf(sheet, "Total GST");
  EXPECT_EQ(At(sheet, "A", total - 5), "on Sales");
  // The sum takes only the three rows right above the total. "on Sales", five rows above, is shown
  // but left out, since inclusive figures already contain that tax. One tax type fills column C
  // and D is a spacer, so the months start in E.
  EXPECT_EQ(At(sheet, "E", total), "=sum(R[-3]C[0]:R[-1]C[0])");
}

TEST(EdgeSheets, TwoTaxTypesGetACombinedHeadingAndTotal) {
  CPERT pert = TestSupport::NewWorkbook();
  pert.AddLine("GST", kTax);
  pert.AddLine("PST", kTax);
  const auto run = RunExport(pert);
  const auto& sheet = run->Sheet();
  EXPECT_EQ(At(sheet, "A", 4), "Figures are GST/PST Exclusive");
  EXPECT_EQ(At(sheet, "C", 7), "GST");
  EXPECT_EQ(At(sheet, "D", 7), "PST");
  // Each tax type takes one column from C on, then comes a spacer: GST in C, PST in D, the spacer
  // in E and April in F.
  EXPECT_EQ(At(sheet, "F", 7), "Apr");
  const int heading = RowOf(sheet, "GST/PST");
  ASSERT_GT(heading, 0);
  EXPECT_EQ(At(sheet, "A", heading + 1), "GST");
  const int combined = RowOf(sheet, "Total GST/PST");
  // Each tax block is seven rows, from its name to its total, with a blank row after it. Counting
  // from the heading, GST runs from +1 to +7 and PST from +9 to +15, which puts the combined total
  // at +17.
  EXPECT_EQ(combined, heading + 17);
  // From +17, ten rows up is the GST total at +7 and two rows up is the PST total at +15.
  EXPECT_EQ(At(sheet, "F", combined), "=+R[-10]C[0]+R[-2]C[0]");
  const int cash = RowOf(sheet, "NET CASH MOVEMENT");
  EXPECT_EQ(cash, combined + 2);
  EXPECT_EQ(At(sheet, "F", cash), "=+R[" + std::to_string(RowOf(sheet, "NET SURPLUS") - cash) + "]C[0]+R[-2]C[0]");
}

TEST(EdgeSheets, HiddenLinesTakeNoRowAndAnAllHiddenSectionTotalsZero) {
  CPERT pert = TestSupport::NewWorkbook();
  pert.AddLine("GST", kTax);
  pert.AddLine("Hidden sales", kIncome);
  pert.AddLine("Sales", kIncome);
  pert.AddLine("Wages", kDirectCost);
  TestSupport::LineOf(pert, 0, kIncome, 0).SetHidden(true);
  TestSupport::LineOf(pert, 0, kDirectCost, 0).SetHidden(true);
  const auto run = RunExport(pert);
  const auto& sheet = run->Sheet();
  EXPECT_EQ(RowOf(sheet, "Hidden sales"), 0);
  EXPECT_EQ(RowOf(sheet, "Sales"), 10);
  EXPECT_EQ(RowOf(sheet, "Total Income"), 11);
  // The twelve months fill E to P, Q is a spacer, R holds the total and S the percentage. The row
  // in R11 is absolute, so every income line would divide by the same Total Income row; a hidden
  // line above moves that row, and the formula has to follow.
  EXPECT_EQ(At(sheet, "S", 10), "=R[0]C[-1]/R11C[-1]*100");
  EXPECT_EQ(RowOf(sheet, "DIRECT COSTS"), 13);
  EXPECT_EQ(RowOf(sheet, "Total Direct Costs"), 14);
  // With no visible line the range shrinks to the heading row just above, which holds no figures,
  // so the sum is zero and the formula remains valid.
  EXPECT_EQ(At(sheet, "E", 14), "=sum(R[-1]C[0]:R[-1]C[0])");
  EXPECT_EQ(RowOf(sheet, "GROSS SURPLUS"), 16);
  // Row 16 less 5 is Total Income in row 11, and less 2 is Total Direct Costs in row 14.
  EXPECT_EQ(At(sheet, "E", 16), "=+R[-5]C[0]-R[-2]C[0]");
}

// The start month is counted from zero, so 6 is July. Everything right of the months shifts with
// their number: six months fill C to H, then come the spacer I, the total J and the percentage K.
TEST(EdgeSheets, ASixMonthJulyYearHasSixMonthColumns) {
  CPERT pert = TestSupport::NewWorkbook(2010, 6, 6);
  pert.AddLine("Sales", kIncome);
  const auto run = RunExport(pert);
  const auto& sheet = run->Sheet();
  EXPECT_EQ(At(sheet, "C", 7), "Jul");
  EXPECT_EQ(At(sheet, "H", 7), "Dec");
  EXPECT_EQ(At(sheet, "J", 7), "Total");
  EXPECT_EQ(At(sheet, "K", 7), "%");
  // J is the tenth column, so C[-7] is column C and C[-2] is H: the sum stops before the spacer.
  EXPECT_EQ(At(sheet, "J", 10), "=sum(R[0]C[-7]:R[0]C[-2])");
  // A balance is not summed over the year. The Total column repeats the opening balance of the
  // first month, seven columns to the left.
  EXPECT_EQ(At(sheet, "J", RowOf(sheet, "Opening Balance")), "=R[0]C[-7]");
  EXPECT_EQ(Automation::AreaName(sheet.merges().at(0)), "C6:K6");
  EXPECT_EQ(sheet.ColumnWidth(8), 1.0);   // the inner spacer I
  EXPECT_EQ(sheet.ColumnWidth(11), 1.0);  // L after the figures
}

TEST(EdgeSheets, BalanceBlocksAndTheirTotals) {
  CPERT pert = TestSupport::NewWorkbook();
  pert.percentageColumn = 0;
  pert.AddLine("Term deposit", kInvestment);
  pert.AddLine("Hidden deposit", kInvestment);
  pert.AddLine("Mortgage", kLoan);
  TestSupport::YearOf(pert, 0).GetLine(kInvestment, 1).SetHidden(true);
  const auto run = RunExport(pert);
  const auto& sheet = run->Sheet();
  EXPECT_GT(RowOf(sheet, "Withdrawals Term deposit"), 0);
  EXPECT_GT(RowOf(sheet, "Deposits Term deposit"), 0);
  EXPECT_GT(RowOf(sheet, "Interest Mortgage"), 0);
  EXPECT_GT(RowOf(sheet, "Advance Mortgage"), 0);
  EXPECT_GT(RowOf(sheet, "Principal Mortgage"), 0);
  EXPECT_EQ(RowOf(sheet, "Withdrawals Hidden deposit"), 0);
  // An earlier row already carries the bare label "Term deposit", so the block is the second
  // match. The mortgage's other rows have a prefix, so its block is the first match below.
  const int block = RowOf(sheet, "Term deposit", 1);  // the block's name row under INVESTMENTS
  ASSERT_GT(block, 0);
  EXPECT_EQ(At(sheet, "A", block - 1), "INVESTMENTS");
  EXPECT_EQ(At(sheet, "A", block + 2), "Deposits");
  EXPECT_EQ(At(sheet, "A", block + 4), "Withdrawals");
  // The closing row is six below the name row and adds everything from the name row down to the
  // row above itself.
  EXPECT_EQ(At(sheet, "C", block + 6), "=sum(R[-6]C[0]:R[-1]C[0])");
  EXPECT_EQ(At(sheet, "P", block + 1), "=R[0]C[-13]");
  EXPECT_EQ(At(sheet, "A", block + 8), "Total Investments");
  // The total adds one term for each visible block, here the closing row two above. The hidden
  // deposit adds neither a block nor a term.
  EXPECT_EQ(At(sheet, "C", block + 8), "=+R[-2]C[0]");
  const int loan = RowOf(sheet, "Mortgage", 0);
  EXPECT_EQ(At(sheet, "A", loan + 2), "Advances");
  EXPECT_EQ(At(sheet, "A", loan + 4), "Payments");
  EXPECT_EQ(At(sheet, "Q", block + 8), "");  // no "%" column at all
}

// A section total is built from its blocks' closing rows. With every line hidden there is no term
// to add, so the formula must be a literal zero, and the total follows the heading directly.
TEST(EdgeSheets, AnInvestmentSectionOfHiddenLinesTotalsZero) {
  CPERT pert = TestSupport::NewWorkbook();
  pert.AddLine("Term deposit", kInvestment);
  TestSupport::YearOf(pert, 0).GetLine(kInvestment, 0).SetHidden(true);
  const auto run = RunExport(pert);
  const auto& sheet = run->Sheet();
  const int heading = RowOf(sheet, "INVESTMENTS");
  ASSERT_GT(heading, 0);
  EXPECT_EQ(At(sheet, "A", heading + 1), "Total Investments");
  EXPECT_EQ(At(sheet, "C", heading + 1), "=0");
}

TEST(EdgeSheets, NoInvestmentsNoLoansNoSection) {
  const auto run = RunExport(TestSupport::NewWorkbook());
  EXPECT_EQ(RowOf(run->Sheet(), "INVESTMENTS"), 0);
  EXPECT_EQ(RowOf(run->Sheet(), "LOANS"), 0);
  EXPECT_EQ(At(run->Sheet(), "A", RowOf(run->Sheet(), "O/D Limit") + 1), "");
}

TEST(EdgeSheets, LastModifiedShowsTheLocalTime) {
  const auto run = RunExport(TestSupport::NewWorkbook(), 1262304000);  // 2010-01-01 00:00 UTC
  EXPECT_EQ(At(run->Sheet(), "A", 4).rfind("Last Modified: ", 0), 0u);
  // The printed time depends on the machine's time zone, so the test checks only that something
  // follows the label.
  EXPECT_GT(At(run->Sheet(), "A", 4).size(), std::string("Last Modified: ").size());
}

TEST(ExportRun, CombinedEntriesComeFirstInScenarioCompanyYearOrder) {
  CPERT pert = TestSupport::NewWorkbook(2010, 3, 12, 2, 3);
  pert.AddYear(2011, 3, 12, Database::kCopyNoFigures);
  pert.Recalculate();
  const auto run = RunExport(pert);
  ASSERT_TRUE(run->reporter.errors.empty()) << run->reporter.errors.front();
  // Two scenarios and the weighted one, times three companies and the consolidated one, times two
  // years: 3 x 4 x 2 = 24. The progress range is three steps longer than the number of sheets.
  ASSERT_EQ(run->book->sheets().size(), 24u);
  EXPECT_EQ(run->reporter.range, 27);
  EXPECT_EQ(run->reporter.position, 27);
  const std::string weighted = pert.GetView(0).GetScenario(-1).GetName();
  const std::string consolidated = pert.GetView(0).GetScenario(-1).GetCompany(-1).GetName();
  EXPECT_EQ(run->Sheet(0).name(), Export::SheetName(2010, weighted, consolidated));
  EXPECT_EQ(run->Sheet(1).name(), Export::SheetName(2011, weighted, consolidated));
  EXPECT_EQ(run->Sheet(2).name(), Export::SheetName(2010, weighted, "Company 1"));
  // The year varies fastest, then the company, then the scenario, so one scenario takes 4 x 2 = 8
  // sheets and index 8 is the first sheet of the second scenario entry.
  EXPECT_EQ(run->Sheet(8).name(), Export::SheetName(2010, "Scenario 1", consolidated));
  EXPECT_EQ(run->Sheet(23).name(), "2011;Scenario 2;Company 3");
  // A combined sheet has no tax-rate columns.
  EXPECT_EQ(run->Sheet(0).frozenAt(), std::make_pair(7, 2));
}

TEST(ExportRun, AWorkbookWithoutYearsLeavesOneEmptySheet) {
  CPERT pert = TestSupport::NewWorkbook();
  pert.RemoveYear(0);
  const auto run = RunExport(pert);
  EXPECT_TRUE(run->reporter.errors.empty());
  // Excel does not allow a workbook without sheets, so one remains even though there is nothing to
  // export. The range is then just the three extra steps.
  EXPECT_EQ(run->book->sheets().size(), 1u);
  EXPECT_TRUE(run->book->visible());
  EXPECT_EQ(run->reporter.range, 3);
}

TEST(ExportRun, FailuresShowTheirMessageAndStopOrGoOn) {
  struct Case {
    const char* failingCall;
    const char* message;
    bool finished;  // the application was made visible
  };
  // Each failingCall is part of the text of the call that is made to fail, and the empty one makes
  // none fail. The addresses assume one tax type and one income line: months in E to P, percentage
  // in S, Sales in row 10 and its total in row 11. A change of layout has to be repeated here.
  const Case cases[] = {
      {"", nullptr, true},
      {"Workbooks.Add", "Error Creating Workbook.", false},
      {"Sheet3.Delete", "Unable to remove default worksheet.", true},
      {"Sheets.Add", "Could not add sheet.", false},
      {".Name = ", "Error Loading Data.", false},
      {"!7:7.Font.Color", "Could not load headings.", false},
      {"!E10:P10.Value", "Could not set data.", true},
      {"!E11:S11.Value", "Could not set formula.", true},
      {"NumberFormat = \"_-*", "Could not format cell.", true},
      {"ColumnWidth", "Could not format column.", true},
      {"!1:1.Font.Bold", "Could not set text color.", true},
      {"!9:9.Font.Bold", "Could not set bold text.", true},
      {"ActiveWindow.FreezePanes", "Error Loading Data.", false},
      {"E6:S6.MergeCells", "Could not load data.", false},
  };
  CPERT pert = TestSupport::NewWorkbook();
  pert.AddLine("GST", kTax);
  pert.AddLine("Sales", kIncome);
  for (const Case& c : cases) {
    const auto run = RunExport(pert, -1, c.failingCall);
    if (c.message) {
      ASSERT_FALSE(run->reporter.errors.empty()) << c.failingCall;
      // Only the first message is compared, because an export that goes on after a failure may
      // report more.
      EXPECT_EQ(run->reporter.errors.front(), c.message) << c.failingCall;
    } else {
      EXPECT_TRUE(run->reporter.errors.empty()) << run->reporter.errors.front();
    }
    EXPECT_EQ(run->book->visible(), c.finished) << c.failingCall;
    // The user gets control in every case, even when the export stops before the application is
    // made visible.
    EXPECT_TRUE(run->book->userControl()) << c.failingCall;
  }
}

// The start can fail in two ways, each with its own message: the factory returns null, or it
// throws. The exception must not leave the thread function, which returns null both times.
TEST(ExportRun, WithoutTheApplicationTheUserIsTold) {
  RecordingReporter reporter;
  Database::CPERT pert = TestSupport::NewWorkbook();
  Database::CExcelThreadData data;
  data.dialog = &reporter;
  data.workbook = &pert;
  EXPECT_EQ(Export::ExcelExportThread(data, [] { return nullptr; }), nullptr);
  EXPECT_EQ(reporter.errors, std::vector<std::string>{"Couldn't Open Excel"});
  reporter.errors.clear();
  // The return type has to be spelled out: a lambda that only throws would be deduced to return
  // void.
  EXPECT_EQ(Export::ExcelExportThread(data,
                                      []() -> std::unique_ptr<Automation::Application> {
                                        throw Automation::AutomationError("no");
                                      }),
            nullptr);
  EXPECT_EQ(reporter.errors, std::vector<std::string>{"Could not start Excel."});
}

// The file opens on the first year's sheet of the copy the window shows (on the first real copy it
// opens where the export always left it, as the example sheet's calls show).
TEST(EdgeSheets, TheFileOpensOnTheSheetOfTheCopyShown) {
  Database::CPERT pert = TestSupport::CopiesWorkbook();
  pert.AddYear(2011, 3, 12, Database::kCopyExpected);
  pert.Recalculate();
  const auto ActiveName = [&](Database::CopyAddress shown) {
    const auto run = RunExport(pert, -1, {}, shown);
    EXPECT_TRUE(run->reporter.errors.empty());
    return run->book->sheets()[run->book->activeSheet()]->name();
  };
  // The address is view, scenario, company, and -1 stands for the combined entry. Both years have
  // a sheet for this copy, and the 2010 one must be active.
  EXPECT_EQ(ActiveName({0, 1, 1}), "2010;Worst case;Cafe 2");
  EXPECT_EQ(ActiveName({0, -1, -1}), "2010;Consolidated;Consolidated");
}

}  // namespace
