#include "app/undo_history.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>

#include "app/command_ids.h"
#include "app/edit_item_command.h"
#include "app/graph_commands.h"
#include "app/undo_commands.h"
#include "app/vantrell_bas_frame.h"
#include "dialogs/edit_item_dlg.h"
#include "model/item.h"
#include "platform/file_names.h"
#include "tests/app/item_editor_fixture.h"
#include "tests/support/workbook_builder.h"
#include "view/layout/graph_series.h"
#include "view/number_edit.h"
#include "view/vantrell_bas_view.h"

namespace {

using Dialog::CEdit_Item;

constexpr int kApr = 3;

class UndoTest : public ItemEditorTest {
 public:  // the table's commands drive the fixture
  void SetUp() override {
    ItemEditorTest::SetUp();
    InstallUndoCommands(*frame, History());
    ShowTheYearOfEachStep(*document, *statement);
  }

  UndoHistory& History() { return document->History(); }
  CVantrellBasDoc& Document() { return *document; }
  QAction* Action(int id) const { return frame->Action(id); }

  // The workbook as a file holds it, apart from its "Last Modified:" time, which every mark stamps.
  std::vector<uint8_t> Bytes() const {
    // This is a copy, so fixing the time at -1 makes two states comparable without touching the
    // document.
    Database::DocumentSettings settings = document->Settings();
    settings.lastModified = -1;
    return Database::WriteWorkbook(settings, document->Workbook());
  }
  // Keeps the "Last Modified:" time, for comparing with a file on disk.
  std::vector<uint8_t> ExactBytes() const { return Database::WriteWorkbook(document->Settings(), document->Workbook()); }

