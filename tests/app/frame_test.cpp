/*
 * Exercises the main window against a real document: its menus, toolbars, shortcuts, status bar,
 * font and zoom lists, title, and what it stores on closing. The fixture builds a frame on the
 * shared document and recent file list, and the tests then act from one side and check the other:
 * a triggered action or an activated list entry must reach the document, and a change made on the
 * document must show in the frame. Layout and placement pass through the profile, so a second
 * frame built on the same fixture plays the next start. The closing tests check placement scaling
 * and the recent file list without a window.
 */
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>

#include "app/command_ids.h"
#include "app/font_lists.h"
#include "app/vantrell_bas_frame.h"
#include "tests/app/document_fixture.h"

namespace {

// A separator becomes "-", so one list comparison covers both the order and the grouping of a
// menu.
QStringList Texts(const QList<QAction*>& actions) {
  QStringList texts;
  for (QAction* action : actions) texts << (action->isSeparator() ? "-" : action->text());
  return texts;
}

class FrameTest : public DocumentTest {
 protected:
  // The base fixture goes first because MakeFrame dereferences document and recent. The frame is
  // built before the new document is made, so it is already there to show that document's title,
  // font and zoom.
  void SetUp() override {
    DocumentTest::SetUp();
    frame = MakeFrame();
    regions = {0};
    ASSERT_TRUE(document->OnNewDocument());
  }
  // Can be called again within a test: the second frame shares the document and recent list, and
  // reads the toolbar layout from the profile while it is being built.
  std::unique_ptr<CVantrellBasFrame> MakeFrame() {
    return std::make_unique<CVantrellBasFrame>(*document, *recent);
  }
  QAction* Action(int id) const { return frame->Action(id); }
  // As a member of the derived fixture, the frame is destroyed before the members of DocumentTest.
  std::unique_ptr<CVantrellBasFrame> frame;
};

// Alt with the Edit and Help menus' letters runs item commands; F10 is the keyboard's way in.
TEST_F(FrameTest, F10OpensTheMenuBarAtTheFileMenu) {
  frame->show();
  frame->activateWindow();
  // Key clicks reach the menu bar only once the window is active, and activation arrives through
  // the event loop, so the test stops here if it never comes.
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame->isActiveWindow(); }));
  QTest::keyClick(frame.get(), Qt::Key_F10);
  EXPECT_TRUE(QTest::qWaitFor([&] { return frame->Menu("&File")->isVisible(); }));
  // The key goes to the open popup, not to the frame, since the popup is what takes keys while it
  // is shown.
  QTest::keyClick(frame->Menu("&File"), Qt::Key_Right);
  EXPECT_TRUE(QTest::qWaitFor([&] { return frame->Menu("E&dit")->isVisible(); })) << "and on to Edit";
  // Closes the popup, so none is left open when the fixture destroys the frame.
  QTest::keyClick(frame->Menu("E&dit"), Qt::Key_Escape);
}

// The texts are compared exactly, including the ampersand that marks the menu letter, the tab
// before the key text and the spaces in front of that tab.
TEST_F(FrameTest, MenusHoldTheirEntriesInOrder) {
  QStringList titles;
  for (QAction* menu : frame->menuBar()->actions()) titles << menu->text();
  EXPECT_EQ(titles, (QStringList{"&File", "E&dit", "&View", "&Cashflow", "&Item", "&Help"}));
  // With no file saved yet, the recent part is the single placeholder "Recent File" at index 12,
  // between the separators at 11 and 13.
  EXPECT_EQ(Texts(frame->Menu("&File")->actions()),
            (QStringList{"&New\tCtrl+N", "&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...", "-",
                         "&Import Bank Statement...", "-", "&Print...\tCtrl+P", "Print Pre&view", "P&rint Setup...", "Page Setup", "-",
                         "Recent File", "-", "E&xit"}));
  EXPECT_EQ(Texts(frame->Menu("E&dit")->actions()), (QStringList{"&Undo\tCtrl+Z", "&Redo\tCtrl+Y"}));
  EXPECT_EQ(Texts(frame->Menu("&View")->actions()),
            (QStringList{"&File Toolbar", "F&ont Toolbar", "&Cashflow Toolbar", "&Item Toolbar",
                         "&Status Bar", "-", "&Expected", "&Actual", "Va&riance"}));
  EXPECT_EQ(Texts(frame->Menu("&Cashflow")->actions()),
            (QStringList{"&Tax Setup \tAlt+T", "Display &Options \tAlt+O", "-", "Export To E&xcel \tAlt+X",
                         "-", "Add &Year \tAlt+Y", "Edit Year \tAlt+Shift+Y",
                         "Remove Year \tCtrl+Alt+Shift+Y", "-", "Actuals &Up To...", "-", "&Scenarios...",
                         "Co&mpanies..."}));
  EXPECT_EQ(Texts(frame->Menu("&Item")->actions()),
            (QStringList{"&Edit Item \tAlt+E", "-", "&Add Item \tAlt+A", "&Merge Item \tAlt+M",
                         "&Delete Item  \tAlt+D", "-", "&Hide Item \tAlt+H", "&Unhide Item \tAlt+U", "-",
                         "Ad&just Figures..."}));
  EXPECT_EQ(Texts(frame->Menu("&Help")->actions()),
            (QStringList{"&Help Topics", "&About Vantrell Basic...", "-", "Check For Updates"}));
}

