#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <csignal>

#include "app/document_messages.h"
#include "app/vantrell_app.h"
#include "app/vantrell_bas_doc.h"
#include "platform/file_dialogs.h"
#include "platform/scripted_prompts.h"
#include "platform/user_folder.h"
#include "tests/platform/support/gui_test.h"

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

// The child's half of the test below: opens Shop.cfb, edits it, and dies with no clean-up.
TEST(KilledProcessChild, EditsAndDies) {
  if (qEnvironmentVariable(kChildSwitch) != "1") GTEST_SKIP() << "run as a child by KilledProcess";
  Platform::ScriptedPrompts prompts;
  Platform::ScriptedFileDialogs fileDialogs;
  CVantrellApp app(Services(prompts, fileDialogs));
  ASSERT_TRUE(app.InitInstance({Shop()}));
  app.Document()->SetZoom(140);
  std::raise(SIGKILL);
}

TEST(KilledProcess, WorkComesBackWithTheRestoreMessageAtTheNextStart) {
  TestSupport::ResetUserState();
  Platform::ScriptedPrompts prompts;
  Platform::ScriptedFileDialogs fileDialogs;
  {
    CVantrellApp app(Services(prompts, fileDialogs));
    ASSERT_TRUE(app.InitInstance({}));
    fileDialogs.answers = {Shop()};
    ASSERT_TRUE(app.Document()->DoFileSave());
  }
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kChildSwitch, "1");
  environment.insert("VANTRELL_TEST_HOME", qEnvironmentVariable("HOME"));
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=KilledProcessChild.EditsAndDies"});
  ASSERT_TRUE(child.waitForFinished(60000));
  ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().toStdString();
  QString recovery = Platform::PerUserFolder() + "Shop.cfb-ar";
  ASSERT_TRUE(QFile::exists(recovery));

  CVantrellApp app(Services(prompts, fileDialogs));
  ASSERT_TRUE(app.InitInstance({}));
  EXPECT_FALSE(app.AnotherInstanceRunning()) << "the killed process's lock is taken over";
  EXPECT_EQ(prompts.AskedTexts(), std::vector<QString>{DocumentMessages::RecoveryRestored(recovery, Shop())});
  EXPECT_EQ(app.Document()->PathName(), Shop());
  EXPECT_TRUE(app.Document()->IsModified());
  EXPECT_EQ(app.Document()->Settings().zoom, 140);
}

}  // namespace