  // A command's change made straight through the model, then announced as the commands do.
  void AddLine(const std::string& name) {
    UndoHistory::Step step(History(), "Add Item");
    document->Workbook().AddLine(name, Database::kIncome);
    document->SetModifiedFlag(true);
  }
  void ZoomTo(int percent) { document->SetZoom(percent); }
  // File > Save of a workbook never saved, into path.
  bool SaveFile(const QString& path) {
    fileDialogs.answers = {path};
    return document->DoFileSave();
  }
  // The display settings, apart from the time every mark stamps.
  Database::DocumentSettings Display() const {
    Database::DocumentSettings settings = document->Settings();
    settings.lastModified = -1;
    return settings;
  }
  // The statement view's callbacks for the graph page, as the application installs them.
  View::StatementCommands GraphCommands() {
    View::StatementCommands commands;
    InstallGraphCommands(*document, commands);
    return commands;
  }
  // The user picks the entry after the one shown.
  static void ChooseNext(QComboBox* list) {
    const int index = (list->currentIndex() + 1) % list->count();
    list->setCurrentIndex(index);
    emit list->activated(index);
  }

};

TEST_F(UndoTest, EachCommandIsOneStepThatUndoesAndRedoesByteForByte) {
  struct Case {
    const char* command;
    const char* step;
    std::function<void(UndoTest&)> run;
    std::function<void(UndoTest&)> prepare = [](UndoTest&) {};
  };
  const Case cases[] = {
      {"item editor, Save && Close", "Edit Item",
       [](UndoTest& t) {
         t.WhenEditorOpens([](CEdit_Item& editor) {
           Type(editor, 0, kApr, "2,000");
           Click(editor, "saveAndClose");
         });
         t.Action(Command::EditItem)->trigger();
       }},
      {"command marking three times", "Add Item",
       [](UndoTest& t) {
         t.frame->SetCommand(Command::AddItem, [&t] {
           for (const char* name : {"Fees", "Grants", "Royalties"}) t.AddLine(name);
         }, [] { return true; });
         t.Action(Command::AddItem)->trigger();
       }},
      {"command from a menu entry with a trailing space", "Tax Setup",
       [](UndoTest& t) {
         t.frame->SetCommand(Command::TaxSetup, [&t] { t.AddLine("Interest"); }, [] { return true; });
         t.Action(Command::TaxSetup)->trigger();
       }},
      // A mark outside any command, as the view's drag makes, even one made before its change.
      {"view's line drag: a mark outside any command", "Move Item",
       [](UndoTest& t) {
         t.History().NameLooseChange("Move Item");
         t.Document().SetModifiedFlag(true);
         ASSERT_EQ(t.Document().Workbook().MoveLine(Database::kIncome, 0, 1), 0);
         QTRY_COMPARE(t.History().UndoName(), QString("Move Item"));
       },
       [](UndoTest& t) {
         t.AddLine("Sales");
         t.AddLine("Rent");
         t.History().Flush();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    regions = {0};
    ASSERT_TRUE(document->OnNewDocument());
    ASSERT_FALSE(History().CanUndo());
    c.prepare(*this);
    const int stepsBefore = History().Count();
    const std::vector<uint8_t> before = Bytes();
    c.run(*this);
    History().Flush();
    const std::vector<uint8_t> edited = Bytes();
    ASSERT_NE(edited, before);
    EXPECT_EQ(History().UndoName(), c.step);
    EXPECT_EQ(Action(Command::Undo)->text(), QString("&Undo %1\tCtrl+Z").arg(c.step));
    ASSERT_TRUE(Action(Command::Undo)->isEnabled());
    EXPECT_EQ(History().Count(), stepsBefore + 1);

    Action(Command::Undo)->trigger();
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(document->IsModified(), stepsBefore > 0);
    EXPECT_EQ(Action(Command::Redo)->text(), QString("&Redo %1\tCtrl+Y").arg(c.step));
    ASSERT_TRUE(Action(Command::Redo)->isEnabled());

    Action(Command::Redo)->trigger();
    EXPECT_EQ(Bytes(), edited);
    EXPECT_TRUE(document->IsModified());
    EXPECT_FALSE(Action(Command::Redo)->isEnabled());
  }
}

TEST_F(UndoTest, EverySaveInTheItemEditorIsAStepOfItsOwn) {
  const std::vector<uint8_t> start = Bytes();
  std::vector<uint8_t> afterFirstSave;
  WhenEditorOpens([this, &afterFirstSave](CEdit_Item& editor) {
    Type(editor, 0, kApr, "2,000");
    Click(editor, "save");
    // Read while the editor is still open, between its two saves, as the state the first undo must
    // return to.
    afterFirstSave = Bytes();
    Type(editor, 0, kApr, "3,000");
    Click(editor, "saveAndClose");
  });
  Action(Command::EditItem)->trigger();
  // Both saves happen inside one trigger of the action, yet they are not merged as nested steps
  // are.
  ASSERT_EQ(History().Count(), 2);
  EXPECT_EQ(History().UndoName(), "Edit Item");
  History().Undo();
  EXPECT_EQ(Bytes(), afterFirstSave);
  EXPECT_TRUE(document->IsModified());
  History().Undo();
  EXPECT_EQ(Bytes(), start);
}

// A save in the editor is recorded once control is back in the event loop; whatever comes before that
// (the next save, Undo, a save of the file) finds it a step of its own, in the editor that Edit Item
// opens and in the one the statement opens for a double-clicked line, outside any command.
TEST_F(UndoTest, ASaveInTheEditorStaysAStepOfItsOwnWhateverComesBeforeTheEventLoop) {
  using Record = std::vector<uint8_t>;
  struct Case {
    const char* name;
    const char* firstSave;
    // Runs in the editor's script right after the first save, before the event loop runs again.
    std::function<void(UndoTest&, CEdit_Item&, const Record& start)> then;
    std::function<void(UndoTest&, const Record& start, const Record& saved)> check;
  };
  const Case cases[] = {
      {"the next save", "save",
       [](UndoTest&, CEdit_Item& editor, const Record&) {
         Type(editor, 0, kApr, "3,000");
         Click(editor, "saveAndClose");
       },
       [](UndoTest& t, const Record& start, const Record& saved) {
         ASSERT_EQ(t.History().Count(), 2);
         t.History().Undo();
         EXPECT_EQ(t.Bytes(), saved);
         EXPECT_EQ(t.History().UndoName(), "Edit Item");
         t.History().Undo();
         EXPECT_EQ(t.Bytes(), start);
       }},
      {"Undo", "saveAndClose",
       [](UndoTest& t, CEdit_Item&, const Record& start) {
         t.Action(Command::Undo)->trigger();
         EXPECT_EQ(t.Bytes(), start);
       },
       [](UndoTest& t, const Record& start, const Record& saved) {
         EXPECT_EQ(t.Bytes(), start);
         EXPECT_FALSE(t.Document().IsModified());
         ASSERT_EQ(t.History().Count(), 1);
         EXPECT_EQ(t.History().RedoName(), "Edit Item");
         t.History().Redo();
         EXPECT_EQ(t.Bytes(), saved);
       }},
      {"a save of the file", "saveAndClose",
       [](UndoTest& t, CEdit_Item&, const Record&) {
         ASSERT_TRUE(t.SaveFile(Scratch("saved-at-once.cfb")));
       },
       [](UndoTest& t, const Record& start, const Record& saved) {
         EXPECT_TRUE(t.History().IsClean());
         ASSERT_EQ(t.History().Count(), 1);
         EXPECT_EQ(t.History().UndoName(), "Edit Item");
         t.History().Undo();
         EXPECT_EQ(t.Bytes(), start);
         EXPECT_TRUE(t.Document().IsModified());
         t.History().Redo();
         EXPECT_EQ(t.Bytes(), saved);
         EXPECT_FALSE(t.Document().IsModified());
       }},
  };
  for (const bool fromCommand : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (fromCommand ? ", from Edit Item" : ", from the statement"));
      regions = {0};
      ASSERT_TRUE(document->OnNewDocument());
      const Record start = Bytes();
      Record saved;
      WhenEditorOpens([this, &c, &start, &saved](CEdit_Item& editor) {
        Type(editor, 0, kApr, "2,000");
        Click(editor, c.firstSave);
        saved = Bytes();
        c.then(*this, editor, start);
      });
      if (fromCommand)
        Action(Command::EditItem)->trigger();
      else
        RunItemEditor(*document, *statement, {.lineType = Database::kBankAccount});
      ASSERT_NE(saved, start);
      c.check(*this, start, saved);
    }
  }
}

TEST_F(UndoTest, UndoingToTheSavedStateClearsTheModifiedFlagAndTheRecoveryCopy) {
  const QString path = Scratch("saved.cfb");
  fileDialogs.answers = {path};
  ASSERT_TRUE(document->DoFileSave());
  ASSERT_FALSE(document->IsModified());
  AddLine("Sales");
  AddLine("Rent");
  ASSERT_EQ(History().Count(), 2);
  EXPECT_FALSE(RecoveryFiles().isEmpty());

  History().Undo();
  EXPECT_TRUE(document->IsModified());
  History().Undo();
  EXPECT_TRUE(History().IsClean());
  EXPECT_FALSE(document->IsModified());
  EXPECT_FALSE(Action(Command::Save)->isEnabled());
  EXPECT_EQ(ExactBytes(), Contents(path));  // the saved "Last Modified:" time too
  EXPECT_TRUE(RecoveryFiles().isEmpty());
  EXPECT_TRUE(frame->ZoomList()->currentText().startsWith("100")) << frame->ZoomList()->currentText().toStdString();

  // Redo leaves the saved state again: modified, and the recovery copy is written as for any edit.
  History().Redo();
  EXPECT_TRUE(document->IsModified());
  EXPECT_FALSE(RecoveryFiles().isEmpty());
  EXPECT_TRUE(Action(Command::Undo)->isEnabled());
}

// Once a state's record is packed, its next step's differences, its undo, its saved state and its
// recovery copy all come from the packed form, byte for byte.
TEST_F(UndoTest, APackedStateUndoesRedoesAndWritesItsRecoveryCopyByteForByte) {
  const QString path = Scratch("packed.cfb");
  fileDialogs.answers = {path};
  ASSERT_TRUE(document->DoFileSave());
  History().FinishPacking();
  const std::vector<uint8_t> saved = Bytes();
  AddLine("Sales");
  History().Flush();
  History().FinishPacking();
  const std::vector<uint8_t> added = Bytes();
  AddLine("Rent");
  History().Flush();
  History().FinishPacking();
  const std::vector<uint8_t> both = Bytes();
  ASSERT_EQ(History().Count(), 2);

  History().Undo();
  History().FinishPacking();
  EXPECT_EQ(Bytes(), added);
  History().Undo();
  History().FinishPacking();
  EXPECT_EQ(Bytes(), saved);
  EXPECT_TRUE(History().IsClean());
  EXPECT_FALSE(document->IsModified());
  History().Redo();
  History().FinishPacking();
  History().Redo();
  History().FinishPacking();
  EXPECT_EQ(Bytes(), both);
  EXPECT_FALSE(History().IsClean());

  ZoomTo(75);  // a display setting: its recovery copy is written from the packed record
  const QStringList copies = RecoveryFiles();
  ASSERT_EQ(copies.size(), 1);
  EXPECT_EQ(Contents(RecoveryFolder() + copies[0]),
            Database::WriteRecoveryFile(Platform::LocalPath(path), document->Settings(), document->Workbook()));
}

// A step recorded before the packing of the state before it is taken in: that packing is dropped, and
// the newest state is the one packed and written.
TEST_F(UndoTest, AStepRecordedWhileTheRecordBeforeIsPackedLeavesTheNewestStatePacked) {
  const std::vector<uint8_t> start = Bytes();
  AddLine("Sales");
  History().Flush();  // its packing starts; its result waits for the event loop
  const std::vector<uint8_t> added = Bytes();
  AddLine("Rent");
  History().Flush();
  const std::vector<uint8_t> both = Bytes();
  History().FinishPacking();
  History().Undo();
  EXPECT_EQ(Bytes(), added);
  History().Undo();
  EXPECT_EQ(Bytes(), start);
  History().Redo();
  History().Redo();
  EXPECT_EQ(Bytes(), both);

  History().FinishPacking();
  ZoomTo(75);  // its recovery copy is written from the newest packed record
  const QStringList copies = RecoveryFiles();
  ASSERT_EQ(copies.size(), 1);
  Database::DocumentSettings settings;
  Database::CPERT copied;
  ASSERT_EQ(Database::ReadWorkbook(Contents(RecoveryFolder() + copies[0]), settings, copied).status,
            Database::ReadStatus::Ok);
  EXPECT_EQ(Database::WriteRootRecord(copied), Database::WriteRootRecord(document->Workbook()));
}

// A save serialises the workbook afresh; the packed form of those same bytes stays in their place.
TEST_F(UndoTest, ASaveLeavesTheRecordHeldPackedAlone) {
  AddLine("Sales");
  History().Flush();
  History().FinishPacking();
  fileDialogs.answers = {Scratch("kept.cfb")};
  ASSERT_TRUE(document->DoFileSave());
  History().FinishPacking();
  EXPECT_NE(document->RootRecord(), document->RootRecord()) << "each call unpacks afresh: no whole record is held";
  EXPECT_EQ(*document->RootRecord(), Database::WriteRootRecord(document->Workbook()));
  EXPECT_TRUE(History().IsClean());
}

TEST_F(UndoTest, SavingAfterAnUndoMakesThatTheCleanState) {
  AddLine("Sales");
  AddLine("Rent");
  History().Undo();
  // The save happens with only Sales present, one step in, and keeps the redo step for Rent. From
  // then on the document is clean at that position alone: modified with both lines, and modified
  // again with none.
  fileDialogs.answers = {Scratch("half.cfb")};
  ASSERT_TRUE(document->DoFileSave());
  History().Redo();
  EXPECT_TRUE(document->IsModified());
  History().Undo();
  EXPECT_FALSE(document->IsModified());
  History().Undo();
  EXPECT_TRUE(document->IsModified());
}

TEST_F(UndoTest, ANewEditAfterAnUndoDropsTheRedoSteps) {
  AddLine("Sales");
  AddLine("Rent");
  History().Undo();
  ASSERT_TRUE(History().CanRedo());
  ZoomTo(75);
  EXPECT_TRUE(History().CanRedo()) << "a display setting is no step";
  AddLine("Fees");
  EXPECT_FALSE(History().CanRedo());
  EXPECT_FALSE(Action(Command::Redo)->isEnabled());
  EXPECT_EQ(Action(Command::Redo)->text(), "&Redo\tCtrl+Y");
  EXPECT_EQ(History().Count(), 2);
  EXPECT_EQ(History().UndoName(), "Add Item");
}

TEST_F(UndoTest, OpeningOrCreatingAWorkbookEmptiesTheHistory) {
  const QString path = Scratch("other.cfb");
  AddLine("Sales");
  fileDialogs.answers = {path};
  ASSERT_TRUE(document->DoFileSave());
  AddLine("Rent");
  ASSERT_TRUE(History().CanUndo());
  // Rent was added after the save, so opening a file asks about unsaved changes; No discards them.
  prompts.Script({Platform::PromptAnswer::No});
  ASSERT_TRUE(frame->OpenFile(path));
  EXPECT_EQ(History().Count(), 0);
  EXPECT_FALSE(Action(Command::Undo)->isEnabled());
  EXPECT_EQ(Action(Command::Undo)->text(), "&Undo\tCtrl+Z");

  AddLine("Rent");
  regions = {0};
  ASSERT_TRUE(document->OnNewDocument());
  EXPECT_EQ(History().Count(), 0);
}

TEST_F(UndoTest, AMarkThatChangesNothingMakesNoStepButLeavesTheSavedState) {
  document->SetModifiedFlag(true);
  // The history compares the states here, finds them equal and records nothing, but the mark has
  // already given up the saved state. That is why undoing Sales below does not make the document
  // clean again.
  History().Flush();
  EXPECT_EQ(History().Count(), 0);
  AddLine("Sales");
  History().Undo();
  EXPECT_TRUE(document->IsModified());  // the mark still stands
}

TEST_F(UndoTest, TheOldestStepsGoPastTheStepLimit) {
  EXPECT_EQ(UndoHistory::kMaxSteps, 100);
  std::vector<std::vector<uint8_t>> states{Bytes()};
  for (int i = 0; i < UndoHistory::kMaxSteps + 5; ++i) {
    AddLine("Line " + std::to_string(i));
    states.push_back(Bytes());
  }
  EXPECT_EQ(History().Count(), UndoHistory::kMaxSteps);
  while (History().CanUndo()) History().Undo();
  EXPECT_EQ(Bytes(), states[5]);  // the state after the fifth step
  EXPECT_TRUE(document->IsModified());       // the saved state was dropped
}

TEST_F(UndoTest, TheOldestStepsGoPastTheByteLimit) {
  // The limit holds about three of these steps (each packed alike: a line of the same length added).
  AddLine("Line A");
  const size_t first = History().HeldBytes();
  AddLine("Line B");
  const size_t oneStep = History().HeldBytes() - first;
  const size_t limit = 3 * oneStep + oneStep / 2;
  History().SetLimits(UndoHistory::kMaxSteps, limit);
  std::vector<std::vector<uint8_t>> states{Bytes()};
  for (int i = 0; i < 8; ++i) {
    AddLine("Line " + std::to_string(i));
    states.push_back(Bytes());
    EXPECT_LE(History().HeldBytes(), limit);
  }
  const int kept = History().Count();
  EXPECT_GE(kept, 1);
  EXPECT_LT(kept, 8);
  for (int i = 0; i < kept; ++i) History().Undo();
  EXPECT_FALSE(History().CanUndo());
  EXPECT_EQ(Bytes(), states[states.size() - 1 - kept]);
  EXPECT_TRUE(document->IsModified());
  for (int i = 0; i < kept; ++i) History().Redo();
  EXPECT_EQ(Bytes(), states.back());
}

// Removing a line moves every byte after it; the step keeps its sides packed against each other, so
// that it holds far less than the workbook and the steps before it stay within the bound.
TEST_F(UndoTest, ALineRemovedFromEveryYearKeepsTheStepsBeforeIt) {
  for (int i = 1; i <= 4; ++i)
    ASSERT_EQ(document->Workbook().AddYear(2010 + i, 3, 12, Database::kCopyExpected), 0);
  for (const char* name : {"Sales", "Fees", "Rent"}) AddLine(name);
  const std::size_t record = Database::WriteRootRecord(document->Workbook()).size();
  History().SetLimits(UndoHistory::kMaxSteps, record / 4);
  std::vector<std::vector<uint8_t>> states{Bytes()};
  AddLine("Royalties");
  states.push_back(Bytes());
  {
    UndoHistory::Step step(History(), "Delete Item");
    Database::CObjectAddress line;
    line.lineType = Database::kIncome;
    line.linePosition = 0;
    document->Workbook().RemoveObject(line);
    document->SetModifiedFlag(true);
  }
  states.push_back(Bytes());
  EXPECT_EQ(History().Count(), 2);
  EXPECT_LT(History().HeldBytes(), record / 20);
  History().Undo();
  EXPECT_EQ(Bytes(), states[1]);
  History().Undo();
  EXPECT_EQ(Bytes(), states[0]);
  History().Redo();
  History().Redo();
  EXPECT_EQ(Bytes(), states[2]);
}

TEST_F(UndoTest, TheEditMenuSitsBetweenFileAndViewWithItsAcceleratorsAndButtons) {
  QMenu* edit = frame->Menu("E&dit");
  ASSERT_NE(edit, nullptr);
  ASSERT_EQ(edit->actions().size(), 2);
  EXPECT_EQ(edit->actions()[0], Action(Command::Undo));
  EXPECT_EQ(edit->actions()[1], Action(Command::Redo));
  EXPECT_EQ(Action(Command::Undo)->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+Z")});
  EXPECT_EQ(Action(Command::Redo)->shortcuts(),
            (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
  EXPECT_EQ(Action(Command::Undo)->statusTip(), "Undo the last action");
  EXPECT_EQ(Action(Command::Redo)->statusTip(), "Redo the previously undone action");
  EXPECT_TRUE(frame->Toolbar(Command::FileToolbar)->actions().contains(Action(Command::Undo)));

  AddLine("Sales");
  frame->activateWindow();
  // Shortcuts act only in the active window, so key presses sent earlier could be lost.
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  QTest::keyClick(frame.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(History().CanUndo());
  QTest::keyClick(frame.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(History().CanUndo());
  // Undoes once more, so that the Ctrl+Y on the next line has something to redo.
  QTest::keyClick(frame.get(), Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(frame.get(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_TRUE(History().CanUndo());
}

// Font, size, zoom, the graph's series and "Offset Year" are display settings: each marks the
// document and goes into its file, but none is a step, and an undo of an edit keeps them as they are.
TEST_F(UndoTest, DisplaySettingsAreNoStepsAndAnUndoKeepsThem) {
  struct Case {
    const char* change;
    std::function<void(UndoTest&)> run;
  };
  const Case cases[] = {
      {"zoom list", [](UndoTest& t) { ChooseNext(t.frame->ZoomList()); }},
      {"zoom step from the view", [](UndoTest& t) { t.frame->ZoomNext(); }},
      {"font list", [](UndoTest& t) { ChooseNext(t.frame->FontNameList()); }},
      {"font size list", [](UndoTest& t) { ChooseNext(t.frame->FontSizeList()); }},
      {"graph legend: a series switched", [](UndoTest& t) { t.GraphCommands().switchGraphSeries(Layout::kGraphBank); }},
      {"graph page's Offset Year box", [](UndoTest& t) { t.GraphCommands().setOffsetYear(true); }},
  };
  const std::vector<uint8_t> start = Bytes();
  AddLine("Sales");
  const std::vector<uint8_t> added = Bytes();
  const std::uint64_t passes = document->ForecastGeneration();
  const auto record = document->RootRecord();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    const Database::DocumentSettings before = Display();
    c.run(*this);
    History().Flush();
    EXPECT_NE(Display(), before);
    EXPECT_EQ(History().Count(), 1);
    EXPECT_EQ(History().UndoName(), "Add Item");
  }
  document->FinishRecoveryCopy();
  EXPECT_EQ(document->ForecastGeneration(), passes) << "no figure moved, so no engine pass ran";
  EXPECT_EQ(document->RootRecord(), record) << "the workbook was not serialised again";
  const Database::DocumentSettings shown = Display();
  History().Undo();
  EXPECT_EQ(Display(), shown);
  EXPECT_TRUE(document->IsModified()) << "the display settings differ from the file's";
  History().Redo();
  EXPECT_EQ(Display(), shown);
  fileDialogs.answers = {Scratch("display.cfb")};
  ASSERT_TRUE(document->DoFileSave());
  Database::DocumentSettings saved;
  ASSERT_EQ(ReadBack(Scratch("display.cfb"), saved).status, Database::ReadStatus::Ok);
  saved.lastModified = -1;
  EXPECT_EQ(saved, shown);
  EXPECT_NE(added, start);
}

// An undo or redo shows the year tab that its step changed.
TEST_F(UndoTest, UndoAndRedoShowTheYearTheyChange) {
  ASSERT_EQ(document->Workbook().AddYear(2025, kApr, 12, Database::kCopyExpected), 0);
  emit document->documentChanged({.figures = true, .replaced = true});
  statement->SetYearIndex(1);
  AddLine("Sales");
  statement->SetYearIndex(0);
  History().Undo();
  EXPECT_EQ(statement->YearIndex(), 1);
  statement->SetYearIndex(0);
  History().Redo();
  EXPECT_EQ(statement->YearIndex(), 1);
}

// A step of figures is undone and redone by reading the lines it changed in place: every other line
// stays the object it was. The document's record is then the restored state's, also when steps are
// undone one after another before control is back in the event loop, and a step that adds a line is
// read whole.
TEST_F(UndoTest, UndoAndRedoOfFiguresReadTheChangedLinesInPlaceAndTheRecordFollows) {
  const auto bank = [this] { return &TestSupport::YearOf(document->Workbook(), 0).GetLine(Database::kBankAccount, 0); };
  const auto recordIsTheWorkbooks = [this] {
    return *document->RootRecord() == Database::WriteRootRecord(document->Workbook());
  };
  const auto setFigure = [this](Database::Money cents) {
    UndoHistory::Step step(History(), "Edit Item");
    TestSupport::LineOf(document->Workbook(), 0, Database::kIncome, 0).expected[kApr] = cents;
    document->SetModifiedFlag(true);
  };
  const std::vector<uint8_t> start = Bytes();
  AddLine("Sales");
  const std::vector<uint8_t> added = Bytes();
  setFigure(150000);
  const std::vector<uint8_t> first = Bytes();
  setFigure(250000);
  const std::vector<uint8_t> second = Bytes();
  History().Flush();
  const Item::CBaseItem* untouched = bank();

  History().Undo();
  EXPECT_EQ(Bytes(), first);
  EXPECT_EQ(bank(), untouched);
  History().Undo();
  EXPECT_EQ(Bytes(), added);
  History().Redo();
  EXPECT_EQ(Bytes(), first);
  EXPECT_TRUE(recordIsTheWorkbooks());
  EXPECT_EQ(bank(), untouched);

  setFigure(350000);  // its step starts from the record restored in place
  History().Undo();
  EXPECT_EQ(Bytes(), first);
  EXPECT_TRUE(recordIsTheWorkbooks());
  History().Undo();
  History().Undo();
  EXPECT_EQ(Bytes(), start);
  EXPECT_TRUE(recordIsTheWorkbooks());
  EXPECT_FALSE(document->IsModified());
  History().Redo();
  EXPECT_EQ(Bytes(), added);
  const Item::CBaseItem* readWhole = bank();
  History().Redo();  // in place again, by the index of the whole read
  EXPECT_EQ(Bytes(), first);
  EXPECT_EQ(bank(), readWhole);
  EXPECT_TRUE(recordIsTheWorkbooks());
  EXPECT_NE(second, first);
}

}  // namespace
