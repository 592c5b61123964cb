// Tax Setup and Display Options driven through the frame's actions and their dialogs, and a whole
// session of tax, year and display edits whose saved file reports the statement the window shows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <sstream>

#include "app/undo_history.h"
#include "dialogs/tax_rate_dlg.h"
#include "model/item.h"
#include "model/line_types.h"
#include "tests/app/editing_commands_fixture.h"
#include "tests/support/workbook_builder.h"
#include "tools/report/commands.h"
#include "view/layout/statement_builder.h"
#include "view/layout/statement_report.h"

namespace {

using Platform::PromptAnswer;
using namespace TestSupport;

constexpr int kBlankRegion = 9;

// The Tax Rate dialog: a code and its dated rows ("month year rate"), then OK.
EditingCommandsTest::Script Rate(const char* code, std::vector<std::tuple<int, int, const char*>> rows) {
  // Captured by copy, because the script runs when the dialog opens, after Rate has returned and
  // its rows vector is gone.
  return [=](QDialog& dialog) {
    Type(dialog, "codeEdit", code);
    // The month is a list position counted from 0, so 9 picks October. The add button takes in the
    // three fields before the next row overwrites them.
    for (const auto& [month, year, percent] : rows) {
      Choose(dialog, "fromMonthList", month);
      Type(dialog, "fromYearEdit", QString::number(year));
      Type(dialog, "rateEdit", percent);
      Click(dialog, "addRowButton");
    }
    Click(dialog, "okButton");
  };
}

// The Display Options dialog: each switch as given, then OK.
EditingCommandsTest::Script Display(bool brackets, bool cents, bool percentage, bool exclusive) {
  // setChecked gives each box a fixed state whatever the dialog opened with, where a click would
  // only flip it.
  return [=](QDialog& dialog) {
    Control<QCheckBox>(dialog, "bracketsBox")->setChecked(brackets);
    Control<QCheckBox>(dialog, "centsBox")->setChecked(cents);
    Control<QCheckBox>(dialog, "percentageColumnBox")->setChecked(percentage);
    Click(dialog, exclusive ? "exclusiveRadio" : "inclusiveRadio");
    Click(dialog, "okButton");
  };
}

// Every year's statement as text, as the window lays it out from the workbook in memory.
std::string WindowStatements(Database::CPERT& pert) {
  // The engine pass comes first, so that totals and tax rows follow the latest edits before any
  // year is laid out.
  pert.Recalculate();
  std::ostringstream out;
  for (int y = 0; y < pert.YearCount(); ++y) {
    // The separator goes between years only, since the whole text is compared with the report's
    // output.
    if (y > 0) out << '\n';
    Layout::WriteStatementText(out, Layout::BuildStatement(pert, {}, y));
  }
  return out.str();
}

// Runs the report tool in-process on a saved file and returns what it printed. A failed run shows
// the tool's own error text; the check is an EXPECT because an ASSERT cannot be used in a function
// that returns a value.
std::string ReportedStatements(const QString& path) {
  std::ostringstream out, err;
  const std::vector<std::string> args = {"statement", path.toStdString(), "--format", "text"};
  EXPECT_EQ(Report::Main(args, out, err), Report::kExitOk) << err.str();
  return out.str();
}

class TaxDisplayCommandsTest : public EditingCommandsTest {
 protected:
  // Starts a workbook with one income and one expense line. Sales rises by 12,345 cents a month
  // from 1,000,000 and Rent stays at 1,250,050, so a test can work out any month's typed figure
  // from its index.
  void NewBlankWorkbook() {
    regions = {kBlankRegion};
    ASSERT_TRUE(document->OnNewDocument());
    Pert().AddLine("Sales", Database::kIncome);
    Pert().AddLine("Rent", Database::kExpense);
    Pert().ForEachCompany([](Database::CCompany& company) {
      Database::CYear& year = company.GetYear(0);
      // A cast to a reference throws if the line is of another type, so a wrong line stops the
      // test instead of giving a null pointer.
      auto& sales = dynamic_cast<Item::CItem&>(year.GetLine(Database::kIncome, 0));
      auto& rent = dynamic_cast<Item::CItem&>(year.GetLine(Database::kExpense, 0));
      for (int m = 0; m < 12; ++m) {
        sales.SetMonth(m, 1'000'000 + 12'345 * m, 0, 0, 0);
        rent.SetMonth(m, 1'250'050, 0, 0, 0);
      }
    });
    // Cleared last, so that a later IsModified check tells only of what the test itself does.
    document->SetModifiedFlag(false);
  }
  // GST, two-monthly, with S at 10 % from October 1986 and 15 % from October 2010, and Z at 0 %.
  void SetUpGst() {
    // The Tax Rate dialogs open from inside this script. Each Rate script is therefore put at the
    // front of the queue just before the click that opens its dialog.
    scripts.push_back([this](QDialog& dialog) {
      Click(dialog, "addTaxTypeButton");
      Type(dialog, "nameEdit", "GST");
      // List positions are not the values stored: position 1 here gives a periodLength of 2.
      Choose(dialog, "periodLengthList", 1);
      Choose(dialog, "periodStartList", 1);
      scripts.push_front(Rate("S", {{9, 1986, "10"}, {9, 2010, "15"}}));
      Click(dialog, "addRateButton");
      scripts.push_front(Rate("Z", {{0, 1950, "0"}}));
      Click(dialog, "addRateButton");
      Click(dialog, "saveCloseButton");
    });
    Run(Command::TaxSetup);
  }
};

TEST_F(TaxDisplayCommandsTest, TaxSetupCreatesGstWithItsRatesAndTheStatementShowsIt) {
  NewBlankWorkbook();
  ASSERT_TRUE(Enabled(Command::TaxSetup));
  SetUpGst();
  EXPECT_EQ(dialogTitles, (QStringList{"Tax Setup", "Tax Rate", "Tax Rate"}));
  const Database::CTaxSetup* gst = Pert().GetView(0).GetScenario(0).GetCompany(0).GetTaxType(0);
  ASSERT_NE(gst, nullptr);
  EXPECT_EQ(gst->name, "GST");
  EXPECT_EQ(gst->periodLength, 2);
  EXPECT_EQ(gst->periodStart, 1);
  // The script leaves the payment delay alone, so this is the value a new tax type gets by
  // default.
  EXPECT_EQ(gst->paymentDelay, 1);
  ASSERT_EQ(gst->RateCount(), 2);
  // Months count from 0 and rates are in hundredths of a percent: September 2010 still finds 1000
  // (10 %), and October, month 9, finds 1500.
  EXPECT_EQ(gst->rates[0]->Lookup(2010, 8), 1000);
  EXPECT_EQ(gst->rates[0]->Lookup(2010, 9), 1500);
  EXPECT_TRUE(document->IsModified());

  Pert().SetLineProperties(Database::kIncome, 0, "", 0, 0, Database::kIncome);
  Pert().Recalculate();
  const Layout::StatementPage page = Layout::BuildStatement(Pert(), {}, 0);
  EXPECT_EQ(page.taxName, "GST");
  // Looked up by label, so the test does not depend on how many rows stand above the line.
  const auto sales = std::find_if(page.rows.begin(), page.rows.end(),
                                  [](const Layout::StatementRow& row) { return row.label == "Sales"; });
  ASSERT_NE(sales, page.rows.end());
  EXPECT_EQ(sales->taxCode, "S");
}

TEST_F(TaxDisplayCommandsTest, TaxSetupCancelledLeavesTheDocumentAloneAndTheViewAsksForIt) {
  NewBlankWorkbook();
  // A name is typed before Cancel so that there is an edit to throw away.
  scripts.push_back([](QDialog& dialog) {
    Type(dialog, "nameEdit", "GST");
    Click(dialog, "cancelButton");
  });
  // This goes through the view's callback instead of the frame's action, and checks that the
  // callback is installed before calling it.
  ASSERT_TRUE(commands.setupTax);
  commands.setupTax();
  EXPECT_EQ(dialogTitles, QStringList{"Tax Setup"});
  EXPECT_FALSE(document->IsModified());
}

TEST_F(TaxDisplayCommandsTest, DisplayOptionsSwitchTheStatementAndTheTaxModeAndBack) {
  NewBlankWorkbook();
  SetUpGst();
  Pert().SetLineProperties(Database::kIncome, 0, "", 0, 0, Database::kIncome);
  // The typed figure for month 3: 1,000,000 + 3 × 12,345 = 1,037,035.
  ASSERT_EQ(LineOf(Pert(), 0, Database::kIncome, 0).expected[3], 1'037'035);
  document->SetModifiedFlag(false);

  scripts.push_back([](QDialog& dialog) {
    EXPECT_EQ(Control<QRadioButton>(dialog, "inclusiveRadio")->text(), "GST Inclusive");
    // Display only builds a script, so it is called here on the dialog already open, which it
    // closes with OK.
    Display(false, false, false, false)(dialog);
  });
  Run(Command::DisplayOptions);
  EXPECT_TRUE(document->IsModified());
  Pert().Recalculate();
  Layout::StatementPage page = Layout::BuildStatement(Pert(), {}, 0);
  EXPECT_FALSE(page.style.brackets);
  EXPECT_FALSE(page.style.cents);
  EXPECT_FALSE(page.percentageColumn);
  EXPECT_FALSE(page.taxExclusive);
  // 15 % since October 2010, rounded to the nearest cent.
  EXPECT_EQ(LineOf(Pert(), 0, Database::kIncome, 0).expected[3], 1'192'590);

  // Neither an undo and a redo nor a save and an open between the two switches change a typed figure.
  document->History().Undo();
  // The switch rewrites the line's own figures, so undo has to bring back the typed cents:
  // 1,037,035 × 1.15 = 1,192,590.25, held as 1,192,590.
  EXPECT_EQ(LineOf(Pert(), 0, Database::kIncome, 0).expected[3], 1'037'035);
  document->History().Redo();
  EXPECT_EQ(LineOf(Pert(), 0, Database::kIncome, 0).expected[3], 1'192'590);
  const QString path = TestSupport::ScratchFolder() + "/switched.cfb";
  fileDialogs.answers = {path};
  ASSERT_TRUE(document->DoFileSave());
  // Reopening replaces the workbook with what the file holds, so the switch back starts from the
  // saved inclusive figures. For month 3, 1,192,590 / 1.15 = 1,037,034.78, which rounds to the
  // typed 1,037,035.
  ASSERT_TRUE(document->OnOpenDocument(path, false));
  scripts.push_back(Display(true, true, true, true));
  Run(Command::DisplayOptions);
  page = Layout::BuildStatement(Pert(), {}, 0);
  EXPECT_TRUE(page.style.brackets && page.style.cents && page.percentageColumn && page.taxExclusive);
  for (int m = 0; m < 12; ++m) {
    EXPECT_EQ(LineOf(Pert(), 0, Database::kIncome, 0).expected[m], 1'000'000 + 12'345 * m) << m;
    EXPECT_EQ(LineOf(Pert(), 0, Database::kExpense, 0).expected[m], 1'250'050) << m;
  }

  document->SetModifiedFlag(false);
  scripts.push_back([](QDialog& dialog) {
    // The box was left on by the switch above, so this click turns it off and Cancel has to
    // discard that.
    Click(dialog, "bracketsBox");
    Click(dialog, "cancelButton");
  });
  Run(Command::DisplayOptions);
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(Pert().brackets, 1);
}

// A user's session: GST with two dated rates and a two-monthly period, years added, edited and
// removed, the figures switched to tax inclusive and back, and the display switches turned off and on.
// The saved file reports the statement the window shows.
TEST_F(TaxDisplayCommandsTest, ASessionsSavedFileReportsTheStatementTheWindowShows) {
  NewBlankWorkbook();
  SetUpGst();
  Pert().SetLineProperties(Database::kIncome, 0, "", 0, 0, Database::kIncome);
  Pert().SetLineProperties(Database::kExpense, 0, "", 0, 1, Database::kExpense);
  // Kept to show later that changing the first year's month count leaves its number alone.
  const int firstNumber = YearOf(Pert(), 0).yearNumber;

  scripts.push_back([](QDialog& dialog) {
    Choose(dialog, "copyFromList", 1);
    Click(dialog, "okButton");
  });
  Run(Command::AddYear);
  scripts.push_back([](QDialog& dialog) {
    Choose(dialog, "copyFromList", 1);
    Click(dialog, "okButton");
  });
  Run(Command::AddYear);
  ASSERT_EQ(Pert().YearCount(), 3);
  // Adding a year also shows it. The edit and removal below act on the year shown, so they reach
  // the third year.
  ASSERT_EQ(statementView->YearIndex(), 2);
  scripts.push_back([](QDialog& dialog) {
    Type(dialog, "monthCountEdit", "7");
    Click(dialog, "okButton");
  });
  // The answer is queued before the command runs, because the prompt comes up while Run is still
  // working.
  prompts.Script({PromptAnswer::Yes});
  Run(Command::EditYear);
  EXPECT_EQ(YearOf(Pert(), 2).monthCount, 7);
  prompts.Script({PromptAnswer::Yes});
  Run(Command::RemoveYear);
  ASSERT_EQ(Pert().YearCount(), 2);
  // Goes back to the first year, so that the next edit changes that one.
  ShowYear(0);
  scripts.push_back([](QDialog& dialog) {
    Type(dialog, "monthCountEdit", "9");
    Click(dialog, "okButton");
  });
  prompts.Script({PromptAnswer::Yes});
  Run(Command::EditYear);
  EXPECT_EQ(YearOf(Pert(), 0).yearNumber, firstNumber);
  EXPECT_EQ(YearOf(Pert(), 0).monthCount, 9);

  scripts.push_back(Display(false, true, false, false));
  Run(Command::DisplayOptions);
  scripts.push_back(Display(false, false, true, true));
  Run(Command::DisplayOptions);
  // The session ends with brackets on, cents off, the percentage column on and figures exclusive,
  // a mix the file must carry for the two texts to match.
  scripts.push_back(Display(true, false, true, true));
  Run(Command::DisplayOptions);

  const QString path = Scratch("session.cfb");
  fileDialogs.answers = {path};
  ASSERT_TRUE(document->DoFileSave());
  // Taken after the save, so the recalculation in WindowStatements cannot affect what was written
  // to the file.
  const std::string shown = WindowStatements(Pert());
  // Makes sure the tax is in the text at all, since two statements without it could also be equal.
  EXPECT_NE(shown.find("GST"), std::string::npos);
  EXPECT_EQ(ReportedStatements(path), shown);
}

}  // namespace
