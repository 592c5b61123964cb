// View > Expected, Actual and Variance, Cashflow > Actuals Up To... and File > Import Bank
// Statement..., driven through the frame's actions with their dialogs run by scripts.
#include "app/actuals_commands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "app/undo_history.h"
#include "model/actuals.h"
#include "model/bank_statement_import.h"
#include "model/item.h"
#include "model/workbook_file.h"
#include "tests/app/editing_commands_fixture.h"
#include "tests/support/statement_files.h"
#include "tests/support/workbook_builder.h"

namespace {

using Layout::FigureSet;
using Platform::PromptButtons;
using Platform::PromptIcon;
using Platform::PromptRequest;
using namespace TestSupport;

// Months are indexed from January as 0, whatever month the financial year starts with.
constexpr int kApr = 3, kMay = 4, kJun = 5;

// Gives each test a frame and a view with the actuals commands installed over a small workbook
// with known figures. The dialogs a command opens go to RunScript, so a test fills scripts before
// it runs the command, one entry for each dialog in the order they open.
class ActualsCommandsTest : public EditingCommandsTest {
 protected:
  void SetUp() override {
    EditingCommandsTest::SetUp();
    Install(*frame, *statementView);
    // The year 2010, April 2009 to March 2010, without a tax type: "Sales" and "Rent", and the bank
    // opening at 100.00.
    Database::CPERT pert = NewWorkbook(2010, kApr, 12);
    pert.AddLine("Sales", Database::kIncome);
    pert.AddLine("Rent", Database::kExpense);
    // Amounts are whole cents: 10000 is 100.00. The actual and the expected opening are equal, so
    // differences in later balances come from the lines.
    YearOf(pert, 0).Bank()->actualOpeningBalance = 10000;
    YearOf(pert, 0).Bank()->expectedOpeningBalance = 10000;
    UseWorkbook(std::move(pert));
    // As an opened file: the undo history starts from this workbook.
    emit document->documentChanged({.figures = true, .replaced = true});
    // Cleared last, so that IsModified() in a test tells of the command under test and not of this
    // preparation.
    document->SetModifiedFlag(false);
  }
  // Kept apart from SetUp because a test also installs the commands into a second window on the
  // same document.
  void Install(CVantrellBasFrame& into, CVantrellBasView& view) {
    InstallActualsCommands(into, *document, view, [this](QDialog& dialog) { return RunScript(dialog); });
  }
  // A line of the first year. Positions count within a line type, so Sales is income 0 and Rent is
  // expense 0.
  Item::CItem& Line(int lineType, int position) { return LineOf(Pert(), 0, lineType, position); }
  const Database::CCompany& Company() { return Pert().GetView(0).GetScenario(0).GetCompany(0); }
};

TEST_F(ActualsCommandsTest, TheFigureSetsAreRadioEntriesRememberedForTheUser) {
  EXPECT_EQ(statementView->FigureSet(), FigureSet::kExpected);
  EXPECT_TRUE(frame->Action(Command::ShowExpected)->isChecked());
  Run(Command::ShowVariance);
  EXPECT_EQ(statementView->FigureSet(), FigureSet::kVariance);
  EXPECT_TRUE(frame->Action(Command::ShowVariance)->isChecked());
  EXPECT_FALSE(frame->Action(Command::ShowExpected)->isChecked());
  // The page layout is checked as well as the view's own setting, since a set that was stored but
  // not laid out would leave the old figures on display.
  EXPECT_EQ(statementView->State().layout.page.figures, FigureSet::kVariance);
  EXPECT_EQ(statementView->State().layout.taxModeText, "Variance (actual - expected) figures");
  EXPECT_FALSE(document->IsModified()) << "a way of looking, not a change of the workbook";
  EXPECT_EQ(document->History().Count(), 0);

  // A new window of the same user starts with the set last shown.
  CVantrellBasFrame another(*document, *recent);
  auto* view = new CVantrellBasView;
  view->SetDocument(&document->Workbook(), &document->Settings());
  another.SetView(view);
  Install(another, *view);
  EXPECT_EQ(view->FigureSet(), FigureSet::kVariance);
  EXPECT_TRUE(another.Action(Command::ShowVariance)->isChecked());
  Run(Command::ShowActual);
  // The choice is written to the profile as a word as soon as the command has run, without waiting
  // for a window to close.
  EXPECT_EQ(profile->ReadString(Platform::kSectionSettings, kFigureSetEntry), "actual");
}

// Picks a year and a month in Actuals Up To, or none, and presses OK.
EditingCommandsTest::Script UpTo(std::optional<std::pair<int, int>> yearAndRow) {
  // Captured by value: the script runs later, inside the command, when the argument of UpTo is
  // gone.
  return [=](QDialog& dialog) {
    // Set in both cases, so the result does not depend on how the dialog opened.
    Control<QCheckBox>(dialog, "noneBox")->setChecked(!yearAndRow);
    if (yearAndRow) {
      Choose(dialog, "yearList", yearAndRow->first);
      Choose(dialog, "monthList", yearAndRow->second);
    }
    Click(dialog, "okButton");
  };
}

TEST_F(ActualsCommandsTest, ActualsUpToSetsTheMonthAsAnEditThatCanBeUndone) {
  Line(Database::kIncome, 0).actual[kApr] = 50000;
  // The expected figure differs from the actual one on purpose of the balance check below: an
  // opening taken from it would be 100.00 + 200.00 = 300.00 instead of 600.00.
  Line(Database::kIncome, 0).expected[kApr] = 20000;
  Pert().AddYear(2011, kApr, 12, Database::kCopyExpected);
  emit document->documentChanged({.figures = true});
  // The list's rows count from the first month of the financial year, so row 1 is May, while the
  // model's index for May is 4.
  scripts = {UpTo(std::pair{0, 1})};  // May 2009, in the year 2010
  Run(Command::ActualsUpTo);
  EXPECT_EQ(dialogTitles.back(), "Actuals Up To");
  EXPECT_EQ(Actuals::ActualsUpTo(Company()), (Actuals::YearMonth{0, kMay}));
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(document->History().UndoName(), "Actuals Up To");
  const Layout::StatementPage& page = statementView->State().layout.page;
  EXPECT_TRUE(page.actualMonths[kApr] && page.actualMonths[kMay] && !page.actualMonths[kJun]);
  // The forecast of June starts from May's actual closing balance: 100.00 + 500.00.
  const auto opening = std::find_if(page.rows.begin(), page.rows.end(),
                                    [](const Layout::StatementRow& row) { return row.label == "Opening Balance"; });
  ASSERT_NE(opening, page.rows.end());
  // May has no figures of its own, so April's 600.00 carries through it unchanged.
  EXPECT_EQ(opening->amounts[kJun], 60000);

  // The dialog opens on the month chosen; None clears it.
  scripts = {[](QDialog& dialog) {
    EXPECT_FALSE(Control<QCheckBox>(dialog, "noneBox")->isChecked());
    EXPECT_EQ(Control<QComboBox>(dialog, "monthList")->currentText(), "May");
    Click(dialog, "cancelButton");
  }};
  Run(Command::ActualsUpTo);
  scripts = {UpTo(std::nullopt)};
  Run(Command::ActualsUpTo);
  EXPECT_EQ(Actuals::ActualsUpTo(Company()), std::nullopt);
  // The cancelled dialog left no entry in the history: the first Undo takes back the clearing and
  // the second the choice of May. An extra entry would make one of these two checks fail.
  document->History().Undo();
  EXPECT_EQ(Actuals::ActualsUpTo(Company()), (Actuals::YearMonth{0, kMay}));
  document->History().Undo();
  EXPECT_EQ(Actuals::ActualsUpTo(Company()), std::nullopt);
}

// The statement of a bank account: two months of payees, a fee, and a row before the forecast.
constexpr const char* kStatement =
    "Date,Description,Amount\n"
    "05/04/2009,Customer A,1000.00\n"
    "12/04/2009,Landlord,-500.00\n"
    "03/05/2009,Customer A,250.50\n"
    "10/05/2009,Bank fee,-5.00\n"
    "01/01/2009,Customer A,10.00\n";

// Answers the Match Description question with row `row` of its list (0 is Skip).
EditingCommandsTest::Script Match(const QString& description, int row) {
  return [=](QDialog& dialog) {
    // The question quotes the description, so a script that is used out of turn fails here instead
    // of quietly matching another payee.
    EXPECT_TRUE(Control<QLabel>(dialog, "questionLabel")->text().contains('"' + description + '"'));
    Control<QListWidget>(dialog, "lineList")->setCurrentRow(row);
    Click(dialog, "okButton");
  };
}

class ImportCommandTest : public ActualsCommandsTest {
 protected:
  QString WriteStatement(const QString& name, const QByteArray& text) {
    const QString path = Scratch(name);
    QFile file(path);
    // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns one. The file is closed, and its text written out, when the QFile goes
    // out of scope.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
  }
  void Import(const QString& path, std::deque<Script> answers) {
    fileDialogs.answers = {path};
    scripts = std::move(answers);
    // The settings dialog comes before the questions about descriptions, so its script goes to the
    // front. It presses Import with the settings just as the dialog offers them.
    scripts.push_front([](QDialog& dialog) { Click(dialog, "importButton"); });
    Run(Command::ImportBankStatement);
  }
};

TEST_F(ImportCommandTest, ImportsMatchedRowsIntoTheActualsAsOneEdit) {
  const QString path = WriteStatement("april-may.csv", kStatement);
  // Row 1 is Sales and row 2 is Rent. Customer A stands in three rows but is asked about once, as
  // one answer serves every row with that description.
  Import(path, {Match("Customer A", 1), Match("Landlord", 2), Match("Bank fee", 0)});
  EXPECT_EQ(Line(Database::kIncome, 0).actual[kApr], 100000);
  EXPECT_EQ(Line(Database::kIncome, 0).actual[kMay], 25050);
  // The statement's -500.00 is money paid out, and an expense line holds it as a positive 50000.
  EXPECT_EQ(Line(Database::kExpense, 0).actual[kApr], 50000);
  EXPECT_EQ(Line(Database::kIncome, 0).expected[kApr], 0);
  ASSERT_EQ(prompts.Asked().size(), 1u);
  // The five rows add up as 3 imported (two of Customer A, one of Landlord), 1 from January 2009,
  // before the first year begins in April, and 1 fee skipped. Skipping is not remembered, which
  // leaves 2 matchings.
  EXPECT_EQ(prompts.Asked()[0], (PromptRequest{"Vantrell Basic",
                                               "Imported 3 rows into the actual figures.\n"
                                               "1 row dated outside every year of the workbook: not imported.\n"
                                               "1 row skipped.\n"
                                               "2 new matchings remembered.",
                                               PromptButtons::Ok, PromptIcon::Information}));
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(document->History().Count(), 1);
  EXPECT_EQ(document->History().UndoName(), "Import Bank Statement");
  // Matchings are looked up without regard to case: the statement has "Customer A".
  EXPECT_EQ(Import::MatchedLine(Company(), "customer a"), (Import::LineRef{Database::kIncome, 0}));

  // The second time the same file is refused, and nothing is asked.
  prompts.Clear();
  // No answers to questions are supplied, so the refusal has to come before any description is
  // asked about.
  Import(path, {});
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0].caption, "Error");
  EXPECT_EQ(prompts.Asked()[0].text,
            "This bank statement has been imported into the workbook before.\nNothing was imported.");
  EXPECT_EQ(Line(Database::kIncome, 0).actual[kApr], 100000);
  EXPECT_EQ(document->History().Count(), 1);

  // Undone as a whole: figures, matchings and the record of the file.
  document->History().Undo();
  EXPECT_EQ(Line(Database::kIncome, 0).actual[kApr], 0);
  EXPECT_EQ(Line(Database::kExpense, 0).actual[kApr], 0);
  EXPECT_EQ(Import::MatchedLine(Company(), "Customer A"), std::nullopt);
}

