/*
 * Drives the line commands (add, delete, hide, unhide, merge) through the application window and
 * checks the model, the selection, the enabled actions, the change signals and the undo history. A
 * test usually puts lines into the workbook, selects a row and sends a key, click or action.
 * Whatever the command will ask must be prepared first: a command that opens a dialog or prompt
 * does not return until it is answered, so OnModal scripts and prompt answers come before the key
 * that needs them. The last test follows the edits into a saved file and reads it back.
 */
#include "app/line_commands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

#include "app/command_ids.h"
#include "app/undo_history.h"
#include "app/vantrell_app.h"
#include "app/vantrell_bas_doc.h"
#include "app/vantrell_bas_frame.h"
#include "dialogs/add_item_dlg.h"
#include "dialogs/hide_item_bas_dlg.h"
#include "dialogs/merge_item_dlg.h"
#include "dialogs/unhide_item_bas_dlg.h"
#include "model/item.h"
#include "model/workbook_file.h"
#include "model/year.h"
#include "platform/file_reader.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/gui_test.h"
#include "tests/support/workbook_builder.h"
#include "view/layout/row_groups.h"
#include "view/shown_page.h"
#include "view/vantrell_bas_view.h"

#include "tests/app/app_window_fixture.h"

namespace {

using namespace AppWindow;
using Database::CObjectAddress;
using TestSupport::LineOf;
using TestSupport::YearOf;

// Adds nothing to the shared window fixture; it only gives these tests a suite name of their own.
class LineCommandsTest : public AppWindowTest {};

// Adds one line for each type button without leaving the dialog, then compares the model with a
// table of the line types expected.
TEST_F(LineCommandsTest, AddItemAddsALineOfEveryTypeByMouseAndKeyboard) {
  QSignalSpy changes(document, &CMainDoc::documentChanged);
  OnModal<Dialog::CAdd_Item_dlg> script([](Dialog::CAdd_Item_dlg& dialog) {
    for (int type = 0; type < Dialog::CAdd_Item_dlg::kTypeCount; ++type) {
      ClickRadio(dialog.TypeButton(type));
      QTest::keyClicks(dialog.NameField(), QString("Line %1").arg(type));
      // Return adds the line and leaves the dialog open with its name field ready, which is why
      // the loop can go on to the next type and the dialog needs an explicit close at the end.
      QTest::keyClick(dialog.NameField(), Qt::Key_Return);
    }
    Click(dialog, "closeButton");
  });
  Keys(Qt::Key_A);
  ASSERT_EQ(script.Runs(), 1);
  const std::pair<int, const char*> added[] = {{0, "Line 0"}, {1, "Line 1"}, {2, "Line 2"}, {4, "Line 3"},
                                               {5, "Line 4"}, {6, "Line 5"}, {9, "Line 6"}, {10, "Line 7"}};
  for (auto [lineType, name] : added) EXPECT_EQ(LineNames(Year(), lineType), QStringList{name}) << lineType;
  // Every type button has been used by now, so a count of zero shows that no button creates a line
  // of this type.
  EXPECT_EQ(Year().LineCount(Database::kOtherIncome), 0);
  // Each added line announces its own change, so eight lines give eight signals, not one for the
  // whole dialog.
  EXPECT_EQ(changes.count(), 8);
  EXPECT_TRUE(document->IsModified());
  EXPECT_NE(RowOf(Database::kLoan, 0), QPoint()) << "the statement shows the new lines";
}

// Answers the question with No and then with Yes, so that the same selection first proves that
// refusing changes nothing and then that accepting deletes the line in both years.
TEST_F(LineCommandsTest, DeleteAsksFirstAndRemovesTheSelectedLineFromEveryYear) {
  // The second year is what makes "every year" testable; AddYear returns 0 on success.
  ASSERT_EQ(Workbook().AddYear(Year().yearNumber + 1, Year().startMonth, 12, Database::kCopyExpected), 0);
  AddLines(Database::kExpense, {"Rent", "Power"});
  Select(Database::kExpense, 0);
  prompts.Script({Platform::PromptAnswer::No});
  Keys(Qt::Key_D);
  EXPECT_EQ(prompts.Asked().at(0), (Platform::PromptRequest{"Confirmation",
                                                            "Are you sure you want to delete the current item?",
                                                            Platform::PromptButtons::YesNo,
                                                            Platform::PromptIcon::Question}));
  EXPECT_EQ(LineNames(Year(), Database::kExpense), (QStringList{"Rent", "Power"}));
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(view->SelectedLineType(), Database::kExpense) << "nothing done, the selection stays";

  prompts.Script({Platform::PromptAnswer::Yes});
  Keys(Qt::Key_D);
  for (int year : {0, 1}) EXPECT_EQ(LineNames(Year(year), Database::kExpense), QStringList{"Power"});
  EXPECT_TRUE(document->IsModified());
  // The selection is dropped, not passed to the line that moves up into the gap, so a second Alt+D
  // cannot delete "Power" by accident.
  EXPECT_EQ(view->State().selectedRow, -1);
  // The record of prompts keeps growing when new answers are scripted: one question for No and one
  // for Yes.
  EXPECT_EQ(prompts.Asked().size(), 2u);
}

TEST_F(LineCommandsTest, TheDeleteKeyOnASelectedLineRunsDeleteItemWithItsQuestion) {
  AddLines(Database::kExpense, {"Rent", "Power"});
  Keys(Qt::Key_Delete, Qt::NoModifier);
  EXPECT_TRUE(prompts.Asked().empty()) << "nothing selected, nothing to delete";
  Select(Database::kExpense, 0);
  prompts.Script({Platform::PromptAnswer::No});
  Keys(Qt::Key_Delete, Qt::NoModifier);
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0].text, "Are you sure you want to delete the current item?");
  EXPECT_EQ(LineNames(Year(), Database::kExpense), (QStringList{"Rent", "Power"}));
  prompts.Script({Platform::PromptAnswer::Yes});
  Keys(Qt::Key_Delete, Qt::NoModifier);
  EXPECT_EQ(LineNames(Year(), Database::kExpense), QStringList{"Power"});
  // The undo step carries the command's name, which ties the bare Delete key to the same command
  // as the menu and Alt+D.
  EXPECT_EQ(document->History().UndoName(), "Delete Item");
}

