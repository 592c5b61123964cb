#pragma once
// Where a saved file's bytes go. A sink either puts the complete file in place at Commit or
// leaves the target exactly as it was.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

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

// A sink that writes a temporary file beside the target (same folder, so the final rename stays
// on one file system) and renames it over the target only when every byte is written and synced.
// An existing target's access rights carry over; a symbolic link is followed to its file.
class ReplacingFileSink : public ByteSink {
 public:
  explicit ReplacingFileSink(const QString& targetPath);
  ~ReplacingFileSink() override;
  ReplacingFileSink(const ReplacingFileSink&) = delete;
  ReplacingFileSink& operator=(const ReplacingFileSink&) = delete;

  bool Write(std::span<const uint8_t> bytes) override;
  bool Commit() override;
  IoError Error() const override { return error_; }

 private:
  bool Fail(int error);
  QByteArray target_;
  QByteArray temporary_;
  int fd_ = -1;
  IoError error_;
};

SinkFactory ReplacingFileSinks();

}  // namespace Platform
