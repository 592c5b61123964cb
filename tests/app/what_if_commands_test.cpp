// Cashflow > Scenarios... and Companies... and Item > Adjust Figures..., driven through the frame's
// actions with their dialogs run by scripts: each change is one undo step, marks the document
// modified and writes its recovery copy.
#include "app/what_if_commands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QRadioButton>
#include <sstream>

#include "app/undo_history.h"
#include "model/item.h"
#include "model/workbook_file.h"
#include "tests/app/editing_commands_fixture.h"
#include "tests/support/workbook_builder.h"
#include "tools/report/commands.h"
#include "view/layout/statement_report.h"

namespace {

using namespace TestSupport;
using Database::kIncome;

class WhatIfCommandsTest : public EditingCommandsTest {
 protected:
  void SetUp() override {
    EditingCommandsTest::SetUp();
    // The callback replaces the running of a dialog by a person: RunScript plays the next script
    // on it.
    InstallWhatIfCommands(*frame, *document, *statementView, [this](QDialog& dialog) { return RunScript(dialog); });
    Database::CPERT pert = NewWorkbook(2026, 3, 12);
    pert.AddLine("Sales", kIncome);
    for (int m = 0; m < 12; ++m) LineOf(pert, 0, kIncome, 0).SetMonth(m, 100005, 2000, 0, Item::kModeEntered);
    UseWorkbook(std::move(pert));
    // The workbook was swapped beneath the window, so the change is announced before a test runs a
    // command. The modified flag is cleared last, so that a test finding it set knows its own
    // command did it.
    emit document->documentChanged({.figures = true, .replaced = true});
    document->SetModifiedFlag(false);
  }
  // The whole workbook as it would be written to a file. Comparing these bytes shows whether undo
  // and redo restore everything, not just the figures a test looks at.
  std::vector<std::uint8_t> Bytes() { return Database::WriteWorkbook({}, Pert()); }
  // The list dialog's script: presses the buttons named, each entry dialog filled by the next script.
  static Script Press(std::vector<const char*> buttons) {
    // The buttons are captured by value because the script runs long after this call has returned.
    return [buttons](QDialog& dialog) {
      for (const char* button : buttons) Click(dialog, button);
      Click(dialog, "closeButton");
    };
  }
  static Script Entry(std::vector<std::pair<const char*, QString>> fields) {
    // With no fields given, the dialog is accepted with whatever it proposes.
    return [fields](QDialog& dialog) {
      for (const auto& [name, text] : fields) Type(dialog, name, text);
      Click(dialog, "okButton");
    };
  }
};

}  // namespace

TEST_F(WhatIfCommandsTest, EveryChangeInTheScenariosDialogIsAnUndoStepOfItsOwn) {
  const std::vector<std::uint8_t> start = Bytes();
  scripts = {Press({"addButton", "valueButton"}), Entry({{"nameEdit", "Worst"}}), Entry({{"weightEdit", "3"}})};
  Run(Command::Scenarios);
  EXPECT_EQ(dialogTitles, (QStringList{"Scenarios", "Add Scenario", "Weight"}));
  ASSERT_EQ(Pert().ScenarioCount(), 2);
  EXPECT_EQ(Pert().GetView(0).GetScenario(1).name, "Worst");
  EXPECT_EQ(Pert().GetView(0).GetScenario(1).weight, 3);
  // The new scenario starts as a copy of the first, actual figures included.
  EXPECT_EQ(LineOf(Pert(), 0, kIncome, 0, 1).expected[7], 100005);
  EXPECT_EQ(LineOf(Pert(), 0, kIncome, 0, 1).actual[7], 2000);
  EXPECT_TRUE(document->IsModified());
  EXPECT_FALSE(RecoveryFiles().isEmpty());
  // Two changes made in one opening of the dialog still count as two steps.
  ASSERT_EQ(document->History().Count(), 2);
  EXPECT_EQ(document->History().UndoName(), "Scenario Weight");
  const std::vector<std::uint8_t> both = Bytes();

  document->History().Undo();
  // Undoing the last step takes back only the weight; the added scenario stays until the next
  // undo.
  EXPECT_EQ(Pert().GetView(0).GetScenario(1).weight, 1);
  EXPECT_EQ(document->History().UndoName(), "Add Scenario");
  document->History().Undo();
  EXPECT_EQ(Bytes(), start);
  // Undoing back to the start also clears the modified flag, not just the change itself.
  EXPECT_FALSE(document->IsModified());
  document->History().Redo();
  document->History().Redo();
  EXPECT_EQ(Bytes(), both);
}