TEST_F(FrameTest, RecentFilesAppearBetweenTheSeparators) {
  // Two saves put two paths on the recent list, the later one, B, in front.
  NewAndSave(Scratch("A.cfb"));
  NewAndSave(Scratch("B.cfb"));
  // The recent entries are filled in when the menu is about to show. The menu is never opened
  // here, so the signal is sent by hand.
  emit frame->Menu("&File")->aboutToShow();
  QStringList texts = Texts(frame->Menu("&File")->actions());
  // The 15 entries of the fresh menu lose the placeholder and gain two files: 15 - 1 + 2 = 16. An
  // assertion, because the lines below index up to 14.
  ASSERT_EQ(texts.size(), 16);
  EXPECT_EQ(texts[11], "-");
  EXPECT_EQ(texts[12], "&1 " + AbbreviatePath(Scratch("B.cfb"), 30));
  EXPECT_EQ(texts[13], "&2 " + AbbreviatePath(Scratch("A.cfb"), 30));
  EXPECT_EQ(texts[14], "-");
}

// Checks the shortcut the action really holds, which is separate from the key text after the tab
// in a menu entry. Exit, for example, answers to Ctrl+Q although its entry shows no key.
TEST_F(FrameTest, AcceleratorsAreBoundExceptMerge) {
  struct Case {
    int id;
    const char* keys;
  };
  for (Case c : {Case{Command::New, "Ctrl+N"}, Case{Command::Open, "Ctrl+O"}, Case{Command::Save, "Ctrl+S"},
                 Case{Command::Print, "Ctrl+P"}, Case{Command::Help, "F1"}, Case{Command::ContextHelp, "Shift+F1"},
                 Case{Command::TaxSetup, "Alt+T"}, Case{Command::DisplayOptions, "Alt+O"},
                 Case{Command::ExportToExcel, "Alt+X"}, Case{Command::AddYear, "Alt+Y"},
                 Case{Command::EditYear, "Alt+Shift+Y"}, Case{Command::RemoveYear, "Ctrl+Alt+Shift+Y"},
                 Case{Command::EditItem, "Alt+E"}, Case{Command::AddItem, "Alt+A"},
                 Case{Command::DeleteItem, "Alt+D"}, Case{Command::HideItem, "Alt+H"},
                 Case{Command::UnhideItem, "Alt+U"}, Case{Command::Undo, "Ctrl+Z"},
                 Case{Command::Redo, "Ctrl+Y"}, Case{Command::Exit, "Ctrl+Q"},
                 Case{Command::MergeItem, ""}, Case{Command::SaveAs, ""}})
    EXPECT_EQ(Action(c.id)->shortcut(), QKeySequence(c.keys)) << c.id;
}

