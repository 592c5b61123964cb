#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QProcess>
#include <QTest>
#include <csignal>

#include "app/document_messages.h"
#include "app/recovery_files.h"
#include "app/vantrell_app.h"
#include "app/vantrell_bas_doc.h"
#include "app/vantrell_bas_frame.h"
#include "model/pert.h"
#include "model/workbook_file.h"
#include "platform/file_reader.h"
#include "platform/file_dialogs.h"
#include "tests/support/scripted_prompts.h"
#include "platform/user_folder.h"
#include "tests/support/gui_test.h"

namespace {

constexpr const char* kChildSwitch = "VANTRELL_KILLED_CHILD";

AppServices Services(Platform::Prompts& prompts, Platform::FileDialogs& fileDialogs) {
  AppServices services;
  services.prompts = &prompts;
  services.fileDialogs = &fileDialogs;
  services.chooseRegion = [](int preset) { return preset; };
  services.registerFileType = false;
  return services;
}

QString Shop() { return TestSupport::ScratchFolder() + "/Shop.cfb"; }

// The zoom of the recovery copy at path, or 0 when there is none that reads.
int ZoomOfCopy(const QString& path) {
  std::vector<uint8_t> bytes;
  if (Platform::ReadWholeFile(path, bytes)) return 0;
  Database::DocumentSettings settings;
  Database::CPERT workbook;
  return Database::ReadWorkbook(bytes, settings, workbook).status == Database::ReadStatus::Ok ? settings.zoom : 0;
}

// The children of the tests below, each ending with no clean-up at all, as a killed process does:
// "edit-shop" opens Shop.cfb and edits it; "edit-new" edits a new workbook; "die-at-restore" starts
// and dies while the restore message is shown; "burst" opens Shop.cfb, edits it once, then dies in
// the middle of a burst of edits whose copies are being written.
TEST(KilledProcessChild, Runs) {
  const QString role = qEnvironmentVariable(kChildSwitch);
  if (role.isEmpty()) GTEST_SKIP() << "run as a child by the KilledProcess tests";
  TestSupport::ScriptedPrompts prompts;
  Platform::ScriptedFileDialogs fileDialogs;
  if (role == "die-at-restore") prompts.onAsk = [] { std::raise(SIGKILL); };
  CVantrellApp app(Services(prompts, fileDialogs));
  ASSERT_TRUE(app.InitInstance(role == "edit-new" ? QStringList{} : QStringList{Shop()}));
  CVantrellBasDoc& document = *app.Document();
  document.SetZoom(140);
  // The copy is written in the background once control is back in the event loop; nothing here
  // waits for it but the event loop itself.
  QTRY_COMPARE(ZoomOfCopy(document.RecoveryFilePath()), 140);
  if (role == "burst") {
    for (int zoom = 50; zoom < 90; ++zoom) {
      document.SetZoom(zoom);
      QCoreApplication::processEvents();
    }
  }
  std::raise(SIGKILL);
}

// Runs the child of the given role and expects it to have been killed.
void RunKilledChild(const QString& role) {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kChildSwitch, role);
  environment.insert("VANTRELL_TEST_HOME", qEnvironmentVariable("HOME"));
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=KilledProcessChild.Runs"});
  ASSERT_TRUE(child.waitForFinished(60000));
  ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().toStdString();
}

QString ShopRecovery() {
  return Platform::PerUserFolder() + RecoveryFileName("Shop.cfb", Shop(), ".cfb");
}

class KilledProcess : public ::testing::Test {
 protected:
  void SetUp() override { TestSupport::ResetUserState(); }
  // Shop.cfb saved, then edited by a process that is killed.
  void LeaveEditedShop() {
    {
      CVantrellApp app(Services(prompts, fileDialogs));
      ASSERT_TRUE(app.InitInstance({}));
      fileDialogs.answers = {Shop()};
      ASSERT_TRUE(app.Document()->DoFileSave());
    }
    RunKilledChild("edit-shop");
    ASSERT_TRUE(QFile::exists(ShopRecovery()));
  }
  TestSupport::ScriptedPrompts prompts;
  Platform::ScriptedFileDialogs fileDialogs;
};