// No line is selected beforehand: the click on row 1 alone must decide that "Fees" goes and
// "Sales" stays.
TEST_F(LineCommandsTest, ARightClickMenuDeletesTheLineUnderThePointer) {
  AddLines(Database::kIncome, {"Sales", "Fees"});
  prompts.Script({Platform::PromptAnswer::Yes});
  QTimer pickDelete;
  // The menu may hold control in its own event loop while it is open, so the key has to come from
  // a timer. It fires again and again until a popup exists, then stops itself so that D is sent
  // once.
  QObject::connect(&pickDelete, &QTimer::timeout, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      pickDelete.stop();
      QTest::keyClick(menu, Qt::Key_D);
    }
  });
  pickDelete.start(0);
  QTest::mouseClick(view, Qt::RightButton, {}, RowOf(Database::kIncome, 1));
  QTRY_COMPARE(LineNames(Year(), Database::kIncome), QStringList{"Sales"});
}

// Checks the disabled actions for both protected types, then selects a loan to show that the
// limits belong to the line type and not to the window's general state.
TEST_F(LineCommandsTest, TheBankAndTaxLinesCanBeNeitherDeletedHiddenNorMerged) {
  AddLines(Database::kLoan, {"Car loan"});
  ASSERT_EQ(Year().LineCount(Database::kTax), 1) << "a New Zealand workbook has GST";
  for (int lineType : {Database::kBankAccount, Database::kTax}) {
    Select(lineType, 0);
    for (int id : {Command::DeleteItem, Command::HideItem, Command::MergeItem})
      EXPECT_FALSE(Action(id)->isEnabled()) << lineType << " " << id;
    EXPECT_TRUE(Action(Command::AddItem)->isEnabled());
    // The shortcut must respect the disabled state too: no question may appear.
    Keys(Qt::Key_D);
    EXPECT_TRUE(prompts.Asked().empty());
  }
  Select(Database::kLoan, 0);
  EXPECT_TRUE(Action(Command::DeleteItem)->isEnabled());
  EXPECT_TRUE(Action(Command::HideItem)->isEnabled());
  EXPECT_FALSE(Action(Command::MergeItem)->isEnabled()) << "a single loan has nothing to merge into";
  EXPECT_FALSE(Action(Command::UnhideItem)->isEnabled()) << "nothing is hidden";
}