TEST_F(WhatIfCommandsTest, CompaniesTakeTheirShareAndCancellingChangesNothing) {
  // The second press opens an entry dialog that the last script cancels, so only the first company
  // is added and only one step recorded.
  scripts = {Press({"addButton", "addButton"}), Entry({{"nameEdit", "Cafe 2"}, {"factorEdit", "50"}}),
             [](QDialog& dialog) { Click(dialog, "cancelButton"); }};
  Run(Command::Companies);
  ASSERT_EQ(Pert().CompanyCount(), 2);
  EXPECT_EQ(document->History().Count(), 1);
  EXPECT_EQ(document->History().UndoName(), "Add Company");
  // The consolidated copy, company -1 below, is computed from the others and must be brought up to
  // date before it is read.
  Pert().Recalculate();
  // 1,000.05 in full and half of it: the consolidated copy rounds 1,500.075 to the cent, halves up.
  EXPECT_EQ(LineOf(Pert(), 0, kIncome, 0, 0, -1).expected[7], 150008);
}

TEST_F(WhatIfCommandsTest, AdjustFiguresChangesTheCopyShownAsOneStep) {
  EXPECT_TRUE(Enabled(Command::AdjustFigures));
  scripts = {[](QDialog& dialog) {
    // Entry 3 of the list is July, which has index 6 in the year's figures. June, at index 5, must
    // therefore stay as it was.
    Choose(dialog, "fromList", 3);  // July 2025
    Type(dialog, "percentEdit", "-20");
    Click(dialog, "okButton");
  }};
  Run(Command::AdjustFigures);
  EXPECT_EQ(dialogTitles, (QStringList{"Adjust Figures"}));
  EXPECT_EQ(LineOf(Pert(), 0, kIncome, 0).expected[5], 100005) << "June";
  // 100005 less 20 percent is exactly 80004, so rounding plays no part. The actual figure is left
  // alone.
  EXPECT_EQ(LineOf(Pert(), 0, kIncome, 0).expected[6], 80004);
  EXPECT_EQ(LineOf(Pert(), 0, kIncome, 0).actual[6], 2000);
  ASSERT_EQ(document->History().Count(), 1);
  EXPECT_EQ(document->History().UndoName(), "Adjust Figures");
  document->History().Undo();
  EXPECT_EQ(LineOf(Pert(), 0, kIncome, 0).expected[6], 100005);

  scripts = {[](QDialog& dialog) { Click(dialog, "cancelButton"); }};
  Run(Command::AdjustFigures);
  // Holds only if the undo above restored the unmodified state and the cancelled dialog did not
  // set the flag again.
  EXPECT_FALSE(document->IsModified());

  // The weighted scenario is computed: there is nothing of its own to adjust.
  scripts = {Press({"addButton"}), Entry({})};
  Run(Command::Scenarios);
  // The second value picks the scenario, and -1 stands for the weighted one. Scenario 1, entered
  // by the user, makes the command available again.
  statementView->SetCopy({0, -1, 0});
  EXPECT_FALSE(Enabled(Command::AdjustFigures));
  statementView->SetCopy({0, 1, 0});
  EXPECT_TRUE(Enabled(Command::AdjustFigures));
}

TEST_F(WhatIfCommandsTest, TheWindowShowsANewCopyAtOnceAndFollowsTheOneShown) {
  scripts = {Press({"addButton", "addButton"}), Entry({{"nameEdit", "Best"}}), Entry({{"nameEdit", "Worst"}})};
  Run(Command::Scenarios);
  ASSERT_EQ(Pert().ScenarioCount(), 3);
  EXPECT_EQ(statementView->Copy().scenario, 2) << "the new one";
  // Scenario 1 moves below Best: the window goes on showing Worst, now second.
  scripts = {[](QDialog& dialog) {
    // The selection follows the moved scenario, so the second press moves it again: Scenario 1,
    // Best, Worst becomes Best, Scenario 1, Worst and then Best, Worst, Scenario 1.
    Control<QListWidget>(dialog, "copyList")->setCurrentRow(0);
    Click(dialog, "downButton");
    Click(dialog, "downButton");
    Click(dialog, "closeButton");
  }};
  Run(Command::Scenarios);
  EXPECT_EQ(Pert().GetView(0).GetScenario(2).name, "Scenario 1");
  EXPECT_EQ(statementView->Copy().scenario, 1);
  EXPECT_EQ(Pert().GetView(0).GetScenario(1).name, "Worst");
  // Removing asks for confirmation, so the answer has to be queued before the command runs.
  prompts.Script({Platform::PromptAnswer::Yes});
  scripts = {Press({"removeButton"})};
  Run(Command::Scenarios);
  EXPECT_EQ(Pert().ScenarioCount(), 2);
  EXPECT_EQ(statementView->Copy().scenario, 0) << "the one shown went: the first is shown";
  // Two additions, two moves and one removal; each press of the down button is a step of its own.
  EXPECT_EQ(document->History().Count(), 5);
}

