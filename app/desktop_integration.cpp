/*
 * Decides at start-up whether to write the program's embedded desktop files into the user's data
 * folder, remove them from there or leave things alone, depending on where an installed
 * registration is found.
 */
#include "app/desktop_integration.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A resource that cannot be opened gives an empty string, not an error.
QString ResourceText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

Platform::DesktopRegistration EmbeddedDesktopFiles(const QString& dataFolder, const QString& executable) {
  return {dataFolder, executable, ResourceText(":/desktop/vantrell-basic.desktop"),
          ResourceText(":/desktop/vantrell-basic.xml"), ":/icons/hicolor"};
}

void RegisterWithDesktop(const QString& executable, const QString& userDataFolder, const QStringList& dataFolders) {
  const Platform::DesktopRegistration files = EmbeddedDesktopFiles(userDataFolder, executable);
  const QString installed = Platform::InstalledDataFolder(executable, dataFolders);
  // When the registration found is the one in the user's own folder, neither branch runs and it
  // stays as it is.
  if (installed.isEmpty()) {
    Platform::RegisterFileType(files);
  } else if (installed != QFileInfo(userDataFolder).canonicalFilePath()) {
    Platform::UnregisterFileType(files);
  }
}