TEST_F(ImportCommandTest, AMalformedRowIsReportedWithItsLineAndNothingChanges) {
  const QString path = WriteStatement("bad.csv",
                                      "Date,Description,Amount\n05/04/2009,Customer A,1000.00\n"
                                      "31/02/2009,Landlord,-500.00\n07/04/2009,Fees,12x\n");
  Import(path, {});
  ASSERT_EQ(prompts.Asked().size(), 1u);
  const PromptRequest& report = prompts.Asked()[0];
  EXPECT_EQ(report.caption, "Error");
  EXPECT_TRUE(report.text.startsWith("The bank statement bad.csv cannot be imported:\nLine 3: ")) << report.text.toStdString();
  EXPECT_TRUE(report.text.contains("\nLine 4: ")) << report.text.toStdString();
  EXPECT_TRUE(report.text.endsWith("\nNothing was imported."));
  EXPECT_EQ(Line(Database::kIncome, 0).actual[kApr], 0);
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(document->History().Count(), 0);
}

TEST_F(ImportCommandTest, CancellingTheSettingsOrAQuestionChangesNothing) {
  const QString path = WriteStatement("april-may.csv", kStatement);
  fileDialogs.answers = {path};
  scripts = {[](QDialog& dialog) { Click(dialog, "cancelButton"); }};
  Run(Command::ImportBankStatement);
  // The first question is answered and the second, about Landlord, is cancelled. The answer
  // already given must be dropped too, which the MatchedLine check below shows.
  Import(path, {Match("Customer A", 1), [](QDialog& dialog) { Click(dialog, "cancelButton"); }});
  // One title from the first run, which ended at the settings, and three from the second: the
  // settings and two questions.
  EXPECT_EQ(dialogTitles,
            (QStringList{"Import Bank Statement", "Import Bank Statement", "Match Description", "Match Description"}));
  EXPECT_TRUE(prompts.Asked().empty());
  EXPECT_EQ(Line(Database::kIncome, 0).actual[kApr], 0);
  EXPECT_EQ(Import::MatchedLine(Company(), "Customer A"), std::nullopt);
  EXPECT_FALSE(document->IsModified());
}