TEST_F(FrameTest, ToolbarsHoldTheirButtonsInOrder) {
  // Buttons are told apart by object name, "command" followed by a number, so a reworded label
  // does not disturb this check of order and grouping.
  auto buttons = [this](int id) {
    QStringList names;
    for (QAction* action : frame->Toolbar(id)->actions())
      names << (action->isSeparator() ? "-" : action->objectName());
    return names;
  };
  EXPECT_EQ(frame->Toolbar(Command::FileToolbar)->windowTitle(), "File ToolBar");
  EXPECT_EQ(buttons(Command::FileToolbar),
            (QStringList{"command57600", "command57601", "command57603", "-", "command57643", "command57644",
                         "-", "command57607", "command57609",
                         "-", "command57664", "command57669"}));
  EXPECT_EQ(frame->Toolbar(Command::CashflowToolbar)->windowTitle(), "Cashflow Toolbar");
  EXPECT_EQ(buttons(Command::CashflowToolbar),
            (QStringList{"command32781", "command32782", "-", "command32795", "command32796", "command32797",
                         "-", "command32783"}));
  EXPECT_EQ(frame->Toolbar(Command::ItemToolbar)->windowTitle(), "Item Toolbar");
  EXPECT_EQ(buttons(Command::ItemToolbar),
            (QStringList{"command32776", "command32777", "command32872", "command32778", "-", "command32779",
                         "command32780"}));
  EXPECT_EQ(frame->Toolbar(Command::FontToolbar)->windowTitle(), "Font Toolbar");
  for (int id : {Command::New, Command::Undo, Command::Redo, Command::AddItem, Command::HideItem,
                 Command::ContextHelp}) {
    // value(0) gives an invalid size when an icon has no pixmap, so a missing picture fails the
    // comparison below instead of reading past the end of the list.
    QSize size = Action(id)->icon().availableSizes().value(0);
    EXPECT_EQ(size, QSize(16, 15)) << id;
  }
  EXPECT_EQ(Action(Command::AddItem)->statusTip(), "Add an item to the Cashflow");
}

TEST_F(FrameTest, SaveIsEnabledOnlyWhileModifiedAndLaterCommandsStayDisabled) {
  EXPECT_FALSE(Action(Command::Save)->isEnabled());
  for (int id : {Command::New, Command::Open, Command::SaveAs, Command::Exit, Command::About, Command::HelpTopics,
                 Command::CheckForUpdates})
    EXPECT_TRUE(Action(id)->isEnabled()) << id;
  // Any change that marks the document will do. Save must become enabled at once, without a menu
  // being opened first.
  document->SetZoom(90);
  EXPECT_TRUE(Action(Command::Save)->isEnabled());
  // The document has no path yet, so Save asks for one, and the scripted answer stands in for the
  // file dialog.
  fileDialogs.answers = {Scratch("A.cfb")};
  Action(Command::Save)->trigger();
  EXPECT_FALSE(document->IsModified());
  EXPECT_FALSE(Action(Command::Save)->isEnabled());
  // None of these has been given a handler in this fixture. The next test shows how SetCommand
  // brings one of them to life.
  for (int id : {Command::TaxSetup, Command::DisplayOptions, Command::AddYear, Command::EditYear,
                 Command::RemoveYear, Command::EditItem, Command::AddItem, Command::MergeItem,
                 Command::DeleteItem, Command::HideItem, Command::UnhideItem, Command::ExportToExcel,
                 Command::PageSetup, Command::Print, Command::PrintPreview, Command::PrintSetup})
    EXPECT_FALSE(Action(id)->isEnabled()) << id;
}

TEST_F(FrameTest, LaterCommandsFollowTheRuleTheyAreGiven) {
  int runs = 0;
  bool allowed = false;
  // The first function is what the command runs, the second the rule that decides whether it is
  // enabled. Both capture by reference, so the test can change the answer later.
  frame->SetCommand(Command::AddYear, [&] { ++runs; }, [&] { return allowed; });
  EXPECT_FALSE(Action(Command::AddYear)->isEnabled());
  allowed = true;
  // The frame cannot notice that the captured flag changed. Opening the menu is what makes it ask
  // the rule again and update the stored enabled state.
  emit frame->Menu("&Cashflow")->aboutToShow();
  EXPECT_TRUE(Action(Command::AddYear)->isEnabled());
  Action(Command::AddYear)->trigger();
  EXPECT_EQ(runs, 1);
}

TEST_F(FrameTest, ViewCommandsToggleBarsAndTheirCheckMarks) {
  // The same id names the View action and the toolbar it switches, so one loop can check both.
  for (int id : {Command::FileToolbar, Command::FontToolbar, Command::CashflowToolbar, Command::ItemToolbar}) {
    EXPECT_TRUE(Action(id)->isChecked()) << id;
    Action(id)->trigger();
    // The frame is never shown here, so isVisible would be false whatever the toolbar's state.
    // isVisibleTo asks whether the bar would be visible if the frame were.
    EXPECT_FALSE(frame->Toolbar(id)->isVisibleTo(frame.get())) << id;
    EXPECT_FALSE(Action(id)->isChecked()) << id;
    Action(id)->trigger();
    EXPECT_TRUE(Action(id)->isChecked()) << id;
  }
  Action(Command::StatusBar)->trigger();
  EXPECT_FALSE(frame->statusBar()->isVisibleTo(frame.get()));
  EXPECT_FALSE(Action(Command::StatusBar)->isChecked());
}

