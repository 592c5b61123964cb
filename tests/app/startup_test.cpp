/*
 * Runs whole start-ups of the application, after two table tests of the update count and the
 * command-line parser. Many tests leave something on disk first, such as a saved workbook or a
 * recovery copy, then call InitInstance on a new app and look at the document, the messages asked,
 * the exit code and the files left. The apps of one test share the fixture's scripted prompts,
 * dialog answers and counters, so these add up across starts until they are cleared.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextBrowser>

#include "app/command_ids.h"
#include "app/command_line.h"
#include "app/recovery_files.h"
#include "app/undo_history.h"
#include "app/document_messages.h"
#include "app/vantrell_app.h"
#include "app/vantrell_bas_doc.h"
#include "app/vantrell_bas_frame.h"
#include "model/bank.h"
#include "model/pert.h"
#include "platform/instance_lock.h"
#include "platform/profile_settings.h"
#include "tests/support/scripted_prompts.h"
#include "platform/user_folder.h"
#include "tests/app/document_fixture.h"

namespace {

// Uses EXPECT because gtest's ASSERT macros return without a value and so need a void function.
// The read's result tests false on success; after a failure the test goes on with the bytes as
// they are.
std::vector<uint8_t> ReadAll(const QString& path) {
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(Platform::ReadWholeFile(path, bytes));
  return bytes;
}

// A failed ASSERT leaves this helper but not the calling test, which runs on, already marked as
// failed.
void WriteAll(const QString& path, const std::vector<uint8_t>& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// The stored count goes up by one, and a result of 8 or more becomes 0, the value on which the
// check runs. So 7 and 1000 both give 0, while -3 gives -2 and is still two starts away from a
// check.
TEST(UpdateCount, RunsTheCheckAtTheFirstStartAndEveryEighth) {
  struct Case {
    int stored, next;
  };
  for (Case c : {Case{7, 0}, Case{0, 1}, Case{6, 7}, Case{8, 0}, Case{1000, 0}, Case{-1, 0}, Case{-3, -2}})
    EXPECT_EQ(NextUpdateCount(c.stored), c.next) << c.stored;
  // From 7 the first start gives 0, the next seven give 1 to 7, and the ninth gives 0 again.
  int count = 7, checks = 0;
  for (int start = 0; start < 17; ++start) {
    count = NextUpdateCount(count);
    if (count == 0) ++checks;
  }
  EXPECT_EQ(checks, 3);  // starts 1, 9 and 17
}

// A print switch without its file falls back to Action::New with an error, while an unknown switch
// is skipped and the file after it still opens. The version flag is separate and leaves the action
// to the other arguments.
TEST(CommandLine, ReadsAFileToOpenOrToPrintOrAsksForTheVersion) {
  using Action = CommandLineInfo::Action;
  struct Case {
    QStringList arguments;
    Action action;
    const char* file;
    const char* printer;
    bool usable;
    bool version = false;
  };
  for (const Case& c : std::vector<Case>{
           {{}, Action::New, "", "", true},
           {{"/data/Shop.cfb"}, Action::Open, "/data/Shop.cfb", "", true},
           {{"-p", "Shop.cfb"}, Action::Print, "Shop.cfb", "", true},
           {{"--print", "Shop.cfb"}, Action::Print, "Shop.cfb", "", true},
           {{"--print-to", "out.pdf", "Shop.cfb"}, Action::PrintTo, "Shop.cfb", "out.pdf", true},
           {{"--unknown", "Shop.cfb"}, Action::Open, "Shop.cfb", "", true},
           {{"-p"}, Action::New, "", "", false},
           {{"--print-to", "out.pdf"}, Action::New, "", "", false},
           {{"--version"}, Action::New, "", "", true, true},
           {{"Shop.cfb", "--version"}, Action::Open, "Shop.cfb", "", true, true}}) {
    CommandLineInfo info = ParseCommandLine(c.arguments);
    EXPECT_EQ(info.action, c.action) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(info.file, c.file);
    EXPECT_EQ(info.printer, c.printer);
    EXPECT_EQ(info.error.isEmpty(), c.usable);
    EXPECT_EQ(info.version, c.version);
  }
}

// The services given to each app capture this fixture or point into it, so an app must not outlive
// it; the tests keep theirs as locals.
class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override { TestSupport::ResetUserState(); }

  std::unique_ptr<CVantrellApp> MakeApp() {
    AppServices services;
    services.prompts = &prompts;
    services.fileDialogs = &fileDialogs;
    // Accepts the preset it is offered and counts the question. The count tells a start with a new
    // workbook, which asks once, from one that restores work and does not ask.
    services.chooseRegion = [this](int preset) {
      ++regionDialogs;
      return preset;
    };
    services.now = [] { return QDateTime(QDate(2024, 5, 1), QTime(12, 0)); };
    services.registerFileType = false;
    // endForUpdate is read when the check runs, so a test can still set it after MakeApp, as long
    // as InitInstance has not been called.
    services.runUpdateCheck = [this] {
      ++updateChecks;
      return endForUpdate;
    };
    return std::make_unique<CVantrellApp>(services);
  }
  // Leaves a recovery file as an abnormal end would: a workbook edited and never closed.
  void LeaveRecoveryFile(const QString& savedAs, int zoom) {
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance({}));
    CVantrellBasDoc& document = *app->Document();
    if (!savedAs.isEmpty()) {
      fileDialogs.answers = {savedAs};
      ASSERT_TRUE(document.DoFileSave());
    }
    // The zoom is the edit that makes a recovery copy necessary, and its value later shows whether
    // the copy was loaded. FinishRecoveryCopy comes before the rename, which needs the copy on
    // disk.
    document.SetZoom(zoom);
    document.FinishRecoveryCopy();
    // Take the recovery file away before the application's close handling would delete it.
    QString recovery = document.RecoveryFilePath();
    leftRecovery = QFileInfo(recovery).fileName();
    ASSERT_TRUE(QFile::rename(recovery, recovery + ".keep"));
    document.OnCloseDocument();
    app.reset();
    // The copy gets its name back after the app is gone, so the close handling of this run can no
    // longer reach it.
    ASSERT_TRUE(QFile::rename(recovery + ".keep", recovery));
    // Without this, the messages and region dialogs of this run would count towards the start
    // under test. updateChecks is not reset.
    prompts.Clear();
    regionDialogs = 0;
  }
  static QString Folder() { return Platform::PerUserFolder(); }
  // The name is made from the full path as well as the file name. Folder() is joined without a
  // slash and so has to end in one, unlike the scratch folder below.
  static QString RecoveryOf(const QString& path) {
    return Folder() + RecoveryFileName(QFileInfo(path).fileName(), path, ".cfb");
  }
  static QString Scratch(const QString& name) { return TestSupport::ScratchFolder() + "/" + name; }

  TestSupport::ScriptedPrompts prompts;
  Platform::ScriptedFileDialogs fileDialogs;
  QString leftRecovery;  // the name of the copy LeaveRecoveryFile left
  int regionDialogs = 0;
  int updateChecks = 0;
  bool endForUpdate = false;
};

TEST_F(StartUpTest, FirstStartRunsTheUpdateCheckAndANewWorkbook) {
  auto app = MakeApp();
  ASSERT_TRUE(app->InitInstance({}));
  EXPECT_EQ(updateChecks, 1);
  // The fallback of -1 differs from the expected 0, so a count that was never stored fails here.
  EXPECT_EQ(Platform::ProfileSettings().ReadInt("Settings", "UpdateCount", -1), 0);
  EXPECT_EQ(regionDialogs, 1);
  EXPECT_EQ(app->Document()->Title(), "Untitled");
  EXPECT_TRUE(app->Frame()->isVisible());
  EXPECT_TRUE(app->Frame()->acceptDrops());
  EXPECT_EQ(app->Frame()->windowTitle(), "Untitled[*] - Vantrell Basic");
  EXPECT_FALSE(app->Frame()->isWindowModified());
  app.reset();
  // This start turns the stored 0 into 1, so no check is due and updateChecks stays at 1.
  auto second = MakeApp();
  ASSERT_TRUE(second->InitInstance({}));
  EXPECT_EQ(updateChecks, 1);
  EXPECT_EQ(Platform::ProfileSettings().ReadInt("Settings", "UpdateCount", -1), 1);
}

// Exit through the window's close, with the work saved or given up at the prompt, leaves no copy;
// a run that ends without anyone answering for the work keeps it for the next start.
TEST_F(StartUpTest, EndingTheRunRemovesTheRecoveryFileOnceTheWorkIsAnsweredFor) {
  auto app = MakeApp();
  ASSERT_TRUE(app->InitInstance({}));
  app->Document()->SetZoom(80);
  app->Document()->FinishRecoveryCopy();
  const QString copy = app->Document()->RecoveryFilePath();
  ASSERT_TRUE(QFile::exists(copy));
  prompts.Script({Platform::PromptAnswer::Cancel});
  EXPECT_FALSE(app->Frame()->close());
  EXPECT_TRUE(QFile::exists(copy));
  prompts.Script({Platform::PromptAnswer::No});
  EXPECT_TRUE(app->Frame()->close());
  EXPECT_FALSE(QFile::exists(copy));
  app.reset();

  // Destroying the app goes round the window's close and its question, unlike the first half of
  // the test.
  auto unanswered = MakeApp();
  ASSERT_TRUE(unanswered->InitInstance({}));
  prompts.Clear();
  unanswered->Document()->SetZoom(90);
  unanswered->Document()->FinishRecoveryCopy();
  const QString kept = unanswered->Document()->RecoveryFilePath();
  unanswered.reset();
  EXPECT_TRUE(QFile::exists(kept));
}

// Logging out asks as exit does; Cancel keeps the session and the work.
TEST_F(StartUpTest, TheEndOfTheSessionAsksToSaveAsExitDoes) {
  auto app = MakeApp();
  ASSERT_TRUE(app->InitInstance({}));
  app->Document()->SetZoom(80);
  prompts.Clear();
  prompts.Script({Platform::PromptAnswer::Cancel});
  EXPECT_FALSE(app->Frame()->QueryClose());
  EXPECT_EQ(prompts.AskedTexts(), std::vector<QString>{"Save changes to Untitled?"});
  EXPECT_TRUE(app->Document()->IsModified());
  // The workbook has no file yet, so Yes at the prompt leads on to the file dialog, which takes
  // its answer from here.
  fileDialogs.answers = {Scratch("Ended.cfb")};
  prompts.Script({Platform::PromptAnswer::Yes});
  EXPECT_TRUE(app->Frame()->QueryClose());
  EXPECT_TRUE(QFile::exists(Scratch("Ended.cfb")));
  EXPECT_TRUE(app->Document()->RecoveryFilePath().isEmpty());
}

// The statement has the keyboard from the start: keys meant for it never reach the toolbar's lists.
TEST_F(StartUpTest, TheStatementHasTheKeyboardAtTheStartAndAfterCommands) {
  auto app = MakeApp();
  ASSERT_TRUE(app->InitInstance({}));
  QWidget* statement = app->Frame()->centralWidget();
  EXPECT_EQ(app->Frame()->focusWidget(), statement);
  const QString font = app->Frame()->FontNameList()->currentText();
  // In the font list a Down key would choose another font, so an unchanged font shows that the
  // keys went elsewhere.
  for (int i = 0; i < 2; ++i) QTest::keyClick(app->Frame()->focusWidget(), Qt::Key_Down);
  EXPECT_EQ(app->Frame()->FontNameList()->currentText(), font);
  EXPECT_FALSE(app->Document()->IsModified());
  // Puts the focus in a toolbar list first, so that the command has something to undo when it
  // hands the keyboard back.
  app->Frame()->FontNameList()->setFocus();
  app->Frame()->Action(Command::StatusBar)->trigger();
  EXPECT_EQ(app->Frame()->focusWidget(), statement);
}

// Exit ends the application even with the help window open: no window of it stays behind.
TEST_F(StartUpTest, ExitClosesTheHelpWindowToo) {
  auto app = MakeApp();
  ASSERT_TRUE(app->InitInstance({}));
  app->Frame()->Help().ShowContents();
  ASSERT_TRUE(app->Frame()->Help().Browser()->isVisible());
  app->Frame()->Action(Command::Exit)->trigger();
  EXPECT_FALSE(app->Frame()->isVisible());
  EXPECT_FALSE(app->Frame()->Help().Browser()->isVisible());
}

// A copy under the older name is restored for its own workbook only; another folder's workbook of
// the same name is opened as it is, and that copy is left to its owner.
TEST_F(StartUpTest, OnlyTheFilesOwnRecoveryCopyReplacesIt) {
  {
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance({}));
    fileDialogs.answers = {Scratch("Shop.cfb")};
    ASSERT_TRUE(app->Document()->DoFileSave());
  }
  Database::DocumentSettings settings;
  settings.zoom = 70;
  Database::CPERT workbook;
  ASSERT_EQ(Database::ReadWorkbook(ReadAll(Scratch("Shop.cfb")), settings, workbook).status,
            Database::ReadStatus::Ok);
  // Set again because the read above was handed these settings. The copy's 70 against the saved
  // file's 100 shows which of the two was loaded.
  settings.zoom = 70;
  const QString older = Folder() + "Shop.cfb-ar";
  // The copy records the path of the workbook it belongs to. Its file name matches Shop.cfb, but
  // the recorded folder does not, so it must be passed over.
  WriteAll(older, Database::WriteRecoveryFile("/elsewhere/Shop.cfb", settings, workbook));
  prompts.Clear();
  {
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance({Scratch("Shop.cfb")}));
    EXPECT_TRUE(prompts.Asked().empty());
    EXPECT_EQ(app->Document()->Settings().zoom, 100);
    EXPECT_FALSE(app->Document()->IsModified());
  }
  EXPECT_TRUE(QFile::exists(older));
  // Same name and content as before, now with the scratch workbook's own path inside, which is
  // enough for it to be restored.
  WriteAll(older, Database::WriteRecoveryFile(Scratch("Shop.cfb").toStdString(), settings, workbook));
  auto app = MakeApp();
  ASSERT_TRUE(app->InitInstance({Scratch("Shop.cfb")}));
  EXPECT_EQ(prompts.AskedTexts(), std::vector<QString>{DocumentMessages::RecoveryRestored(
                                      RecoveryOf(Scratch("Shop.cfb")), Scratch("Shop.cfb"))});
  EXPECT_EQ(app->Document()->Settings().zoom, 70);
  app->Document()->FinishRecoveryCopy();
  EXPECT_FALSE(QFile::exists(older)) << "the copy read goes once the workbook has its own";
}

// Temporary files of a run killed while writing its recovery copy go at the next start.
TEST_F(StartUpTest, LeftoversInTheRecoveryFolderGoAtTheStart) {
  QDir().mkpath(Folder());
  // A child that ends at once and is waited for gives a process id that belonged to a real run now
  // over; the leftover's name carries it. _exit keeps the child from running the parent's exit
  // handlers or flushing its copied buffers.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  const QString leftover = Folder() + QString(".vantrell-%1-00c0ffee.part").arg(child);
  WriteAll(leftover, {1});
  auto app = MakeApp();
  ASSERT_TRUE(app->InitInstance({}));
  EXPECT_FALSE(QFile::exists(leftover));
}

// InitInstance returns false with exit code 0, an orderly end, and stops before the region dialog.
TEST_F(StartUpTest, UpdateCheckThatStartsAnInstallerEndsStartUp) {
  endForUpdate = true;
  auto app = MakeApp();
  EXPECT_FALSE(app->InitInstance({}));
  EXPECT_EQ(app->ExitCode(), 0);
  EXPECT_EQ(regionDialogs, 0);
}

// No file is named on the command line, so the start finds the copy by itself. The document takes
// the saved workbook's path but counts as modified, since the zoom of 140 is not in that file.
TEST_F(StartUpTest, RecoveryFileOfASavedWorkbookIsRestoredAtTheNextStart) {
  LeaveRecoveryFile(Scratch("Shop.cfb"), 140);
  ASSERT_TRUE(QFile::exists(RecoveryOf(Scratch("Shop.cfb"))));
  auto app = MakeApp();
  ASSERT_TRUE(app->InitInstance({}));
  EXPECT_EQ(prompts.AskedTexts(), std::vector<QString>{DocumentMessages::RecoveryRestored(
                                      RecoveryOf(Scratch("Shop.cfb")), Scratch("Shop.cfb"))});
  EXPECT_EQ(app->Document()->PathName(), Scratch("Shop.cfb"));
  EXPECT_TRUE(app->Document()->IsModified());
  EXPECT_EQ(app->Document()->Settings().zoom, 140);
  EXPECT_EQ(regionDialogs, 0);
}

// The bank's opening balance changed, the recovery copy written, then an end without the close handling.
// At the next start the restored workbook is not its file: no undo clears its modified flag or takes its
// copy, and the restored figure stays until the work is saved or given up at the save prompt.
TEST_F(StartUpTest, NoUndoTakesTheRestoredWorkAway) {
  // The cast is unchecked, so the line at kBankAccount must be a CBank. The reference points into
  // the document's workbook and is fetched anew for each use.
  const auto bank = [](CVantrellBasDoc& document) -> Item::CBank& {
    auto& year = document.Workbook().GetView(0).GetScenario(0).GetCompany(0).GetYear(0);
    return static_cast<Item::CBank&>(year.GetLine(Database::kBankAccount, 0));
  };
  {
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance({}));
    CVantrellBasDoc& document = *app->Document();
    fileDialogs.answers = {Scratch("Shop.cfb")};
    ASSERT_TRUE(document.DoFileSave());
    {
      // The inner block ends the undo step before the recovery copy is finished.
      UndoHistory::Step step(document.History(), "Edit Item");
      bank(document).expectedOpeningBalance = 500000;
      document.SetModifiedFlag(true);
    }
    document.FinishRecoveryCopy();
    // The same steps as in LeaveRecoveryFile, written out because the edit here is a balance
    // inside an undo step and not a zoom.
    const QString recovery = document.RecoveryFilePath();
    ASSERT_TRUE(QFile::rename(recovery, recovery + ".keep"));
    document.OnCloseDocument();
    app.reset();
    ASSERT_TRUE(QFile::rename(recovery + ".keep", recovery));
    prompts.Clear();
  }
  auto app = MakeApp();
  ASSERT_TRUE(app->InitInstance({}));
  CVantrellBasDoc& document = *app->Document();
  ASSERT_TRUE(document.IsModified());
  QCoreApplication::processEvents();
  // Three presses are more than the single step recorded before the restart, so the history would
  // be used up if it had come back with the work.
  for (int press = 0; press < 3; ++press) app->Frame()->Action(Command::Undo)->trigger();
  EXPECT_TRUE(document.IsModified());
  EXPECT_TRUE(app->Frame()->isWindowModified());
  EXPECT_EQ(bank(document).expectedOpeningBalance, 500000);
  document.FinishRecoveryCopy();
  EXPECT_TRUE(QFile::exists(RecoveryOf(Scratch("Shop.cfb"))));
  // Script keeps the record of earlier questions, so the restore message still counts in the total
  // of two below.
  prompts.Script({Platform::PromptAnswer::No});
  EXPECT_TRUE(app->Frame()->close());
  EXPECT_EQ(prompts.Asked().size(), 2u) << "the restore message, then the save question";
  EXPECT_FALSE(QFile::exists(RecoveryOf(Scratch("Shop.cfb"))));
}

TEST_F(StartUpTest, FileOnTheCommandLineIsReplacedByItsRecoveryFile) {
  LeaveRecoveryFile(Scratch("Shop.cfb"), 120);
  auto app = MakeApp();
  ASSERT_TRUE(app->InitInstance({Scratch("Shop.cfb")}));
  EXPECT_EQ(app->Document()->PathName(), Scratch("Shop.cfb"));
  EXPECT_EQ(app->Document()->Settings().zoom, 120);
  EXPECT_EQ(prompts.Asked().size(), 1u);
}

// The unreadable copy is named, set aside and asked about once; the next start does not see it.
TEST_F(StartUpTest, UnreadableRecoveryFileIsReportedOnceAndTheNextOneRestored) {
  LeaveRecoveryFile(QString(), 60);
  // The expected messages put this copy before the good one, so the test also shows that a bad
  // copy does not stop the restore of the next.
  const QString bad = Folder() + "Aardvark.cfb-ar";
  QFile file(bad);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a workbook");
  file.close();
  {
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance({}));
    EXPECT_EQ(prompts.AskedTexts(),
              (std::vector<QString>{bad + "\nUnexpected file format.\nThe file is kept as " + bad + ".broken.",
                                    DocumentMessages::RecoveryRestored(leftRecovery, "Untitled.cfb")}));
    EXPECT_EQ(app->Document()->Settings().zoom, 60);
    EXPECT_EQ(regionDialogs, 0);
  }
  EXPECT_FALSE(QFile::exists(bad));
  QFile kept(bad + ".broken");
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "not a workbook");
  prompts.Clear();
  auto again = MakeApp();
  ASSERT_TRUE(again->InitInstance({}));
  // Looks for the bad copy's name and not for silence: the app above was destroyed without a
  // close, so its restored work may be offered again.
  for (const QString& text : prompts.AskedTexts()) EXPECT_FALSE(text.contains("Aardvark")) << text.toStdString();
}

TEST_F(StartUpTest, WhileAnotherInstanceRunsItsRecoveryFilesAreLeftAlone) {
  LeaveRecoveryFile(Scratch("Shop.cfb"), 140);
  // Taken after LeaveRecoveryFile, whose own start would otherwise meet the lock. It is held to
  // the end of the test, and the app must then start a new workbook, with its region dialog, and
  // leave the copy.
  Platform::InstanceLock running;
  auto app = MakeApp();
  ASSERT_TRUE(app->InitInstance({}));
  EXPECT_TRUE(app->AnotherInstanceRunning());
  EXPECT_TRUE(prompts.Asked().empty());
  EXPECT_EQ(regionDialogs, 1);
  EXPECT_TRUE(QFile::exists(RecoveryOf(Scratch("Shop.cfb"))));
}

// One message and exit code 1, against 2 for a print switch without a file.
TEST_F(StartUpTest, MissingFileOnTheCommandLineEndsStartUpAfterItsMessage) {
  auto app = MakeApp();
  EXPECT_FALSE(app->InitInstance({Scratch("missing.cfb")}));
  EXPECT_EQ(app->ExitCode(), 1);
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_TRUE(prompts.AskedTexts()[0].contains("Cannot find this file."));
}

TEST_F(StartUpTest, PrintSwitchOpensTheFileAndHandsItToThePrinter) {
  {
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance({}));
    fileDialogs.answers = {Scratch("Shop.cfb")};
    ASSERT_TRUE(app->Document()->DoFileSave());
  }
  // Filled by hand because MakeApp sets no print service. No update check is set either; the start
  // above left the count at 0, so the next one is not due.
  AppServices services;
  services.prompts = &prompts;
  services.registerFileType = false;
  QString printedTo, printedTitle;
  services.print = [&](CVantrellBasDoc& document, const QString& printer) {
    printedTitle = document.Title();
    printedTo = printer;
    return true;
  };
  CVantrellApp app(services);
  // False means that start-up goes no further, not that it failed: the exit code is 0 and the
  // window was never shown.
  EXPECT_FALSE(app.InitInstance({"--print-to", "out.pdf", Scratch("Shop.cfb")}));
  EXPECT_EQ(app.ExitCode(), 0);
  EXPECT_EQ(printedTitle, "Shop.cfb");
  EXPECT_EQ(printedTo, "out.pdf");
  EXPECT_FALSE(app.Frame()->isVisible());
}

TEST_F(StartUpTest, PrintSwitchWithoutPrintingEndsWithAnError) {
  auto app = MakeApp();
  EXPECT_FALSE(app->InitInstance({"-p"}));
  EXPECT_EQ(app->ExitCode(), 2);
}

}  // namespace