TEST_F(ImportCommandTest, TheSettingsDialogPreviewsTheRowsAndRemembersItsChoicesPerWorkbook) {
  const QString path = WriteStatement("semicolons.csv",
                                      "Booked;Text;Out;In\n"
                                      "2009-04-05;Customer A;;1000,00\n"
                                      "2009-04-12;Landlord;500,00;\n");
  fileDialogs.answers = {path};
  scripts = {[](QDialog& dialog) {
               auto* preview = Control<QTableWidget>(dialog, "previewTable");
               // The decimal commas do the splitting here: "2009-04-12;Landlord;500,00;" falls
               // into "2009-04-12;Landlord;500" and "00;".
               EXPECT_EQ(preview->columnCount(), 2) << "as the comma splits the rows";
               EXPECT_EQ(Control<QComboBox>(dialog, "amountColumnList")->count(), 7) << "None, and six columns";
               Choose(dialog, "delimiterList", 1);
               // The preview follows the choice at once. Its row 0 is the heading, so row 1 is the
               // first booking.
               EXPECT_EQ(preview->item(1, 1)->text(), "Customer A");
               EXPECT_EQ(Control<QComboBox>(dialog, "dateColumnList")->itemText(1), "1: Booked");
               Choose(dialog, "dateFormatList", 2);
               Choose(dialog, "decimalList", 1);
               // With no amount column and no debit or credit column chosen yet, no amount can be
               // read, so the dialog names a problem and keeps Import disabled until both columns
               // are set.
               Choose(dialog, "amountColumnList", 0);
               EXPECT_NE(Control<QLabel>(dialog, "problemLabel")->text(), "");
               EXPECT_FALSE(Control<QPushButton>(dialog, "importButton")->isEnabled());
               // Entry 0 of these lists is None, so an entry's index is the column's number
               // counted from 1: 3 is Out and 4 is In.
               Choose(dialog, "debitColumnList", 3);
               Choose(dialog, "creditColumnList", 4);
               EXPECT_EQ(Control<QLabel>(dialog, "problemLabel")->text(), "");
               Click(dialog, "importButton");
             },
             Match("Customer A", 1), Match("Landlord", 2)};
  Run(Command::ImportBankStatement);
  // The amounts carry no sign in this file. The column decides: 1000,00 under In is income, and
  // 500,00 under Out is an expense.
  EXPECT_EQ(Line(Database::kIncome, 0).actual[kApr], 100000);
  EXPECT_EQ(Line(Database::kExpense, 0).actual[kApr], 50000);
  const Import::ImportSettings remembered = Import::RememberedSettings(Company());
  EXPECT_EQ(remembered.delimiter, ';');
  EXPECT_EQ(remembered.debitColumn, 3);
  EXPECT_EQ(remembered.creditColumn, 4);

  // Saved and opened again, the workbook keeps the figures, the matchings and the settings.
  fileDialogs.answers = {Scratch("imported.cfb")};
  ASSERT_TRUE(document->DoFileSave());
  ASSERT_TRUE(document->OnOpenDocument(Scratch("imported.cfb"), true));
  EXPECT_EQ(Line(Database::kIncome, 0).actual[kApr], 100000);
  EXPECT_EQ(Import::MatchedLine(Company(), "Landlord"), (Import::LineRef{Database::kExpense, 0}));
  EXPECT_EQ(Import::RememberedSettings(Company()), remembered);
  // The same layout with a new booking: a file with the old content would be refused as already
  // imported.
  const QString again = WriteStatement("june.csv", "Booked;Text;Out;In\n2009-06-01;Landlord;500,00;\n");
  fileDialogs.answers = {again};
  // One script for the settings dialog and none for a question, since Landlord's matching was
  // saved with the workbook. The delimiter list must open on the semicolon that was remembered.
  scripts = {[](QDialog& dialog) {
    EXPECT_EQ(Control<QComboBox>(dialog, "delimiterList")->currentIndex(), 1);
    Click(dialog, "importButton");
  }};
  Run(Command::ImportBankStatement);
  EXPECT_EQ(Line(Database::kExpense, 0).actual[kJun], 50000) << "matched without asking";
}