TEST_F(FrameTest, StatusBarShowsPromptsAndFallsBackToTheIdleText) {
  EXPECT_EQ(frame->StatusMessage()->text(), "For Help, press F1");
  QStatusTipEvent tip("Add an item to the Cashflow");
  // sendEvent delivers before it returns and leaves the event with the caller, so an event on the
  // stack will do. postEvent would take ownership and need one from the heap.
  QApplication::sendEvent(frame.get(), &tip);
  EXPECT_EQ(frame->StatusMessage()->text(), "Add an item to the Cashflow");
  QStatusTipEvent none("");
  QApplication::sendEvent(frame.get(), &none);
  EXPECT_EQ(frame->StatusMessage()->text(), "For Help, press F1");
}

TEST_F(FrameTest, FontListsHoldTheirEntries) {
  EXPECT_EQ(frame->FontSizeList()->count(), 4);
  EXPECT_EQ(frame->FontSizeList()->itemText(0), "6");
  EXPECT_EQ(frame->FontSizeList()->currentText(), "10");
  // Eleven entries from 50% to 150% match steps of ten. Later tests count on 11 to see that a
  // temporary entry has gone.
  EXPECT_EQ(frame->ZoomList()->count(), 11);
  EXPECT_EQ(frame->ZoomList()->itemText(0), "50%");
  EXPECT_EQ(frame->ZoomList()->itemText(10), "150%");
  EXPECT_EQ(frame->ZoomList()->currentText(), "100%");
  EXPECT_EQ(frame->ZoomList()->toolTip(), "Zoom");
  // The families depend on the machine, so only their presence is checked. Tests that need an
  // installed family take the last entry of this list.
  EXPECT_GT(frame->FontNameList()->count(), 0);
}

TEST_F(FrameTest, ChoosingAZoomSetsTheDocumentsZoomAndMarksItModified) {
  int index = frame->ZoomList()->findText("130%");
  frame->ZoomList()->setCurrentIndex(index);
  // Qt emits activated only for a choice made by the user, not for setCurrentIndex. The test sends
  // it by hand, and this is the path that writes to the document.
  emit frame->ZoomList()->activated(index);
  EXPECT_EQ(document->Settings().zoom, 130);
  EXPECT_TRUE(document->IsModified());
  // Guards the back() calls below, which need at least one logged change.
  ASSERT_FALSE(log.changes.empty());
  EXPECT_TRUE(log.changes.back().display && log.changes.back().marked) << "the view measures the page again";
  int size = frame->FontSizeList()->findText("12");
  frame->FontSizeList()->setCurrentIndex(size);
  emit frame->FontSizeList()->activated(size);
  // The document keeps the size in tenths of a point, so the entry "12" is stored as 120.
  EXPECT_EQ(document->Settings().fontSize, 120);
  const int last = frame->FontNameList()->count() - 1;
  QString family = frame->FontNameList()->itemText(last);
  frame->FontNameList()->setCurrentIndex(last);
  emit frame->FontNameList()->activated(last);
  EXPECT_EQ(QString::fromStdString(document->Settings().fontName), family);
}

TEST_F(FrameTest, TheFontToolbarShowsTheDisplaySettingsOfEveryWorkbookShown) {
  // Both values are set on the document, not through the lists, so the lists can only be right if
  // the frame follows the document's changes.
  document->SetZoom(80);
  document->SetDisplayFontSize(120);
  EXPECT_EQ(frame->ZoomList()->currentText(), "80%");
  EXPECT_EQ(frame->FontSizeList()->currentText(), "12");
  fileDialogs.answers = {Scratch("A.cfb")};
  ASSERT_TRUE(document->DoFileSave());
  regions = {0};
  // The new document brings back 100% and size 10. Without that step in between, the reopened
  // file's 80% and 12 could simply be left over from before.
  ASSERT_TRUE(document->OnNewDocument());
  EXPECT_EQ(frame->ZoomList()->currentText(), "100%");
  EXPECT_EQ(frame->FontSizeList()->currentText(), "10");
  ASSERT_TRUE(document->OnOpenDocument(Scratch("A.cfb"), true));
  EXPECT_EQ(frame->ZoomList()->currentText(), "80%");
  EXPECT_EQ(frame->FontSizeList()->currentText(), "12");
}

