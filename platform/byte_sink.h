#pragma once
// Where a saved file's bytes go. A sink either puts the complete file in place at Commit or
// leaves the target exactly as it was.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "model/file_replacer.h"
#include "platform/io_error.h"

namespace Platform {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Appends bytes; false on failure, after which the sink stays failed.
  virtual bool Write(std::span<const uint8_t> bytes) = 0;
  // Closes the file and puts it in place of the target; false on failure.
  virtual bool Commit() = 0;
  virtual IoError Error() const = 0;
};

using SinkFactory = std::function<std::unique_ptr<ByteSink>(const QString& targetPath)>;

// The sink over the one file-replacing routine (model/file_replacer.h): a temporary file beside the
// target, renamed over it only when every byte is written and synced. An existing target's access
// rights carry over; a symbolic link is followed to its file; a read-only target, and one that is not
// a regular file, are refused.
class ReplacingFileSink : public ByteSink {
 public:
  explicit ReplacingFileSink(const QString& targetPath, Files::FileReplacer::Options options = {});

  bool Write(std::span<const uint8_t> bytes) override;
  bool Commit() override;
  IoError Error() const override;

 private:
  QString targetPath_;
  Files::FileReplacer replacer_;
};

SinkFactory ReplacingFileSinks();

}  // namespace Platform