TEST_F(KilledProcess, WorkComesBackWithTheRestoreMessageAtTheNextStart) {
  LeaveEditedShop();
  CVantrellApp app(Services(prompts, fileDialogs));
  ASSERT_TRUE(app.InitInstance({}));
  EXPECT_FALSE(app.AnotherInstanceRunning()) << "the killed process's lock is taken over";
  EXPECT_EQ(prompts.AskedTexts(), std::vector<QString>{DocumentMessages::RecoveryRestored(ShopRecovery(), Shop())});
  EXPECT_EQ(app.Document()->PathName(), Shop());
  EXPECT_TRUE(app.Document()->IsModified());
  EXPECT_EQ(app.Document()->Settings().zoom, 140);
}

// A print switch after a crash: the recovered work is shown instead of printed, and its copy stays
// until the user saves or gives it up.
TEST_F(KilledProcess, APrintSwitchShowsTheRecoveredWorkInsteadOfLosingIt) {
  LeaveEditedShop();
  int printed = 0;
  AppServices services = Services(prompts, fileDialogs);
  services.print = [&printed](CVantrellBasDoc&, const QString&) { return ++printed > 0; };
  {
    CVantrellApp app(services);
    ASSERT_TRUE(app.InitInstance({"-p", Shop()}));
    EXPECT_EQ(printed, 0);
    EXPECT_EQ(prompts.AskedTexts(), std::vector<QString>{DocumentMessages::RecoveryRestored(ShopRecovery(), Shop())});
    EXPECT_EQ(app.Document()->Settings().zoom, 140);
    EXPECT_TRUE(app.Frame()->isVisible());
  }
  EXPECT_TRUE(QFile::exists(ShopRecovery())) << "unsaved work keeps its copy";
}

// With no one to see the window, a print switch after a crash prints nothing and waits for nothing:
// it ends with 1 and the copy stays for the next start with a display.
TEST_F(KilledProcess, APrintSwitchWithNoOneToAskPrintsNothingAndKeepsTheCopy) {
  LeaveEditedShop();
  int printed = 0;
  AppServices services = Services(prompts, fileDialogs);
  services.canAskUser = false;
  services.print = [&printed](CVantrellBasDoc&, const QString&) { return ++printed > 0; };
  for (const QStringList& arguments : {QStringList{"-p", Shop()}, QStringList{"--print-to", "out.pdf", Shop()}}) {
    CVantrellApp app(services);
    EXPECT_FALSE(app.InitInstance(arguments));
    EXPECT_EQ(app.ExitCode(), 1);
    EXPECT_EQ(printed, 0);
    EXPECT_TRUE(prompts.Asked().empty());
    EXPECT_FALSE(app.Frame()->isVisible());
  }
  EXPECT_TRUE(QFile::exists(ShopRecovery()));
}

// Killed after an edit of a new workbook, then killed again while the restore message is shown: the
// third start still has the work.
TEST_F(KilledProcess, AnEndWhileTheRestoreMessageIsShownLosesNothing) {
  RunKilledChild("edit-new");
  RunKilledChild("die-at-restore");
  CVantrellApp app(Services(prompts, fileDialogs));
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_EQ(prompts.AskedTexts().size(), 1u);
  EXPECT_TRUE(prompts.AskedTexts()[0].startsWith("An Auto-Recovery File:\n"));
  EXPECT_TRUE(app.Document()->IsModified());
  EXPECT_EQ(app.Document()->Settings().zoom, 140);
}

// Killed while the copies of a burst of edits are being written: the copy left is whole, and holds
// the state after one of those edits or the one before them.
TEST_F(KilledProcess, AKillWhileCopiesAreWrittenLeavesAWholeCopy) {
  LeaveEditedShop();
  RunKilledChild("burst");
  const int zoom = ZoomOfCopy(ShopRecovery());
  EXPECT_TRUE(zoom == 140 || (zoom >= 50 && zoom < 90)) << zoom;
  EXPECT_EQ(QDir(Platform::PerUserFolder()).entryList({"*-ar"}, QDir::Files | QDir::Hidden).size(), 1);
}

}  // namespace