TEST_F(FrameTest, ZoomStepsStopAtTheEnds) {
  // SelectZoom moves only the list and leaves the document at 100. The 150 expected below
  // therefore shows that a step at the end of the list still writes the shown zoom to the
  // document.
  frame->SelectZoom("150");
  frame->ZoomNext();
  EXPECT_EQ(frame->ZoomList()->currentText(), "150%");
  EXPECT_EQ(document->Settings().zoom, 150);
  frame->SelectZoom("50");
  frame->ZoomPrevious();
  EXPECT_EQ(frame->ZoomList()->currentText(), "50%");
  EXPECT_EQ(document->Settings().zoom, 50);
  frame->ZoomNext();
  EXPECT_EQ(frame->ZoomList()->currentText(), "60%");
  EXPECT_EQ(document->Settings().zoom, 60);
}

TEST_F(FrameTest, AZoomStepThatChangesNothingLeavesTheWorkbookUnmodified) {
  for (const char* end : {"150%", "50%"}) {
    // Chosen as a user would, so that the document itself holds the end value. The save then
    // clears the modified mark, and the step that follows writes a zoom the document already has.
    int index = frame->ZoomList()->findText(end);
    frame->ZoomList()->setCurrentIndex(index);
    emit frame->ZoomList()->activated(index);
    fileDialogs.answers = {Scratch("zoomed.cfb")};
    ASSERT_TRUE(document->DoFileSave());
    if (QString(end) == "150%")
      frame->ZoomNext();
    else
      frame->ZoomPrevious();
    EXPECT_EQ(frame->ZoomList()->currentText(), end);
    EXPECT_FALSE(document->IsModified()) << end;
  }
}

