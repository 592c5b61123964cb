#include <QDir>
#include <QFile>

#include "app/command_line.h"
#include "app/document_messages.h"
#include "app/vantrell_app.h"
#include "app/vantrell_bas_doc.h"
#include "app/vantrell_bas_frame.h"
#include "platform/instance_lock.h"
#include "platform/profile_settings.h"
#include "platform/scripted_prompts.h"
#include "platform/user_folder.h"
#include "tests/app/document_fixture.h"

namespace {

TEST(UpdateCount, RunsTheCheckAtTheFirstStartAndEveryEighth) {
  struct Case {
    int stored, next;
  };
  for (Case c : {Case{7, 0}, Case{0, 1}, Case{6, 7}, Case{8, 0}, Case{1000, 0}, Case{-1, 0}, Case{-3, -2}})
    EXPECT_EQ(NextUpdateCount(c.stored), c.next) << c.stored;
  int count = 7, checks = 0;
  for (int start = 0; start < 17; ++start) {
    count = NextUpdateCount(count);
    if (count == 0) ++checks;
  }
  EXPECT_EQ(checks, 3);  // starts 1, 9 and 17
}

TEST(CommandLine, ReadsAFileToOpenOrToPrint) {
  using Action = CommandLineInfo::Action;
  struct Case {
    QStringList arguments;
    Action action;
    const char* file;
    const char* printer;
    bool usable;
  };
  for (const Case& c : std::vector<Case>{
           {{}, Action::New, "", "", true},
           {{"/data/Shop.cfb"}, Action::Open, "/data/Shop.cfb", "", true},
           {{"-p", "Shop.cfb"}, Action::Print, "Shop.cfb", "", true},
           {{"--print", "Shop.cfb"}, Action::Print, "Shop.cfb", "", true},
           {{"--print-to", "out.pdf", "Shop.cfb"}, Action::PrintTo, "Shop.cfb", "out.pdf", true},
           {{"--unknown", "Shop.cfb"}, Action::Open, "Shop.cfb", "", true},
           {{"-p"}, Action::New, "", "", false},
           {{"--print-to", "out.pdf"}, Action::New, "", "", false}}) {
    CommandLineInfo info = ParseCommandLine(c.arguments);
    EXPECT_EQ(info.action, c.action) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(info.file, c.file);
    EXPECT_EQ(info.printer, c.printer);
    EXPECT_EQ(info.error.isEmpty(), c.usable);
  }
}

class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override { TestSupport::ResetUserState(); }

  std::unique_ptr<CVantrellApp> MakeApp() {
    AppServices services;
    services.prompts = &prompts;
    services.fileDialogs = &fileDialogs;
    services.chooseRegion = [this](int preset) {
      ++regionDialogs;
      return preset;
    };
    services.now = [] { return QDateTime(QDate(2024, 5, 1), QTime(12, 0)); };
    services.registerFileType = false;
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
    document.SetZoom(zoom);
    // Take the recovery file away before the application's close handling would delete it.
    QString recovery = document.RecoveryFilePath();
    ASSERT_TRUE(QFile::rename(recovery, recovery + ".keep"));
    app.reset();
    ASSERT_TRUE(QFile::rename(recovery + ".keep", recovery));
    prompts.Clear();
    regionDialogs = 0;
  }
  static QString Folder() { return Platform::PerUserFolder(); }
  static QString Scratch(const QString& name) { return TestSupport::ScratchFolder() + "/" + name; }

  Platform::ScriptedPrompts prompts;
  Platform::ScriptedFileDialogs fileDialogs;
  int regionDialogs = 0;
  int updateChecks = 0;
  bool endForUpdate = false;
};