// What a user does to plan three cases and a second shop: every step is undone and redone whole, and
// the workbook reads back as it was saved.
TEST_F(WhatIfCommandsTest, ThreeCasesAndASecondShopFromANewWorkbook) {
  regions = {0};
  ASSERT_TRUE(document->OnNewDocument());
  {
    // The braces end the step before the first state is taken. The line is added to the model
    // directly rather than by a command, so the modified flag is set by hand.
    UndoHistory::Step step(document->History(), "Add Item");
    ASSERT_EQ(Pert().AddLine("Sales", kIncome), 0);
    for (int m = 0; m < 12; ++m) LineOf(Pert(), 0, kIncome, 0).SetMonth(m, 250050, 0, 0, Item::kModeEntered);
    document->SetModifiedFlag(true);
  }
  std::vector<std::vector<std::uint8_t>> states = {Bytes()};
  // Runs one command and keeps the workbook's bytes after it: states[0] holds the line alone,
  // states[1] the scenarios, states[2] the adjustment and states[3] the company.
  auto step = [&](std::deque<Script> dialogs, int command) {
    scripts = std::move(dialogs);
    Run(command);
    states.push_back(Bytes());
  };
  // One opening of the dialog makes four changes: a new name, a weight and two additions. They
  // share a single entry in states but take four undos.
  step({Press({"renameButton", "valueButton", "addButton", "addButton"}), Entry({{"nameEdit", "Likely"}}),
        Entry({{"weightEdit", "2"}}), Entry({{"nameEdit", "Best"}}), Entry({{"nameEdit", "Worst"}})},
       Command::Scenarios);
  EXPECT_EQ(Pert().GetView(0).GetScenario(2).name, "Worst");
  EXPECT_EQ(statementView->Copy().scenario, 2);
  step({[](QDialog& dialog) {
         Choose(dialog, "linesList", 2);  // all income
         Choose(dialog, "fromList", 3);   // July
         Type(dialog, "percentEdit", "-20");
         Click(dialog, "okButton");
       }},
       Command::AdjustFigures);
  step({Press({"addButton"}), Entry({{"nameEdit", "Cafe 2"}})}, Command::Companies);
  // The window moves to the new company, which was copied from the adjusted figures: 250050 less
  // 20 percent is 200040.
  EXPECT_EQ(statementView->Copy().company, 1);
  EXPECT_EQ(LineOf(Pert(), 0, kIncome, 0, 2, 0).expected[6], 200040);
  EXPECT_EQ(LineOf(Pert(), 0, kIncome, 0, 2, 1).expected[6], 200040) << "a copy of the company shown";
  // The adjustment touched only Worst, the scenario shown at the time; the first keeps its figure.
  EXPECT_EQ(LineOf(Pert(), 0, kIncome, 0, 0, 0).expected[6], 250050);
  ASSERT_EQ(document->History().Count(), 7) << "the line, four changes of scenarios, the adjustment, the company";

  document->History().Undo();
  EXPECT_EQ(Bytes(), states[2]) << "the company undone";
  document->History().Undo();
  EXPECT_EQ(Bytes(), states[1]) << "the adjustment undone";
  for (int i = 0; i < 4; ++i) document->History().Undo();
  EXPECT_EQ(Bytes(), states[0]) << "the four changes of scenarios undone";
  // Six steps were undone, not seven: the step that added the line was left in place, so six redos
  // reach the last state.
  for (int i = 0; i < 6; ++i) document->History().Redo();
  EXPECT_EQ(Bytes(), states.back());

  // The new workbook has no file name yet, so saving asks for one and takes this answer.
  fileDialogs.answers = {Scratch("what-if.cfb")};
  ASSERT_TRUE(document->DoFileSave());
  ASSERT_TRUE(document->OnOpenDocument(Scratch("what-if.cfb"), false));
  EXPECT_EQ(Bytes(), states.back());
  EXPECT_EQ(Pert().ScenarioCount(), 3);
  EXPECT_EQ(Pert().CompanyCount(), 2);

  // vantrell-report prints Worst's statement as the window lays it out.
  statementView->SetCopy({0, 2, 0});
  std::ostringstream window;
  // The window lays out one year at a time, so the years are written one after another into the
  // same stream to match the report.
  for (int year = 0; year < Pert().YearCount(); ++year) {
    statementView->SetYearIndex(year);
    Layout::WriteStatementCsv(window, statementView->State().layout.page);
  }
  std::ostringstream report, errors;
  const std::vector<std::string> args = {"statement", Scratch("what-if.cfb").toStdString(), "--scenario", "Worst"};
  ASSERT_EQ(Report::Main(args, report, errors), Report::kExitOk) << errors.str();
  EXPECT_EQ(report.str(), window.str());
  // Guards against two texts that agree but lack the figures: 200040 cents must appear as 2000.40.
  EXPECT_NE(report.str().find(",2000.40,"), std::string::npos) << report.str();
}