TEST_F(FrameTest, ZoomKeysStepTheZoomAndCtrlZeroGoesBackToOneHundred) {
  frame->show();
  frame->activateWindow();
  // Shortcuts work only in the active window, so the test waits for activation before it sends
  // keys.
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  QTest::keyClick(frame.get(), Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(document->Settings().zoom, 110);
  // Plus shares a key with the equals sign on many keyboards, so Ctrl with either one zooms in.
  // The zoom runs 100, 110, 120, back to 100, then 90.
  QTest::keyClick(frame.get(), Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_EQ(document->Settings().zoom, 120);
  QTest::keyClick(frame.get(), Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(document->Settings().zoom, 100);
  QTest::keyClick(frame.get(), Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(document->Settings().zoom, 90);
  EXPECT_EQ(frame->ZoomList()->currentText(), "90%");
}

TEST_F(FrameTest, TheTitleCarriesTheModifiedMarker) {
  // "[*]" is Qt's place for the modified marker. windowTitle returns it as written whether or not
  // the document is modified, so the state has to be read from isWindowModified.
  EXPECT_EQ(frame->windowTitle(), "Untitled[*] - Vantrell Basic");
  EXPECT_FALSE(frame->isWindowModified());
  document->SetZoom(90);
  EXPECT_TRUE(frame->isWindowModified());
  fileDialogs.answers = {Scratch("Marked.cfb")};
  ASSERT_TRUE(document->DoFileSave());
  EXPECT_FALSE(frame->isWindowModified());
  EXPECT_EQ(frame->windowTitle(), "Marked.cfb[*] - Vantrell Basic");
}

TEST_F(FrameTest, SelectionsMadeInCodeShowTheStoredValues) {
  // Turns the stored tenths of a point into the text of the list: 120 / 10 gives "12".
  frame->SelectFontSize(QString::number(120 / 10));
  EXPECT_EQ(frame->FontSizeList()->currentText(), "12");
  frame->SelectZoom("75");
  EXPECT_EQ(frame->ZoomList()->currentText(), "75%") << "a zoom the list does not offer is shown all the same";
  // The extra 75% is put in numeric order, between 70% and 80%, and not at the end. That is why
  // the ZoomNext below lands on 80.
  EXPECT_EQ(frame->ZoomList()->itemText(frame->ZoomList()->currentIndex() + 1), "80%");
  EXPECT_FALSE(document->IsModified()) << "selections made in code change nothing";
  frame->ZoomNext();
  EXPECT_EQ(document->Settings().zoom, 80);
  // Selecting a zoom the list does offer must leave no extra entry behind, which would otherwise
  // add up as workbooks are opened one after another.
  frame->SelectZoom("110");
  EXPECT_EQ(frame->ZoomList()->currentText(), "110%");
  EXPECT_EQ(frame->ZoomList()->count(), 11) << "and leaves the list with the workbook";
}

TEST_F(FrameTest, FontListNamesEachFamilyOnceWithoutFoundryTags) {
  QStringList entries;
  for (int i = 0; i < frame->FontNameList()->count(); ++i) entries << frame->FontNameList()->itemText(i);
  // removeDuplicates returns how many entries it took out, so 0 means no family was listed twice.
  EXPECT_EQ(entries.removeDuplicates(), 0);
  // Qt adds the foundry in square brackets when several foundries supply a family of the same
  // name.
  for (const QString& entry : entries) EXPECT_FALSE(entry.contains('[')) << entry.toStdString();
  EXPECT_EQ(WithoutFoundry("Nimbus Sans [urw]"), "Nimbus Sans");
  EXPECT_EQ(WithoutFoundry("Nimbus Sans"), "Nimbus Sans");
}

TEST_F(FrameTest, AFontThatIsNotInstalledIsShownWithTheFamilyDrawnInstead) {
  QString installed = frame->FontNameList()->itemText(frame->FontNameList()->count() - 1);
  // Asks Qt which family it really draws for a missing name, since the substitute differs between
  // machines.
  QString shownAs = QFontInfo(QFont("No Such Font Family")).family();
  frame->SelectFontName("No Such Font Family");
  EXPECT_EQ(frame->FontNameList()->currentText(), "No Such Font Family (shown as " + shownAs + ")");
  EXPECT_GT(frame->FontNameList()->width(), 150) << "wide enough to read the stand-in";
  frame->SelectFontName(installed.toLower());
  EXPECT_EQ(frame->FontNameList()->currentText(), installed) << "installed names match whatever their case";
  EXPECT_EQ(frame->FontNameList()->width(), 150);
  // Matched by its beginning, because the entry's full text goes on with the substitute family in
  // brackets.
  EXPECT_EQ(frame->FontNameList()->findText("No Such Font Family", Qt::MatchStartsWith), -1)
      << "the stand-in entry leaves with its workbook";
  frame->SelectFontName("");
  EXPECT_EQ(frame->FontNameList()->currentText(), "Default font (shown as " + QFontInfo(QFont("")).family() + ")");
  EXPECT_FALSE(document->IsModified()) << "showing the font changes nothing";
}

TEST_F(FrameTest, OpeningAWorkbookShowsItsFontAndZoomEvenInTheSameWindow) {
  const QString sample = QString(VANTRELL_TEST_DATA) + "/samples/sample-3.cfb";
  ASSERT_TRUE(document->OnOpenDocument(sample, false));
  const std::string stored = document->Settings().fontName;
  // The entry's data holds the workbook's own font name, while its text may go on with "(shown as
  // ...)". Hence the exact comparison here and startsWith for the text.
  EXPECT_EQ(frame->FontNameList()->currentData().toString().toStdString(), stored);
  EXPECT_TRUE(frame->FontNameList()->currentText().startsWith(QString::fromStdString(stored)));
  EXPECT_EQ(frame->ZoomList()->currentText(), QString("%1%").arg(document->Settings().zoom));
  // The stand-in entry chosen again keeps the workbook's own name.
  emit frame->FontNameList()->activated(frame->FontNameList()->currentIndex());
  // Choosing an entry must store its data, not its text. Otherwise the "(shown as ...)" wording
  // would end up in the workbook as a font name.
  EXPECT_EQ(document->Settings().fontName, stored);
  // Makes two files that differ in zoom from one document, using DoSaveAs so that the second goes
  // to a path of its own.
  for (int zoom : {130, 60}) {
    document->SetZoom(zoom);
    fileDialogs.answers = {Scratch(QString("zoom%1.cfb").arg(zoom))};
    ASSERT_TRUE(document->DoSaveAs());
  }
  ASSERT_TRUE(document->OnOpenDocument(Scratch("zoom130.cfb"), false));
  EXPECT_EQ(frame->ZoomList()->currentText(), "130%");
  // Opened in the same frame straight after the 130% file, so a list that kept the earlier
  // workbook's zoom would be caught.
  ASSERT_TRUE(document->OnOpenDocument(Scratch("zoom60.cfb"), false));
  EXPECT_EQ(frame->ZoomList()->currentText(), "60%");
  EXPECT_EQ(document->Settings().zoom, 60);
}

TEST_F(FrameTest, ContextMenusOfferTheYearOrTheItemCommands) {
  auto yearMenu = frame->ContextMenu(CVantrellBasFrame::ContextArea::YearTab);
  ASSERT_TRUE(yearMenu);
  EXPECT_EQ(Texts(yearMenu->actions()),
            (QStringList{"Add &Year \tAlt+Y", "Edit Year \tAlt+Shift+Y", "Remove Year \tCtrl+Alt+Shift+Y"}));
  auto itemMenu = frame->ContextMenu(CVantrellBasFrame::ContextArea::StatementOnYearPage);
  ASSERT_TRUE(itemMenu);
  // The context menu is compared with the Item menu itself and not with a second list of texts, so
  // the two must stay the same when an entry is added.
  EXPECT_EQ(Texts(itemMenu->actions()), Texts(frame->Menu("&Item")->actions()));
  EXPECT_FALSE(frame->ContextMenu(CVantrellBasFrame::ContextArea::Elsewhere));
}

TEST_F(FrameTest, CloseSavesLayoutAndPlacementEvenWhenCancelled) {
  frame->setGeometry(100, 80, 640, 480);
  // Leaves the document modified, so that closing asks whether to save and the Cancel below has a
  // question to answer.
  document->SetZoom(70);
  prompts.Script({Platform::PromptAnswer::Cancel});
  EXPECT_FALSE(frame->close());
  EXPECT_TRUE(profile->Contains("ToolbarSettingsBas", "BarState"));
  // The default of -1 keeps a missing key apart from a stored 0, so this proves that the value was
  // written.
  EXPECT_EQ(profile->ReadInt("clientBas", "maximized", -1), 0);
  EXPECT_EQ(profile->ReadInt("clientBas", "width", -1), 640);
  EXPECT_EQ(profile->ReadInt("clientBas", "top", -1), 80);
  // The close was refused and the change is still unsaved, so the recovery file must still be
  // there.
  EXPECT_EQ(RecoveryFiles(), QStringList{RecoveryNameOf(*document)});
  // No discards the change and lets the window close, after which the recovery file must be gone.
  prompts.Script({Platform::PromptAnswer::No});
  EXPECT_TRUE(frame->close());
  EXPECT_TRUE(RecoveryFiles().isEmpty()) << "a normal exit leaves no recovery file";
}

TEST_F(FrameTest, ToolbarLayoutComesBackAtTheNextStart) {
  Action(Command::ItemToolbar)->trigger();
  frame->addToolBar(Qt::LeftToolBarArea, frame->Toolbar(Command::CashflowToolbar));
  // Closing is what writes the layout to the profile, so it has to succeed before the next frame
  // is built. The document is unmodified, and no answer is scripted.
  ASSERT_TRUE(frame->close());
  auto next = MakeFrame();
  EXPECT_FALSE(next->Toolbar(Command::ItemToolbar)->isVisibleTo(next.get()));
  EXPECT_FALSE(next->Action(Command::ItemToolbar)->isChecked());
  EXPECT_EQ(next->toolBarArea(next->Toolbar(Command::CashflowToolbar)), Qt::LeftToolBarArea);
}

TEST_F(FrameTest, DamagedToolbarLayoutIsIgnored) {
  // Written under the key that closing uses, and before the frame is built, because the layout is
  // read during construction. The toolbars must then keep their default state.
  profile->WriteBinary("ToolbarSettingsBas", "BarState", QByteArray("not a layout"));
  auto next = MakeFrame();
  EXPECT_TRUE(next->Toolbar(Command::ItemToolbar)->isVisibleTo(next.get()));
}

TEST_F(FrameTest, PlacementIsRestoredScaledToTheScreen) {
  profile->WriteInt("clientBas", "maximized", 0);
  profile->WriteInt("clientBas", "screenx", 1920);
  profile->WriteInt("clientBas", "screeny", 1080);
  profile->WriteInt("clientBas", "left", 300);
  profile->WriteInt("clientBas", "top", 150);
  profile->WriteInt("clientBas", "width", 1200);
  profile->WriteInt("clientBas", "height", 900);
  auto next = MakeFrame();
  // The toolbar layout comes back during construction, but placement needs this call. The screen
  // size is passed in, so the result does not depend on the display running the test.
  next->RestorePlacement(QSize(1280, 720));
  // Both axes shrink by two thirds, 1280 / 1920 and 720 / 1080: left 300 becomes 200, top 150
  // becomes 100, width 1200 becomes 800 and height 900 becomes 600.
  EXPECT_EQ(next->geometry(), QRect(200, 100, 800, 600));
}

TEST(WindowPlacement, ScalesByTheRatioOfTheScreens) {
  WindowPlacement saved{false, QRect(300, 150, 1200, 900), QSize(1920, 1080)};
  EXPECT_EQ(ScaledRect(saved, QSize(1280, 720)), QRect(200, 100, 800, 600));
  EXPECT_EQ(ScaledRect(saved, QSize(1920, 1080)), QRect(300, 150, 1200, 900));
  // A maximized placement gives no rectangle even though one is supplied. The next line gets the
  // same result for a placement without a rectangle.
  EXPECT_EQ(ScaledRect(WindowPlacement{true, QRect(1, 2, 3, 4), QSize(10, 10)}, QSize(20, 20)), std::nullopt);
  EXPECT_EQ(ScaledRect(WindowPlacement{}, QSize(20, 20)), std::nullopt);
}

TEST(WindowPlacement, MaximizedIsWrittenAloneAndReadAlone) {
  // Starts from an empty profile, since the test relies on certain keys being absent.
  TestSupport::ResetUserState();
  Platform::ProfileSettings profile;
  SaveWindowPlacement(profile, {true, QRect(1, 2, 3, 4), QSize(800, 600)});
  EXPECT_EQ(profile.ReadInt("clientBas", "maximized", -1), 1);
  EXPECT_FALSE(profile.Contains("clientBas", "width"));
  EXPECT_FALSE(profile.Contains("clientBas", "screenx"));
  // Puts a size next to the maximized flag, to show that loading still leaves the rectangle out
  // when the flag is set.
  profile.WriteInt("clientBas", "width", 500);
  profile.WriteInt("clientBas", "height", 500);
  WindowPlacement read = LoadWindowPlacement(profile, QSize(800, 600));
  EXPECT_TRUE(read.maximized);
  EXPECT_FALSE(read.rect);
}

TEST(WindowPlacement, MissingScreenSizeDefaultsToTheCurrentScreen) {
  TestSupport::ResetUserState();
  Platform::ProfileSettings profile;
  profile.WriteInt("clientBas", "width", 600);
  profile.WriteInt("clientBas", "height", 400);
  WindowPlacement read = LoadWindowPlacement(profile, QSize(1024, 768));
  // Without a saved screen size the ratio is 1, so 600 by 400 stays as it is. The missing left and
  // top count as 0, and the missing maximized flag as not maximized.
  EXPECT_EQ(ScaledRect(read, QSize(1024, 768)), QRect(0, 0, 600, 400));
}

TEST(RecentFiles, KeepsFourNewestFirstAndShortensLongPaths) {
  TestSupport::ResetUserState();
  Platform::ProfileSettings profile;
  RecentFileList recent(&profile);
  for (const char* path : {"/a/1.cfb", "/a/2.cfb", "/a/3.cfb", "/a/4.cfb", "/a/5.cfb", "/a/3.cfb"}) recent.Add(path);
  // After the fifth path the list is 5, 4, 3, 2 and path 1 has dropped out. Adding 3 again moves
  // it to the front without listing it twice, which gives 3, 5, 4, 2.
  EXPECT_EQ(recent.Paths(), (QStringList{"/a/3.cfb", "/a/5.cfb", "/a/4.cfb", "/a/2.cfb"}));
  // A second list on the same profile sees the same paths, so Add must have stored them already.
  EXPECT_EQ(RecentFileList(&profile).Paths(), recent.Paths());
  EXPECT_EQ(profile.ReadString("Recent File List Bas", "File1"), "/a/3.cfb");
  // The first folder and as many trailing parts as fit are kept. This result has 28 characters,
  // and "/Accounts" would bring it to 37, over the limit of 30.
  EXPECT_EQ(AbbreviatePath("/home/someone/Documents/Accounts/Forecasts/Shop.cfb", 30), "/home/.../Forecasts/Shop.cfb");
  EXPECT_EQ(AbbreviatePath("/short/Shop.cfb", 30), "/short/Shop.cfb");
  // The file name alone has 38 characters. It is kept whole even beyond the limit, and only the
  // folders are dropped.
  EXPECT_EQ(AbbreviatePath("/x/a-file-name-far-longer-than-thirty.cfb", 30), "a-file-name-far-longer-than-thirty.cfb");
  // The index counts from 0, the number shown in the menu from 1.
  EXPECT_EQ(recent.MenuText(0), "&1 /a/3.cfb");
}

}  // namespace