// Hiding a line in three years must count as a single edit. The test compares signal and engine
// counts with values taken just before the command, then does the same for unhiding.
TEST_F(LineCommandsTest, HideAllOverThreeYearsHidesEveryYearInOneChangeWithOneEnginePass) {
  for (int i = 1; i <= 2; ++i) ASSERT_EQ(Workbook().AddYear(Year().yearNumber + i, Year().startMonth, 12, Database::kCopyExpected), 0);
  AddLines(Database::kExpense, {"Rent", "Power"});
  Select(Database::kExpense, 1);
  // The spy and the generation are taken after the years and lines are set up, so only the hide
  // command is counted.
  QSignalSpy changes(document, &CMainDoc::documentChanged);
  const std::uint64_t generation = document->ForecastGeneration();
  OnModal<Dialog::CHide_Item_Bas_dlg> script([](Dialog::CHide_Item_Bas_dlg& dialog) {
    // "Current" is preselected, so hiding in all years takes a deliberate choice.
    EXPECT_TRUE(dialog.Group()->CurrentButton()->isChecked());
    ClickRadio(dialog.Group()->AllButton());
    Click(dialog, "hideButton");
  });
  QTest::mouseClick(frame->Toolbar(Command::ItemToolbar)->widgetForAction(Action(Command::HideItem)), Qt::LeftButton);
  ASSERT_EQ(script.Runs(), 1);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(document->ForecastGeneration(), generation + 1);
  EXPECT_TRUE(document->IsModified());
  for (int year : {0, 1, 2}) {
    EXPECT_TRUE(Year(year).GetLine(Database::kExpense, 1).GetHidden()) << year;
    EXPECT_FALSE(Year(year).GetLine(Database::kExpense, 0).GetHidden()) << year;
  }
  // Every copy has the same lines: the computed copies take the flag too.
  for (const Database::CopyAddress copy : {Database::CopyAddress{0, 0, -1}, {0, -1, 0}, {0, -1, -1}}) {
    // An index of -1 picks a computed copy, by company, by scenario and by both in turn.
    const Database::CYear& year = Workbook().GetView(0).GetScenario(copy.scenario).GetCompany(copy.company).GetYear(0);
    EXPECT_TRUE(year.GetLine(Database::kExpense, 1).GetHidden()) << copy.scenario << ", " << copy.company;
  }
  EXPECT_EQ(view->State().selectedRow, -1);
  EXPECT_TRUE(Action(Command::UnhideItem)->isEnabled());

  // Unhide "All" from the last year's list is one change too.
  CObjectAddress inLastYear;
  // The address is filled in by hand and names the third year. With Years::All the year in it does
  // not limit the command, so years 0 and 1 must show the line again as well.
  inLastYear.view = inLastYear.scenario = inLastYear.company = 0;
  inLastYear.year = 2;
  inLastYear.lineType = Database::kExpense;
  inLastYear.linePosition = 1;
  ASSERT_TRUE(UnhideDocumentLine(*document, inLastYear, Dialog::Years::All));
  // Both counts run on from the hide: one change and one engine pass for it, and one more of each
  // for the unhide.
  EXPECT_EQ(changes.count(), 2);
  EXPECT_EQ(document->ForecastGeneration(), generation + 2);
  for (int year : {0, 1, 2}) EXPECT_FALSE(Year(year).GetLine(Database::kExpense, 1).GetHidden()) << year;
}

