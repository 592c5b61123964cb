/*
 * Checks how the program makes itself known to a Linux desktop: the embedded desktop entry, MIME
 * type and icons, and what RegisterWithDesktop writes to or removes from a user's data folder. The
 * registration tests build small program trees in a scratch folder and pass the executable, the
 * user's data folder and the list of data folders the desktop searches. The outcome depends on
 * whether the program's own share folder holds installed files and is in that list. The installed
 * files contain marker texts, so a test can tell an untouched file from a written one.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include "app/artwork.h"
#include "app/desktop_integration.h"
#include "app/document_template.h"
#include "tests/support/gui_test.h"

namespace {

// A file that cannot be opened gives an empty text, so a missing file fails the comparison that
// follows instead of ending the test.
QString ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool WriteText(const QString& path, const QString& text) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  // The sizes are compared as UTF-8 bytes, since a text's length in characters can be smaller; a
  // failed write returns -1 and so counts as false.
  return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

TEST(DesktopFiles, EntryAndMimeTypeAgreeOnTheWorkbookType) {
  const Platform::DesktopRegistration files = EmbeddedDesktopFiles("/data", "/build/app/vantrell-basic");
  // The type is taken from the MIME file and then looked for in the desktop entry, so the two
  // cannot drift apart unnoticed, whatever the type is called.
  const QRegularExpressionMatch type = QRegularExpression("<mime-type type=\"([^\"]+)\">").match(files.mimeInfo);
  ASSERT_TRUE(type.hasMatch()) << files.mimeInfo.toStdString();
  EXPECT_TRUE(files.mimeInfo.contains(QString("<glob pattern=\"*%1\"/>").arg(DocumentTemplate::kFilterExtension)));
  EXPECT_TRUE(files.mimeInfo.contains("<comment>Vantrell Basic workbook</comment>"));
  EXPECT_TRUE(files.desktopEntry.contains("\nMimeType=" + type.captured(1) + ";\n")) << files.desktopEntry.toStdString();
  // The entry names the bare program although a full path was passed in. The line breaks around
  // the text make it match a whole line.
  EXPECT_TRUE(files.desktopEntry.contains("\nExec=vantrell-basic %f\n"));
  EXPECT_TRUE(files.desktopEntry.contains("\nIcon=vantrell-basic\n"));
}

TEST(DesktopFiles, IconIsDrawnForEveryThemeSize) {
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    // Both places marked %1 take the size, so 16 gives the folder "16x16".
    const QImage icon(QString(":/icons/hicolor/%1x%1/apps/vantrell-basic.png").arg(size));
    EXPECT_EQ(icon.size(), QSize(size, size)) << size;
    // A rounded tile: the corners show what lies beneath, the middle is opaque.
    EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0) << size;
    EXPECT_EQ(icon.pixelColor(size / 2, size / 2).alpha(), 255) << size;
  }
  EXPECT_TRUE(QFileInfo::exists(":/icons/hicolor/scalable/apps/vantrell-basic.svg"));
  // Eight sizes, one for each entry of the loop above; a size added there changes this number as
  // well.
  EXPECT_EQ(ApplicationIcon().availableSizes().size(), 8);
}

class RegisterWithDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestSupport::ResetUserState();
    // Links in the scratch path are resolved, so that the paths expected in the written entry are
    // compared in one form.
    scratch = QDir(TestSupport::ScratchFolder()).canonicalPath();
    userData = TestSupport::DataFolder();
  }
  // Puts an installed program with its desktop entry and MIME type below the prefix.
  QString Install(const QString& prefix) {
    // EXPECT is used because the function returns a value, and ASSERT can only stand in one that
    // returns void.
    EXPECT_TRUE(WriteText(prefix + "/bin/vantrell-basic", "program"));
    EXPECT_TRUE(WriteText(prefix + "/share/applications/vantrell-basic.desktop", "installed entry"));
    EXPECT_TRUE(WriteText(prefix + "/share/mime/packages/vantrell-basic.xml", "installed type"));
    return prefix + "/bin/vantrell-basic";
  }
  QString scratch;
  QString userData;
};

TEST_F(RegisterWithDesktopTest, ProgramInABuildFolderRegistersItselfForTheUser) {
  // The space in the folder name is deliberate: the Exec line must then put the path in quotes, or
  // the desktop would split it into two words.
  const QString executable = scratch + "/my build/app/vantrell-basic";
  RegisterWithDesktop(executable, userData, {userData, scratch + "/my build/share"});
  const QString entry = ReadText(userData + "/applications/vantrell-basic.desktop");
  EXPECT_TRUE(entry.contains("\nExec=\"" + executable + "\" %f\n")) << entry.toStdString();
  EXPECT_EQ(ReadText(userData + "/mime/packages/vantrell-basic.xml"), ReadText(":/desktop/vantrell-basic.xml"));
  EXPECT_EQ(QImage(userData + "/icons/hicolor/256x256/apps/vantrell-basic.png").size(), QSize(256, 256));
  EXPECT_TRUE(QFileInfo::exists(userData + "/icons/hicolor/scalable/apps/vantrell-basic.svg"));
}

TEST_F(RegisterWithDesktopTest, InstalledProgramClearsWhatABuildFolderStartLeft) {
  // The first start leaves the user's files, and the check after it makes sure there is something
  // to clear. The second start finds its installed files through the listed usr/share and removes
  // those of the first, which would otherwise take precedence.
  RegisterWithDesktop(scratch + "/build/app/vantrell-basic", userData, {userData});
  ASSERT_TRUE(QFileInfo::exists(userData + "/applications/vantrell-basic.desktop"));
  const QString installed = Install(scratch + "/usr");
  RegisterWithDesktop(installed, userData, {userData, scratch + "/usr/share"});
  EXPECT_FALSE(QFileInfo::exists(userData + "/applications/vantrell-basic.desktop"));
  EXPECT_FALSE(QFileInfo::exists(userData + "/mime/packages/vantrell-basic.xml"));
  EXPECT_FALSE(QFileInfo::exists(userData + "/icons/hicolor/48x48/apps/vantrell-basic.png"));
}

TEST_F(RegisterWithDesktopTest, ProgramInstalledWhereTheDesktopDoesNotLookRegistersItself) {
  const QString installed = Install(scratch + "/opt/vantrell");
  // The program has its installed files, but its share folder is not in the list, so the desktop
  // would not find them and the user's entry is needed.
  RegisterWithDesktop(installed, userData, {userData, "/usr/share"});
  EXPECT_TRUE(ReadText(userData + "/applications/vantrell-basic.desktop").contains("Exec=" + installed + " %f"));
}

TEST_F(RegisterWithDesktopTest, ProgramInstalledIntoTheUsersOwnDataFolderKeepsItsFiles) {
  const QString installed = Install(scratch + "/home/.local");
  // Here the installed files and the user's files are the same ones. Clearing the user's folder as
  // for another installed program would delete the installation's own entry.
  const QString ownData = scratch + "/home/.local/share";
  RegisterWithDesktop(installed, ownData, {ownData, "/usr/share"});
  EXPECT_EQ(ReadText(ownData + "/applications/vantrell-basic.desktop"), "installed entry");
  EXPECT_EQ(ReadText(ownData + "/mime/packages/vantrell-basic.xml"), "installed type");
  // Without an icons folder it is clear that nothing was registered on top of the installed files.
  EXPECT_FALSE(QFileInfo::exists(ownData + "/icons"));
}

}  // namespace
