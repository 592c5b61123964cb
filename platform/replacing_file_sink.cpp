/*
 * Forwards writes and the commit to a FileReplacer, which is given the target path in the system's
 * file name encoding.
 */
#include <QFile>

#include "platform/byte_sink.h"

namespace Platform {

ReplacingFileSink::ReplacingFileSink(const QString& targetPath, Files::FileReplacer::Options options)
    : replacer_(QFile::encodeName(targetPath).toStdString(), std::move(options)) {}

bool ReplacingFileSink::Write(std::span<const uint8_t> bytes) { return replacer_.Write(bytes); }

bool ReplacingFileSink::Commit() { return replacer_.Commit(); }

// Each call of the returned factory makes a new sink with default options.
SinkFactory ReplacingFileSinks() {
  return [](const QString& path) { return std::make_unique<ReplacingFileSink>(path); };
}

}  // namespace Platform
