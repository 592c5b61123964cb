#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "platform/desktop_registration.h"
#include "platform/instance_lock.h"
#include "platform/profile_settings.h"
#include "platform/scripted_prompts.h"
#include "platform/user_folder.h"
#include "tests/platform/support/gui_test.h"

namespace {

using Platform::PromptAnswer;
using Platform::PromptButtons;

TEST(ScriptedPrompts, AnswersFromTheScriptThenCautiously) {
  Platform::ScriptedPrompts prompts;
  prompts.Script({PromptAnswer::Yes});
  Platform::PromptRequest question{"Confirmation", "Sure?", PromptButtons::YesNo,
                                   Platform::PromptIcon::Question};
  EXPECT_EQ(prompts.Ask(question), PromptAnswer::Yes);
  EXPECT_EQ(prompts.Ask(question), PromptAnswer::No);
  EXPECT_EQ(prompts.Ask({"c", "t", PromptButtons::YesNoCancel}), PromptAnswer::Cancel);
  EXPECT_EQ(prompts.Ask({"c", "t", PromptButtons::Ok}), PromptAnswer::Ok);
  ASSERT_EQ(prompts.Asked().size(), 4u);
  EXPECT_EQ(prompts.Asked()[0], question);
}

TEST(ProfileSettings, ValuesLiveUnderTheApplicationsSections) {
  TestSupport::ResetUserState();
  Platform::ProfileSettings profile;
  EXPECT_EQ(profile.ReadInt("Settings", "UpdateCount", 7), 7);
  profile.WriteInt("Settings", "UpdateCount", 3);
  profile.WriteString("Recent File List Bas", "File1", "/home/a b/Shop.cfb");
  profile.WriteString("client", "Region", "not a number");
  profile.Sync();
  QFile file(TestSupport::ConfigFolder() + "/Vantrell Limited/Vantrell Basic.conf");
  ASSERT_TRUE(file.exists());
  Platform::ProfileSettings again;
  EXPECT_EQ(again.ReadInt("Settings", "UpdateCount", 7), 3);
  EXPECT_EQ(again.ReadString("Recent File List Bas", "File1"), "/home/a b/Shop.cfb");
  EXPECT_EQ(again.ReadInt("client", "Region", 0), 0);
}

TEST(PerUserFolder, IsVantrellBasInTheDataFolder) {
  TestSupport::ResetUserState();
  QString folder = Platform::PerUserFolder();
  EXPECT_EQ(folder, TestSupport::DataFolder() + "/Vantrell-Bas/");
  EXPECT_TRUE(QDir(folder).exists());
}

TEST(InstanceLock, SecondInstanceNoticesTheFirstAndTheLockEndsWithIt) {
  auto first = std::make_unique<Platform::InstanceLock>();
  EXPECT_FALSE(first->AnotherInstanceRunning());
  Platform::InstanceLock second;
  EXPECT_TRUE(second.AnotherInstanceRunning());
  first.reset();
  Platform::InstanceLock third;
  EXPECT_FALSE(third.AnotherInstanceRunning());
}

TEST(DesktopRegistration, QuotesExecArgumentsAsTheEntryFormatWants) {
  EXPECT_EQ(Platform::QuoteExecArgument("/usr/bin/vantrell-basic"), "/usr/bin/vantrell-basic");
  EXPECT_EQ(Platform::QuoteExecArgument("/opt/my apps/vb"), "\"/opt/my apps/vb\"");
  EXPECT_EQ(Platform::QuoteExecArgument("/a$b"), "\"/a\\\\$b\"");
  EXPECT_EQ(Platform::QuoteExecArgument("/a\\b"), "\"/a\\\\\\\\b\"");
}

TEST(DesktopRegistration, WritesMimeTypeDesktopEntryAndIcon) {
  TestSupport::ResetUserState();
  QImage icon(48, 48, QImage::Format_ARGB32);
  icon.fill(Qt::green);
  QString data = TestSupport::DataFolder();
  ASSERT_TRUE(Platform::RegisterFileType(
      {data, "/opt/my apps/vantrell-basic", icon, "VantrellBas.Document", "Vantrell-Bas.Document"}));
  const char* mimeType = "application/x-vantrellbas-document";
  EXPECT_EQ(Platform::MimeTypeOf("VantrellBas.Document"), mimeType);
  QFile mime(data + "/mime/packages/vantrell-basic.xml");
  ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
  QString mimeText = mime.readAll();
  EXPECT_TRUE(mimeText.contains("<glob pattern=\"*.cfb\"/>"));
  EXPECT_TRUE(mimeText.contains(QString("<mime-type type=\"%1\">").arg(mimeType)));
  EXPECT_TRUE(mimeText.contains("<comment>Vantrell-Bas.Document</comment>"));
  QFile entry(data + "/applications/vantrell-basic.desktop");
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  QString entryText = entry.readAll();
  EXPECT_TRUE(entryText.contains("Exec=\"/opt/my apps/vantrell-basic\" %f\n"));
  EXPECT_TRUE(entryText.contains("Exec=\"/opt/my apps/vantrell-basic\" -p %f\n"));
  EXPECT_TRUE(entryText.contains(QString("MimeType=%1;").arg(mimeType)));
  EXPECT_EQ(QImage(data + "/icons/hicolor/48x48/apps/vantrell-basic.png").size(), QSize(48, 48));
}

}  // namespace
