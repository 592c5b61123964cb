/*
 * Puts a desktop entry, a MIME type and icons into a data folder, or takes them out again. Both
 * directions build their target paths from the same constants and IconTarget, so removal finds
 * what registration wrote. The entry passes through PointEntryAt and QuoteExecArgument before it
 * is written. The cache tools start last, because they read the folders as they then stand.
 */
#include "platform/desktop_registration.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace Platform {
namespace {

constexpr const char* kEntryPath = "/applications/vantrell-basic.desktop";
constexpr const char* kMimePath = "/mime/packages/vantrell-basic.xml";

// Creates missing parent folders first. The result of write needs no check: QSaveFile remembers a
// failed write, and commit then returns false and leaves an existing file as it was.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(bytes);
  return file.commit();
}

// The icon files below the theme folder, as paths relative to it ("48x48/apps/vantrell-basic.png").
QStringList IconFiles(const QString& iconTheme) {
  QStringList files;
  QDirIterator it(iconTheme, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) files << QDir(iconTheme).relativeFilePath(it.next());
  return files;
}

QString IconTarget(const QString& dataFolder, const QString& relativePath) {
  return dataFolder + "/icons/hicolor/" + relativePath;
}

void RefreshCaches(const QString& dataFolder) {
  QString mime = QStandardPaths::findExecutable("update-mime-database");
  if (!mime.isEmpty()) QProcess::startDetached(mime, {dataFolder + "/mime"});
  QString desktop = QStandardPaths::findExecutable("update-desktop-database");
  if (!desktop.isEmpty()) QProcess::startDetached(desktop, {dataFolder + "/applications"});
}

}  // namespace

QString InstalledDataFolder(const QString& executable, const QStringList& dataFolders) {
  QFileInfo share(QFileInfo(executable).absolutePath() + "/../share");
  // Both files must exist, so share exists too and its canonical path below is not empty. A
  // missing folder in the list has an empty canonical path and therefore cannot match.
  if (!QFileInfo::exists(share.filePath() + kEntryPath) || !QFileInfo::exists(share.filePath() + kMimePath))
    return {};
  const QString installed = share.canonicalFilePath();
  for (const QString& folder : dataFolders) {
    if (QFileInfo(folder).canonicalFilePath() == installed) return installed;
  }
  return {};
}

// An argument without reserved characters comes back unchanged. "/opt/a b/x" only gains the outer
// quotes, a "$" becomes two backslashes and "$", and one backslash becomes four.
QString QuoteExecArgument(const QString& argument) {
  static const QString reserved = " \t\n\"'\\><~|&;$*?#()`";
  bool needsQuotes = std::any_of(argument.begin(), argument.end(),
                                 [](QChar c) { return reserved.contains(c); });
  if (!needsQuotes) return argument;
  QString quoted;
  for (QChar c : argument) {
    // Inside quotes the entry format escapes these with a backslash, and the value as a whole
    // escapes every backslash once more.
    if (c == '"' || c == '`' || c == '$') quoted += "\\\\";
    if (c == '\\') quoted += "\\\\\\";
    quoted += c;
  }
  return "\"" + quoted + "\"";
}

QString PointEntryAt(const QString& desktopEntry, const QString& executable) {
  // Multiline mode lets ^ match at each line, so every Exec line changes while TryExec does not.
  // Only the first word is replaced: "Exec=prog %f" keeps its " %f".
  static const QRegularExpression execProgram("^Exec=\\S+", QRegularExpression::MultilineOption);
  QString entry = desktopEntry;
  return entry.replace(execProgram, "Exec=" + QuoteExecArgument(executable));
}

bool RegisterFileType(const DesktopRegistration& registration) {
  const QString& data = registration.dataFolder;
  bool ok = WriteBytes(data + kMimePath, registration.mimeInfo.toUtf8());
  // The earlier result stands last in the &&, so a failure before this does not stop the remaining
  // files from being written.
  ok = WriteBytes(data + kEntryPath, PointEntryAt(registration.desktopEntry, registration.executable).toUtf8()) && ok;
  for (const QString& icon : IconFiles(registration.iconTheme)) {
    QFile source(registration.iconTheme + "/" + icon);
    ok = source.open(QIODevice::ReadOnly) && WriteBytes(IconTarget(data, icon), source.readAll()) && ok;
  }
  RefreshCaches(data);
  return ok;
}

void UnregisterFileType(const DesktopRegistration& registration) {
  const QString& data = registration.dataFolder;
  // With neither file present the icons are not touched and no cache tool is started.
  if (!QFileInfo::exists(data + kEntryPath) && !QFileInfo::exists(data + kMimePath)) return;
  QFile::remove(data + kEntryPath);
  QFile::remove(data + kMimePath);
  for (const QString& icon : IconFiles(registration.iconTheme)) QFile::remove(IconTarget(data, icon));
  RefreshCaches(data);
}

}  // namespace Platform
