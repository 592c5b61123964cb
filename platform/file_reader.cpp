/*
 * Adapts the model's file reading to Qt paths and to errors fit for the user: both entry points
 * convert the path with LocalPath, let Files do the work and pass its failure through IoErrorOf.
 */
#include "platform/file_reader.h"

#include <QFileInfo>

#include "platform/file_names.h"

namespace Platform {

IoError IoErrorOf(const Files::ReadFailure& failure, const QString& path) {
  switch (failure.kind) {
    case Files::ReadFailure::Kind::None: return {};
    case Files::ReadFailure::Kind::System: return IoErrorFromErrno(failure.error);
    // Both refusals share the message below, which names the file without its folder.
    case Files::ReadFailure::Kind::NotRegularFile:
    case Files::ReadFailure::Kind::TooLarge: break;
  }
  return {IoErrorKind::Other, QString("Unable to read from %1, it is %2.")
                                  .arg(QFileInfo(path).fileName(), QString::fromStdString(Files::Describe(failure)))};
}

IoError ReadWholeFile(const QString& path, std::vector<uint8_t>& bytes) {
  return IoErrorOf(Files::ReadWholeFile(LocalPath(path), bytes), path);
}

IoError OpenFile(const QString& path, Files::FileSource& file) { return IoErrorOf(file.Open(LocalPath(path)), path); }

}  // namespace Platform
