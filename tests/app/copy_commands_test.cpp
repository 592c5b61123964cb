// Choosing the copy shown in the window: the "Scenario" and "Company" lists on the toolbar and under
// View, Ctrl+PageDown and Ctrl+PageUp, and what follows the copy (header line, low point, tab).
#include "app/copy_commands.h"

#include <QComboBox>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

#include "app/command_ids.h"
#include "app/low_point_pane.h"
#include "app/undo_history.h"
#include "dialogs/edit_item_dlg.h"
#include "model/workbook_file.h"
#include "view/number_edit.h"
#include "tests/app/app_window_fixture.h"

namespace {

using namespace AppWindow;

// The widgets are looked up by object name below the frame, so these tests rely on the names
// "scenarioList", "companyList", "scenarioMenu" and "companyMenu". The lists and the menus are
// separate widgets showing one choice, which is why a test changes one and then checks the other.
class CopyCommandsTest : public AppWindowTest {
 protected:
  QComboBox* List(const char* name) const { return frame->findChild<QComboBox*>(name); }
  bool OnToolbar(const char* name) const {
    // Pending events are delivered first, so a change of visibility that is still queued counts.
    // isVisibleTo asks whether the list would show if the frame did, so the answer does not depend
    // on the frame being on screen.
    QCoreApplication::processEvents();
    return List(name)->isVisibleTo(frame);
  }
  QMenu* ViewSubmenu(const char* name) const { return frame->findChild<QMenu*>(name); }
  QStringList Entries(const char* name) const {
    QStringList entries;
    for (int i = 0; i < List(name)->count(); ++i) entries << List(name)->itemText(i);
    return entries;
  }
  // Opens the three-scenario, two-company workbook with a second year, as File > Open would.
  void OpenCopies() {
    Database::CPERT pert = TestSupport::CopiesWorkbook();
    // The second year gives the tests a tab other than the first, so a copy change that reset the
    // tab would be noticed.
    pert.AddYear(2011, 3, 12, Database::kCopyExpected);
    document->RestoreContents(std::move(pert), document->Settings(), false);
    // The signal is sent by hand with replaced set, so that the window treats the contents as
    // another workbook and not as an edit of the one shown.
    emit document->documentChanged({.replaced = true});
    Draw();
  }
  void Choose(const char* list, int entry) {
    // Qt emits activated only when a user picks an entry, not for setCurrentIndex, so the signal
    // has to be emitted here to act as a real choice.
    List(list)->setCurrentIndex(entry);
    emit List(list)->activated(entry);
    Draw();
  }
  std::string Header() const { return view->State().layout.taxModeText; }
};

TEST_F(CopyCommandsTest, OneScenarioAndOneCompanyOfferNoListAndLookAsBefore) {
  EXPECT_FALSE(OnToolbar("scenarioList"));
  EXPECT_FALSE(OnToolbar("companyList"));
  EXPECT_FALSE(ViewSubmenu("scenarioMenu")->menuAction()->isVisible());
  EXPECT_FALSE(ViewSubmenu("companyMenu")->menuAction()->isVisible());
  frame->updateActions();
  EXPECT_FALSE(Action(Command::NextScenario)->isEnabled());
  EXPECT_EQ(Header(), "Figures are GST EXCLUSIVE");
  // With a single scenario there is nothing to step to, so the key has to leave the copy at its
  // default address.
  Keys(Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(view->Copy(), Database::CopyAddress{});
}

TEST_F(CopyCommandsTest, EveryCopyIsChosenByListMenuAndKeysWithoutMarkingTheDocument) {
  OpenCopies();
  ASSERT_TRUE(OnToolbar("scenarioList"));
  ASSERT_TRUE(OnToolbar("companyList"));
  // Three scenarios give four entries, since the computed "Weighted" comes first; the companies
  // have "Consolidated" in the same place. An entry therefore stands for the copy one index lower,
  // and entry 0 for -1.
  EXPECT_EQ(Entries("scenarioList"), (QStringList{"Weighted", "Expected", "Worst case", "Best case"}));
  EXPECT_EQ(Entries("companyList"), (QStringList{"Consolidated", "Cafe 1", "Cafe 2"}));
  EXPECT_EQ(List("scenarioList")->currentIndex(), 1) << "the first real copy, as the workbook opens";
  EXPECT_EQ(Header(), "Scenario: Expected (weight 2) \u00b7 Company: Cafe 1");
  view->SetYearIndex(1);

  Choose("scenarioList", 2);
  Choose("companyList", 2);
  // Entry 2 of each list is index 1 in the address: scenario "Worst case" and company "Cafe 2".
  EXPECT_EQ(view->Copy(), (Database::CopyAddress{0, 1, 1}));
  EXPECT_EQ(Header(), "Scenario: Worst case (weight 1) \u00b7 Company: Cafe 2");
  EXPECT_EQ(view->YearIndex(), 1) << "the year tab stays";

  Keys(Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(view->Copy(), (Database::CopyAddress{0, 2, 1}));
  Keys(Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(view->Copy(), (Database::CopyAddress{0, 2, 1})) << "the list's end";
  EXPECT_EQ(List("scenarioList")->currentIndex(), 3);
  // From scenario 2 the presses lead to 1, 0 and -1; the fourth finds the top of the list and must
  // stay there instead of wrapping round.
  for (int press = 0; press < 4; ++press) Keys(Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(view->Copy(), (Database::CopyAddress{0, -1, 1}));
  EXPECT_EQ(view->YearIndex(), 1) << "the keys step the copy, not the tab";

  QMenu* companies = ViewSubmenu("companyMenu");
  ASSERT_TRUE(companies->menuAction()->isVisible());
  // Entry 0 is "Consolidated", so only the company index goes to -1; the scenario is already at -1
  // from the keys.
  companies->actions().at(0)->trigger();
  EXPECT_EQ(view->Copy(), (Database::CopyAddress{0, -1, -1}));
  EXPECT_EQ(List("companyList")->currentIndex(), 0);
  EXPECT_TRUE(companies->actions().at(0)->isChecked());
  EXPECT_FALSE(document->IsModified());
  EXPECT_FALSE(document->History().CanUndo()) << "a choice of copy is no undo step";
}

// The menu's texts in order, a separator as "-".
std::string MenuTexts(const QMenu& menu) {
  QStringList texts;
  // The texts keep their ampersands and the tab before the shortcut, so a comparison covers
  // mnemonics and shown keys too.
  for (const QAction* entry : menu.actions()) texts << (entry->isSeparator() ? QString("-") : entry->text());
  return texts.join(" | ").toStdString();
}

TEST_F(CopyCommandsTest, TheScenarioMenuListsTheScenariosAboveTheCommandsThatStepThrough) {
  const std::string commands = " | - | &Next Scenario\tCtrl+PgDown | &Previous Scenario\tCtrl+PgUp";
  OpenCopies();
  EXPECT_EQ(MenuTexts(*ViewSubmenu("scenarioMenu")),
            "Weighted | Expected | Worst case | Best case" + commands);
  // Another workbook's scenarios take the place of the first's.
  Database::CPERT other = TestSupport::CopiesWorkbook();
  // Scenario 2 is the fourth entry, after "Weighted" and scenarios 0 and 1. The test sends no
  // documentChanged itself this time, yet the menu must show the new name.
  other.views[0]->GetScenario(2).name = "Hopeful";
  document->RestoreContents(std::move(other), document->Settings(), false);
  EXPECT_EQ(MenuTexts(*ViewSubmenu("scenarioMenu")),
            "Weighted | Expected | Worst case | Hopeful" + commands);
  EXPECT_EQ(MenuTexts(*ViewSubmenu("companyMenu")), "Consolidated | Cafe 1 | Cafe 2");
}

TEST_F(CopyCommandsTest, TheLowPointAndTheStatementFollowTheCopy) {
  OpenCopies();
  auto* pane = frame->statusBar()->findChild<LowPointPane*>("lowPointPane");
  ASSERT_TRUE(pane);
  // The layout is read again at each call, because every choice of copy may build a new one.
  // Amounts are whole hundredths: 160001 is shown as 1,600.01.
  const auto SalesShown = [this] { return view->State().layout.page.rows.at(1).amounts[3]; };
  EXPECT_EQ(SalesShown(), 100000);
  Choose("scenarioList", 3);
  EXPECT_EQ(SalesShown(), 160001);
  // The pane may get its text only after the event loop has run, so this waits for the new amount
  // before the exact comparison below.
  QTRY_VERIFY(pane->text().contains("1,600.01"));
  EXPECT_EQ(pane->text().toStdString(), "Low point: 1,600.01 Apr 2009");
  Choose("companyList", 0);
  Choose("scenarioList", 0);
  EXPECT_EQ(SalesShown(), 130000) << "the weighted consolidated company";
  // Setting the flag stands for an edit: the window hears of a change, but the workbook is the
  // same and the chosen copy must survive.
  document->SetModifiedFlag(true);
  EXPECT_EQ(view->Copy(), (Database::CopyAddress{0, -1, -1})) << "an edit keeps the copy";
  EXPECT_EQ(SalesShown(), 130000);
}

TEST_F(CopyCommandsTest, OnAComputedCopyEveryFigureCommandIsOffAndTheStatusBarSaysWhy) {
  OpenCopies();
  const int figureCommands[] = {Command::EditItem, Command::ActualsUpTo, Command::ImportBankStatement};
  const QString why =
      "The weighted and consolidated figures are computed. Choose a scenario and a company to edit them.";
  // One computed half is enough to switch the commands off: the first pair is the weighted
  // scenario of a real company, the second a real scenario of the consolidated company.
  for (const auto& [scenarioEntry, companyEntry] : {std::pair{0, 1}, std::pair{2, 0}}) {
    Choose("scenarioList", scenarioEntry);
    Choose("companyList", companyEntry);
    frame->updateActions();
    for (int id : figureCommands) EXPECT_FALSE(Action(id)->isEnabled()) << id;
    EXPECT_EQ(frame->statusBar()->currentMessage(), why);
    EXPECT_TRUE(Action(Command::AddItem)->isEnabled()) << "structural commands act on every copy";
  }
  // The scenario is still "Worst case" from the last round, so a real company makes the whole copy
  // editable again.
  Choose("companyList", 2);
  frame->updateActions();
  for (int id : figureCommands) EXPECT_TRUE(Action(id)->isEnabled()) << id;
  EXPECT_EQ(frame->statusBar()->currentMessage(), "");
}

// The workbook as its file holds it, apart from the time each mark stamps.
std::vector<std::uint8_t> Bytes(const CVantrellBasDoc& document) {
  // Only this local copy of the settings gets the fixed time; the document keeps its own stamp.
  // Without it, states with equal contents could differ just by when they were marked.
  Database::DocumentSettings settings = document.Settings();
  settings.lastModified = -1;
  return Database::WriteWorkbook(settings, document.Workbook());
}

TEST_F(CopyCommandsTest, TheItemEditorEditsTheCopyShownAndUndoRestoresEachByte) {
  OpenCopies();
  Choose("scenarioList", 2);
  Choose("companyList", 2);
  const std::vector<std::uint8_t> before = Bytes(*document);
  Select(Database::kIncome, 0);
  // The script has to exist before the key press below, since it acts on the dialog while that is
  // open.
  OnModal<Dialog::CEdit_Item> script([](Dialog::CEdit_Item& editor) {
    CNumberEdit* may = editor.ValueCell(0, 4);
    // Selecting the old text first makes the typed digits replace it instead of being added to it.
    // The "80" typed is stored as 8000.
    may->selectAll();
    QTest::keyClicks(may, "80");
    Click(editor, "saveAndClose");
  });
  Keys(Qt::Key_E);
  ASSERT_EQ(script.Runs(), 1);
  // All six copies are checked, so an edit that reached another scenario or company would show up;
  // only scenario 1 of company 1 may hold 8000.
  for (int s = 0; s < 3; ++s)
    for (int c = 0; c < 2; ++c)
      EXPECT_EQ(TestSupport::LineOf(Workbook(), 0, Database::kIncome, 0, s, c).expected[4], s == 1 && c == 1 ? 8000 : 0)
          << s << ", " << c;
  EXPECT_EQ(view->Copy(), (Database::CopyAddress{0, 1, 1}));
  const std::vector<std::uint8_t> edited = Bytes(*document);
  ASSERT_TRUE(document->History().CanUndo());
  document->History().Undo();
  // Comparing the whole written workbook also catches a change outside the edited line that undo
  // leaves behind.
  EXPECT_EQ(Bytes(*document), before);
  document->History().Redo();
  EXPECT_EQ(Bytes(*document), edited);
}

}  // namespace
