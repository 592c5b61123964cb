/*
 * Finds the folders for the application's own files and for the user's documents, each with a
 * fallback.
 */
#include "platform/user_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace Platform {

QString PerUserFolder() {
  QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (!data.isEmpty()) {
    QString folder = data + "/Vantrell-Bas/";
    QDir().mkpath(folder);
    return folder;
  }
  QString fallback = QDir::tempPath() + "/{6D3F0B24-51C7-4E9A-B2D8-7A9C4E15F308}/";
  QDir().mkdir(fallback);
  return fallback;
}

QString DocumentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The desktop can name a documents folder that is missing from the disk, so its existence is
  // tested too.
  return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

}  // namespace Platform