// Works in the second year, so that a command wrongly tied to the first year would show up, and
// goes on to restore the line by keyboard from the Unhide dialog.
TEST_F(LineCommandsTest, HideCurrentHidesInTheYearShownAndUnhideBringsItBack) {
  ASSERT_EQ(Workbook().AddYear(Year().yearNumber + 1, Year().startMonth, 12, Database::kCopyExpected), 0);
  AddLines(Database::kIncome, {"Sales", "Fees"});
  Keys(Qt::Key_Tab, {});
  Keys(Qt::Key_Right, {});
  // Everything below depends on the second year being shown, so the test stops here if the keys
  // did not get there.
  ASSERT_EQ(view->YearIndex(), 1);
  Select(Database::kIncome, 0);
  // No radio button is touched: the preselected "Current" is what limits the hide to the year
  // shown.
  OnModal<Dialog::CHide_Item_Bas_dlg> hide([](Dialog::CHide_Item_Bas_dlg& dialog) { Click(dialog, "hideButton"); });
  Keys(Qt::Key_H);
  ASSERT_EQ(hide.Runs(), 1);
  EXPECT_TRUE(Year(1).GetLine(Database::kIncome, 0).GetHidden());
  EXPECT_FALSE(Year(0).GetLine(Database::kIncome, 0).GetHidden());

  // Hiding has already marked the document, so the flag is cleared to let the later check prove
  // that unhiding marks it by itself.
  document->SetModifiedFlag(false);
  OnModal<Dialog::CUnhide_Item_Bas_dlg> unhide([](Dialog::CUnhide_Item_Bas_dlg& dialog) {
    ASSERT_EQ(dialog.List()->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.List()->topLevelItem(0)->text(0), "Sales");
    EXPECT_EQ(dialog.List()->topLevelItem(0)->text(1), "Income");
    // Key focus and the Alt+U mnemonic need an active window, so the script waits for activation
    // before it sends keys.
    dialog.activateWindow();
    QTRY_VERIFY(dialog.isActiveWindow());
    dialog.List()->setFocus();
    QTest::keyClick(dialog.List(), Qt::Key_Space);  // the first row is current on entering the list
    EXPECT_EQ(dialog.State().selectedRow, 0);
    QTest::keyClick(&dialog, Qt::Key_U, Qt::AltModifier);  // a mnemonic clicks after a short delay
    // The restored line leaves the list while the dialog stays open, so Escape is still needed to
    // close it.
    QTRY_COMPARE(dialog.List()->topLevelItemCount(), 0);
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  Keys(Qt::Key_U);
  ASSERT_EQ(unhide.Runs(), 1);
  EXPECT_FALSE(Year(1).GetLine(Database::kIncome, 0).GetHidden());
  EXPECT_TRUE(document->IsModified());
  // Lets pending events run before the action's enabled state is read.
  QCoreApplication::processEvents();
  EXPECT_FALSE(Action(Command::UnhideItem)->isEnabled());
}

// Merges the third line into the first: the chosen line takes the sum and the selected line
// disappears.
TEST_F(LineCommandsTest, MergeAddsTheSelectedLinesFiguresIntoTheChosenLine) {
  AddLines(Database::kIncome, {"Sales", "Fees", "Rents"});
  LineOf(Workbook(), 0, Database::kIncome, 0).expected[5] = 100'00;
  LineOf(Workbook(), 0, Database::kIncome, 2).expected[5] = 25'50;
  Select(Database::kIncome, 2);
  OnModal<Dialog::CMerge_Item_dlg> script([](Dialog::CMerge_Item_dlg& dialog) {
    // Three income lines give two candidates, because a line cannot be merged into itself.
    ASSERT_EQ(dialog.List()->count(), 2);
    EXPECT_EQ(dialog.List()->item(0)->text(), "Sales");
    dialog.List()->setCurrentRow(0);
    Click(dialog, "okButton");
  });
  Action(Command::MergeItem)->trigger();
  ASSERT_EQ(script.Runs(), 1);
  EXPECT_EQ(LineNames(Year(), Database::kIncome), (QStringList{"Sales", "Fees"}));
  // Amounts are whole cents: 10000 + 2550 = 12550, that is 125.50.
  EXPECT_EQ(LineOf(Workbook(), 0, Database::kIncome, 0).expected[5], 125'50);
  EXPECT_TRUE(document->IsModified());
}

// Alt+H is claimed both by Hide Item and by the "&Help" menu, so the result must depend on whether
// the command is enabled.
TEST_F(LineCommandsTest, AltHHidesWhileHideIsEnabledAndOpensTheHelpMenuOtherwise) {
  AddLines(Database::kExpense, {"Rent"});
  ASSERT_FALSE(Action(Command::HideItem)->isEnabled());
  Keys(Qt::Key_H);
  QMenu* help = frame->Menu("&Help");
  QTRY_COMPARE(QApplication::activePopupWidget(), help);
  // An open popup would take the keys and clicks that follow, so it is closed before a row is
  // selected.
  help->close();

  Select(Database::kExpense, 0);
  ASSERT_TRUE(Action(Command::HideItem)->isEnabled());
  // Pressed twice: the key must not alternate between the command and the menu.
  for (int press = 0; press < 2; ++press) {
    // Rejecting the dialog hides nothing and keeps the selection, so the command is still enabled
    // for the second press.
    OnModal<Dialog::CHide_Item_Bas_dlg> script([](Dialog::CHide_Item_Bas_dlg& dialog) { dialog.reject(); });
    Keys(Qt::Key_H);
    EXPECT_EQ(script.Runs(), 1) << press;
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  }
}

// The same rule for Alt+D, shared by Delete Item and the "E&dit" menu.
TEST_F(LineCommandsTest, AltDDeletesWhileDeleteIsEnabledAndOpensTheEditMenuOtherwise) {
  AddLines(Database::kExpense, {"Rent"});
  ASSERT_FALSE(Action(Command::DeleteItem)->isEnabled());
  Keys(Qt::Key_D);
  QMenu* edit = frame->Menu("E&dit");
  QTRY_COMPARE(QApplication::activePopupWidget(), edit);
  edit->close();

  Select(Database::kExpense, 0);
  ASSERT_TRUE(Action(Command::DeleteItem)->isEnabled());
  for (int press = 0; press < 2; ++press) {
    // Answering No keeps the line and its selection, so the second press starts from the same
    // state as the first.
    prompts.Script({Platform::PromptAnswer::No});
    Keys(Qt::Key_D);
    EXPECT_EQ(prompts.Asked().size(), static_cast<std::size_t>(press + 1)) << press;
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  }
  EXPECT_EQ(LineNames(Year(), Database::kExpense), QStringList{"Rent"});
}

// One undo step must restore the deleted line at its old position, after "Rent", and one redo must
// remove it again.
TEST_F(LineCommandsTest, CtrlZBringsBackADeletedLineAndCtrlYDeletesItAgain) {
  for (const char* name : {"Rent", "Power"}) ASSERT_TRUE(AddDocumentLine(*document, name, Database::kExpense));
  // The rows must be laid out before Select can find the new line on the statement.
  Draw();
  Select(Database::kExpense, 1);
  prompts.Script({Platform::PromptAnswer::Yes});
  Keys(Qt::Key_D);
  ASSERT_EQ(LineNames(Year(), Database::kExpense), QStringList{"Rent"});
  EXPECT_EQ(frame->Action(Command::Undo)->text(), "&Undo Delete Item\tCtrl+Z");
  Keys(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(LineNames(Year(), Database::kExpense), (QStringList{"Rent", "Power"}));
  Keys(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(LineNames(Year(), Database::kExpense), QStringList{"Rent"});
}

// Addresses lines that do not exist, to reach the errors that come back from the model and not
// from a disabled command.
TEST_F(LineCommandsTest, FailuresOfTheModelAreReportedAndLeaveTheDocumentUnmodified) {
  prompts.Script({Platform::PromptAnswer::Yes});
  // The question comes before the model is tried, so Yes is needed to get as far as the failure.
  EXPECT_FALSE(DeleteDocumentLine(*document, Database::kExpense, 4));
  CObjectAddress missing;
  missing.view = missing.scenario = missing.company = missing.year = 0;
  missing.lineType = Database::kLoan;
  missing.linePosition = 0;
  EXPECT_FALSE(UnhideDocumentLine(*document, missing, Dialog::Years::All));
  // Hiding a missing line returns 0 and shows no message, unlike unhiding it.
  EXPECT_EQ(HideDocumentLine(*document, missing, Dialog::Years::All), 0);
  // The three prompts are the delete question, the delete error and the unhide error, in that
  // order.
  ASSERT_EQ(prompts.Asked().size(), 3u);
  EXPECT_EQ(prompts.Asked()[1], (Platform::PromptRequest{"Error", "Failed to Delete", Platform::PromptButtons::Ok,
                                                         Platform::PromptIcon::Error}));
  EXPECT_EQ(prompts.Asked()[2].caption, "Error");
  EXPECT_EQ(prompts.Asked()[2].text, "Failed to Unhide item");
  EXPECT_FALSE(document->IsModified());
}

// Adds, hides and deletes through the window, saves, and checks the result in a workbook read from
// the file's bytes.
TEST_F(LineCommandsTest, EditedLinesReachTheSavedFile) {
  ASSERT_EQ(Workbook().AddYear(Year().yearNumber + 1, Year().startMonth, 12, Database::kCopyExpected), 0);
  OnModal<Dialog::CAdd_Item_dlg> add([](Dialog::CAdd_Item_dlg& dialog) {
    // The numbers are button indexes, not line types: button 7 makes the loan that is later looked
    // up as kLoan.
    for (auto [type, name] : {std::pair{0, "Sales"}, {0, "Fees"}, {2, "Rent"}, {2, "Power"}, {7, "Car loan"}}) {
      ClickRadio(dialog.TypeButton(type));
      QTest::keyClicks(dialog.NameField(), name);
      QTest::keyClick(dialog.NameField(), Qt::Key_Return);
    }
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  Keys(Qt::Key_A);
  ASSERT_EQ(add.Runs(), 1);
  Select(Database::kIncome, 1);
  OnModal<Dialog::CHide_Item_Bas_dlg> hide([](Dialog::CHide_Item_Bas_dlg& dialog) {
    ClickRadio(dialog.Group()->AllButton());
    Click(dialog, "hideButton");
  });
  Keys(Qt::Key_H);
  ASSERT_EQ(hide.Runs(), 1);
  Select(Database::kExpense, 1);
  prompts.Script({Platform::PromptAnswer::Yes});
  Keys(Qt::Key_D);

  const QString path = TestSupport::ScratchFolder() + "/Lines.cfb";
  // The path is queued before Ctrl+S because the new workbook has no file name yet and saving asks
  // for one.
  fileDialogs.answers = {path};
  Keys(Qt::Key_S, Qt::ControlModifier);
  ASSERT_FALSE(document->IsModified());
  std::vector<uint8_t> bytes;
  // ReadWholeFile gives a false value on success, hence ASSERT_FALSE.
  ASSERT_FALSE(Platform::ReadWholeFile(path, bytes));
  Database::DocumentSettings settings;
  // A separate workbook receives the file, so the checks below cannot be satisfied by what the
  // open document holds in memory.
  Database::CPERT saved;
  ASSERT_EQ(Database::ReadWorkbook(bytes, settings, saved).status, Database::ReadStatus::Ok);
  for (int year : {0, 1}) {
    const Database::CYear& y = YearOf(saved, year);
    EXPECT_EQ(LineNames(y, Database::kIncome), (QStringList{"Sales", "Fees"}));
    EXPECT_FALSE(y.GetLine(Database::kIncome, 0).GetHidden());
    EXPECT_TRUE(y.GetLine(Database::kIncome, 1).GetHidden());
    EXPECT_EQ(LineNames(y, Database::kExpense), QStringList{"Rent"});
    EXPECT_EQ(LineNames(y, Database::kLoan), QStringList{"Car loan"});
  }
}

}  // namespace
