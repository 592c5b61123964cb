#include "platform/desktop_registration.h"

#include <QDir>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace Platform {
namespace {

bool WriteText(const QString& path, const QString& text) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
  file.write(text.toUtf8());
  return file.commit();
}

QString MimeXml(const QString& mimeType, const QString& description) {
  return QString(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
             "  <mime-type type=\"%1\">\n"
             "    <comment>%2</comment>\n"
             "    <icon name=\"vantrell-basic\"/>\n"
             "    <glob pattern=\"*.cfb\"/>\n"
             "  </mime-type>\n"
             "</mime-info>\n")
      .arg(mimeType, description.toHtmlEscaped());
}

QString DesktopEntry(const QString& executable, const QString& mimeType) {
  QString program = QuoteExecArgument(executable);
  return QString(
             "[Desktop Entry]\n"
             "Type=Application\n"
             "Name=Vantrell Basic\n"
             "Comment=Cashflow forecasts for small businesses\n"
             "Exec=%1 %f\n"
             "Icon=vantrell-basic\n"
             "Terminal=false\n"
             "Categories=Office;Finance;\n"
             "MimeType=%2;\n"
             "Actions=Print;\n"
             "\n"
             "[Desktop Action Print]\n"
             "Name=Print\n"
             "Exec=%1 -p %f\n")
      .arg(program, mimeType);
}

void RefreshCaches(const QString& dataFolder) {
  QString mime = QStandardPaths::findExecutable("update-mime-database");
  if (!mime.isEmpty()) QProcess::startDetached(mime, {dataFolder + "/mime"});
  QString desktop = QStandardPaths::findExecutable("update-desktop-database");
  if (!desktop.isEmpty()) QProcess::startDetached(desktop, {dataFolder + "/applications"});
}

}  // namespace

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

QString MimeTypeOf(const QString& fileTypeId) {
  return "application/x-" + fileTypeId.toLower().replace('.', '-');
}

bool RegisterFileType(const DesktopRegistration& registration) {
  const QString& data = registration.dataFolder;
  QString mimeType = MimeTypeOf(registration.fileTypeId);
  bool ok = WriteText(data + "/mime/packages/vantrell-basic.xml", MimeXml(mimeType, registration.fileTypeName));
  ok = WriteText(data + "/applications/vantrell-basic.desktop",
                 DesktopEntry(registration.executable, mimeType)) && ok;
  QString iconPath = data + "/icons/hicolor/48x48/apps/vantrell-basic.png";
  QDir().mkpath(QFileInfo(iconPath).absolutePath());
  ok = registration.icon.save(iconPath, "PNG") && ok;
  RefreshCaches(data);
  return ok;
}

}  // namespace Platform