// An OFX statement says itself what its rows hold: the dialog shows its account's currency and its
// period and leaves the choices of comma-separated text alone; a second, overlapping statement adds
// only what the first did not have.
TEST_F(ImportCommandTest, AnOfxStatementAndAnOverlappingOneAddEachTransactionOnce) {
  const std::vector<TestSupport::Transaction> april = {{"20090405", "Customer A", "1000.00", "A1"},
                                                       {"20090412", "Landlord", "-500.00", "A2"}};
  const QString first = WriteStatement("april.ofx", QByteArray::fromStdString(TestSupport::OfxOf(april)));
  fileDialogs.answers = {first};
  scripts = {[](QDialog& dialog) {
               // The period shown is the one the statement declares, not one worked out from its
               // rows, which are dated April 2009.
               EXPECT_EQ(Control<QLabel>(dialog, "statementLabel")->text(),
                         "OFX statement in NZD, 01/01/2024 to 31/01/2024");
               EXPECT_FALSE(Control<QComboBox>(dialog, "delimiterList")->isEnabled());
               EXPECT_FALSE(Control<QComboBox>(dialog, "dateFormatList")->isEnabled());
               auto* preview = Control<QTableWidget>(dialog, "previewTable");
               EXPECT_EQ(preview->columnCount(), 3);
               // Unlike the preview of comma-separated text, this one has no heading row, so row 1
               // is the second transaction. Its date 20090412 is shown as day, month and year.
               EXPECT_EQ(preview->item(1, 0)->text(), "12/04/2009");
               EXPECT_EQ(preview->item(1, 2)->text(), "-500.00");
               Click(dialog, "importButton");
             },
             Match("Customer A", 1), Match("Landlord", 2)};
  Run(Command::ImportBankStatement);
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0].text, "Imported 2 rows into the actual figures.\n2 new matchings remembered.");

  prompts.Clear();
  // Holds the Landlord payment of 12 April again, now as comma-separated text, and a new one of 2
  // May. The repeat has to be recognised across the two formats, while the same payee and amount
  // on another day counts as a transaction of its own.
  const QString second = WriteStatement(
      "april-may.csv", QByteArray::fromStdString(TestSupport::CsvOf({april[1], {"20090502", "Landlord", "-500.00", ""}})));
  Import(second, {});
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0].text, "Imported 1 row into the actual figures.\n1 row imported before: left out.");
  // Counting the repeated payment twice would give 100000 here.
  EXPECT_EQ(Line(Database::kExpense, 0).actual[kApr], 50000);
  EXPECT_EQ(Line(Database::kExpense, 0).actual[kMay], 50000);

  // A statement of another kind of account: the dialog says so and keeps Import off.
  prompts.Clear();
  fileDialogs.answers = {WriteStatement("card.qif", "!Type:CCard\nD4/5'09\nT-5.00\nPFuel\n^\n")};
  scripts = {[](QDialog& dialog) {
    EXPECT_EQ(Control<QLabel>(dialog, "problemLabel")->text(),
              "Line 1: the file is a QIF of a credit card account, not a bank account");
    EXPECT_FALSE(Control<QPushButton>(dialog, "importButton")->isEnabled());
    Click(dialog, "cancelButton");
  }};
  Run(Command::ImportBankStatement);
  // The problem is told inside the dialog, and cancelling it brings up no message box.
  EXPECT_TRUE(prompts.Asked().empty());
  EXPECT_EQ(Line(Database::kExpense, 0).actual[kApr], 50000);
}

}  // namespace