TEST_F(StartUpTest, FirstStartRunsTheUpdateCheckAndANewWorkbook) {
  auto app = MakeApp();
  ASSERT_TRUE(app->InitInstance({}));
  EXPECT_EQ(updateChecks, 1);
  EXPECT_EQ(Platform::ProfileSettings().ReadInt("Settings", "UpdateCount", -1), 0);
  EXPECT_EQ(regionDialogs, 1);
  EXPECT_EQ(app->Document()->Title(), "Untitled");
  EXPECT_TRUE(app->Frame()->isVisible());
  EXPECT_TRUE(app->Frame()->acceptDrops());
  EXPECT_EQ(app->Frame()->windowTitle(), "Untitled[*] - Vantrell Basic");
  EXPECT_FALSE(app->Frame()->isWindowModified());
  app.reset();
  auto second = MakeApp();
  ASSERT_TRUE(second->InitInstance({}));
  EXPECT_EQ(updateChecks, 1);
  EXPECT_EQ(Platform::ProfileSettings().ReadInt("Settings", "UpdateCount", -1), 1);
}

TEST_F(StartUpTest, EndingTheRunRemovesTheRecoveryFile) {
  auto app = MakeApp();
  ASSERT_TRUE(app->InitInstance({}));
  app->Document()->SetZoom(80);
  ASSERT_TRUE(QFile::exists(Folder() + "Untitled.cfb-ar"));
  app.reset();
  EXPECT_FALSE(QFile::exists(Folder() + "Untitled.cfb-ar"));
}

TEST_F(StartUpTest, UpdateCheckThatStartsAnInstallerEndsStartUp) {
  endForUpdate = true;
  auto app = MakeApp();
  EXPECT_FALSE(app->InitInstance({}));
  EXPECT_EQ(app->ExitCode(), 0);
  EXPECT_EQ(regionDialogs, 0);
}

TEST_F(StartUpTest, RecoveryFileOfASavedWorkbookIsRestoredAtTheNextStart) {
  LeaveRecoveryFile(Scratch("Shop.cfb"), 140);
  ASSERT_TRUE(QFile::exists(Folder() + "Shop.cfb-ar"));
  auto app = MakeApp();
  ASSERT_TRUE(app->InitInstance({}));
  EXPECT_EQ(prompts.AskedTexts(), std::vector<QString>{DocumentMessages::RecoveryRestored(
                                      Folder() + "Shop.cfb-ar", Scratch("Shop.cfb"))});
  EXPECT_EQ(app->Document()->PathName(), Scratch("Shop.cfb"));
  EXPECT_TRUE(app->Document()->IsModified());
  EXPECT_EQ(app->Document()->Settings().zoom, 140);
  EXPECT_EQ(regionDialogs, 0);
}

TEST_F(StartUpTest, FileOnTheCommandLineIsReplacedByItsRecoveryFile) {
  LeaveRecoveryFile(Scratch("Shop.cfb"), 120);
  auto app = MakeApp();
  ASSERT_TRUE(app->InitInstance({Scratch("Shop.cfb")}));
  EXPECT_EQ(app->Document()->PathName(), Scratch("Shop.cfb"));
  EXPECT_EQ(app->Document()->Settings().zoom, 120);
  EXPECT_EQ(prompts.Asked().size(), 1u);
}

TEST_F(StartUpTest, UnreadableRecoveryFileIsReportedAndTheNextOneRestored) {
  LeaveRecoveryFile(QString(), 60);
  QFile bad(Folder() + "Aardvark.cfb-ar");
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a workbook");
  bad.close();
  auto app = MakeApp();
  ASSERT_TRUE(app->InitInstance({}));
  EXPECT_EQ(prompts.AskedTexts(),
            (std::vector<QString>{"Unexpected file format.",
                                  DocumentMessages::RecoveryRestored("Untitled.cfb-ar", "Untitled.cfb")}));
  EXPECT_EQ(app->Document()->Settings().zoom, 60);
  EXPECT_EQ(regionDialogs, 0);
}

TEST_F(StartUpTest, WhileAnotherInstanceRunsItsRecoveryFilesAreLeftAlone) {
  LeaveRecoveryFile(Scratch("Shop.cfb"), 140);
  Platform::InstanceLock running;
  auto app = MakeApp();
  ASSERT_TRUE(app->InitInstance({}));
  EXPECT_TRUE(app->AnotherInstanceRunning());
  EXPECT_TRUE(prompts.Asked().empty());
  EXPECT_EQ(regionDialogs, 1);
  EXPECT_TRUE(QFile::exists(Folder() + "Shop.cfb-ar"));
}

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
