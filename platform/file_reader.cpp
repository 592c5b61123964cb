#include "platform/file_reader.h"

#include <QFile>
#include <QFileInfo>

#include "model/whole_file_reader.h"

namespace Platform {

IoError ReadWholeFile(const QString& path, std::vector<uint8_t>& bytes) {
  const Files::ReadFailure failure = Files::ReadWholeFile(QFile::encodeName(path).toStdString(), bytes);
  switch (failure.kind) {
    case Files::ReadFailure::Kind::None: return {};
    case Files::ReadFailure::Kind::System: return IoErrorFromErrno(failure.error);
    case Files::ReadFailure::Kind::NotRegularFile:
    case Files::ReadFailure::Kind::TooLarge: break;
  }
  return {IoErrorKind::Other, QString("Unable to read from %1, it is %2.")
                                  .arg(QFileInfo(path).fileName(), QString::fromStdString(Files::Describe(failure)))};
}

}  // namespace Platform
