/*
 * Writes a file through Files::FileReplacer, to which Write and Commit are forwarded, and puts its
 * failure into the user's terms. ReplacingFileSinks makes a new sink, with default options, for
 * each path.
 */
#include <QFileInfo>

#include "platform/byte_sink.h"
#include "platform/file_names.h"

namespace Platform {

ReplacingFileSink::ReplacingFileSink(const QString& targetPath, Files::FileReplacer::Options options)
    : targetPath_(targetPath), replacer_(LocalPath(targetPath), std::move(options)) {}

bool ReplacingFileSink::Write(std::span<const uint8_t> bytes) { return replacer_.Write(bytes); }

bool ReplacingFileSink::Commit() { return replacer_.Commit(); }

IoError ReplacingFileSink::Error() const {
  const Files::WriteFailure failure = replacer_.Failure();
  // Just the refusal of a non-regular file is worded here; any other kind is described by its
  // errno.
  if (failure.kind != Files::WriteFailure::Kind::NotRegularFile) return IoErrorFromErrno(failure.error);
  return {IoErrorKind::Other,
          QString("Unable to write to %1, it is not a regular file.").arg(QFileInfo(targetPath_).fileName())};
}

SinkFactory ReplacingFileSinks() {
  return [](const QString& path) { return std::make_unique<ReplacingFileSink>(path); };
}

}  // namespace Platform
