/*
 * Exercises the places where the program meets the user's desktop: stored settings, the per-user
 * data folder, the single-instance lock and the registration of the file type. Most tests call
 * ResetUserState first and then work on real files below the test run's temporary home, so they
 * compare what is on disk as well as what the calls return. The local WriteFile and ReadFile
 * helpers set up and inspect those files. The quoting and Exec line tests work on strings alone.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/desktop_registration.h"
#include "platform/instance_lock.h"
#include "platform/profile_settings.h"
#include "platform/user_folder.h"
#include "tests/support/gui_test.h"

namespace {

TEST(ProfileSettings, ValuesLiveUnderTheApplicationsSections) {
  TestSupport::ResetUserState();
  Platform::ProfileSettings profile;
  // Nothing is stored after the reset, so the default of 7 comes back; the later read through a
  // second object gives the stored 3.
  EXPECT_EQ(profile.ReadInt("Settings", "UpdateCount", 7), 7);
  profile.WriteInt("Settings", "UpdateCount", 3);
  profile.WriteString("Recent File List Bas", "File1", "/home/a b/Shop.cfb");
  profile.WriteString("client", "Region", "not a number");
  // The file is looked for while `profile` is still alive, so the values must be written out now
  // rather than when it is destroyed.
  profile.Sync();
  QFile file(TestSupport::ConfigFolder() + "/Vantrell Limited/Vantrell Basic.conf");
  ASSERT_TRUE(file.exists());
  Platform::ProfileSettings again;
  EXPECT_EQ(again.ReadInt("Settings", "UpdateCount", 7), 3);
  EXPECT_EQ(again.ReadString("Recent File List Bas", "File1"), "/home/a b/Shop.cfb");
  // Text that is no number reads as 0, which is also the default passed here.
  EXPECT_EQ(again.ReadInt("client", "Region", 0), 0);
}

TEST(PerUserFolder, IsVantrellBasInTheDataFolder) {
  TestSupport::ResetUserState();
  QString folder = Platform::PerUserFolder();
  EXPECT_EQ(folder, TestSupport::DataFolder() + "/Vantrell-Bas/");
  // The reset left the data folder empty, so the call itself must have created this one.
  EXPECT_TRUE(QDir(folder).exists());
}

TEST(InstanceLock, SecondInstanceNoticesTheFirstAndTheLockEndsWithIt) {
  // Held by pointer so that the first lock can be released in mid-test while `second` is still
  // alive. `third` then finds no other instance, which shows that an object that came second does
  // not hold the lock.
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
  // Two rounds of escaping add up here. Quoting turns $ into \$, and the entry file's own string
  // rules then double the backslash, giving \\$ in the file. In the next case a single backslash
  // becomes two and then four.
  EXPECT_EQ(Platform::QuoteExecArgument("/a$b"), "\"/a\\\\$b\"");
  EXPECT_EQ(Platform::QuoteExecArgument("/a\\b"), "\"/a\\\\\\\\b\"");
}

TEST(DesktopRegistration, PointsEveryExecLineAtTheExecutable) {
  // The Icon line holds the same word as the Exec lines and must stay as it is. In each Exec line
  // only the program is replaced; %f and --other keep their places.
  QString entry = "[Desktop Entry]\nExec=vantrell-basic %f\nIcon=vantrell-basic\n\n"
                  "[Desktop Action Other]\nExec=vantrell-basic --other %f\n";
  EXPECT_EQ(Platform::PointEntryAt(entry, "/opt/my apps/vantrell-basic"),
            "[Desktop Entry]\nExec=\"/opt/my apps/vantrell-basic\" %f\nIcon=vantrell-basic\n\n"
            "[Desktop Action Other]\nExec=\"/opt/my apps/vantrell-basic\" --other %f\n");
}

bool WriteFile(const QString& path, const QByteArray& bytes = "x") {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  // True only if all the bytes were accepted. The file is closed when `file` goes out of scope on
  // return.
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  // A file that can't be opened reads as empty, which differs from each of the contents expected
  // below.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(DesktopRegistration, WritesEntryMimeTypeAndIconsAndRemovesOnlyThem) {
  TestSupport::ResetUserState();
  QString theme = TestSupport::ScratchFolder() + "/hicolor";
  ASSERT_TRUE(WriteFile(theme + "/48x48/apps/vantrell-basic.png", "png bytes"));
  ASSERT_TRUE(WriteFile(theme + "/scalable/apps/vantrell-basic.svg", "svg bytes"));
  QString data = TestSupport::DataFolder();
  // Files of another program in the same folders, to show that unregistering deletes by exact name
  // and does not clear the folders.
  ASSERT_TRUE(WriteFile(data + "/applications/other.desktop"));
  ASSERT_TRUE(WriteFile(data + "/icons/hicolor/48x48/apps/other.png"));
  // The values are given by position: data folder, executable, entry text, MIME text and the icon
  // theme folder to copy from.
  Platform::DesktopRegistration registration{data, "/opt/my apps/vantrell-basic",
                                             "[Desktop Entry]\nExec=vantrell-basic %f\n", "<mime-info/>\n", theme};

  ASSERT_TRUE(Platform::RegisterFileType(registration));
  EXPECT_EQ(ReadFile(data + "/applications/vantrell-basic.desktop"),
            "[Desktop Entry]\nExec=\"/opt/my apps/vantrell-basic\" %f\n");
  EXPECT_EQ(ReadFile(data + "/mime/packages/vantrell-basic.xml"), "<mime-info/>\n");
  EXPECT_EQ(ReadFile(data + "/icons/hicolor/48x48/apps/vantrell-basic.png"), "png bytes");
  EXPECT_EQ(ReadFile(data + "/icons/hicolor/scalable/apps/vantrell-basic.svg"), "svg bytes");

  Platform::UnregisterFileType(registration);
  for (const char* path : {"/applications/vantrell-basic.desktop", "/mime/packages/vantrell-basic.xml",
                           "/icons/hicolor/48x48/apps/vantrell-basic.png",
                           "/icons/hicolor/scalable/apps/vantrell-basic.svg"})
    EXPECT_FALSE(QFileInfo::exists(data + path)) << path;
  EXPECT_TRUE(QFileInfo::exists(data + "/applications/other.desktop"));
  EXPECT_TRUE(QFileInfo::exists(data + "/icons/hicolor/48x48/apps/other.png"));
}

TEST(DesktopRegistration, FailsWhenTheDataFolderCannotBeWritten) {
  TestSupport::ResetUserState();
  // An ordinary file stands where the data folder should be, so no subfolder can be made in it.
  // This fails for root as well, which removed write permission would not.
  QString blocked = TestSupport::ScratchFolder() + "/not-a-folder";
  ASSERT_TRUE(WriteFile(blocked));
  EXPECT_FALSE(Platform::RegisterFileType({blocked, "/usr/bin/vantrell-basic", "[Desktop Entry]\n", "<mime-info/>\n",
                                           TestSupport::ScratchFolder() + "/no-icons"}));
}

// The installed files count only where the desktop looks for them and when both are there.
TEST(DesktopRegistration, FindsTheInstalledFilesBesideTheExecutable) {
  TestSupport::ResetUserState();
  // Starting from the canonical path keeps the comparisons below valid as text even if the
  // temporary folder is reached through a link.
  QString prefix = QDir(TestSupport::ScratchFolder()).canonicalPath() + "/prefix";
  QString share = prefix + "/share";
  QString executable = prefix + "/bin/vantrell-basic";
  ASSERT_TRUE(WriteFile(executable));
  ASSERT_TRUE(WriteFile(share + "/applications/vantrell-basic.desktop"));
  ASSERT_TRUE(WriteFile(share + "/mime/packages/vantrell-basic.xml"));
  QString elsewhere = TestSupport::DataFolder();
  EXPECT_EQ(Platform::InstalledDataFolder(executable, {elsewhere, share}), share);
  // A trailing slash in the search list still matches, and the folder comes back without it.
  EXPECT_EQ(Platform::InstalledDataFolder(executable, {elsewhere, share + "/"}), share);
  // Both files are beside the executable here, but that folder is not on the list.
  EXPECT_EQ(Platform::InstalledDataFolder(executable, {elsewhere}), "");
  // Now the folder is on the list and complete, but the executable lies outside its prefix.
  EXPECT_EQ(Platform::InstalledDataFolder(TestSupport::ScratchFolder() + "/build/app/vantrell-basic", {share}), "");
  QFile::remove(share + "/mime/packages/vantrell-basic.xml");
  EXPECT_EQ(Platform::InstalledDataFolder(executable, {elsewhere, share}), "");
}

}  // namespace
