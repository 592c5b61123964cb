#pragma once
// Reading a whole file into memory, bounded: only a regular file no larger than any workbook can be
// is read, so a device, a pipe or a huge file is refused before a byte of it is taken.
#include <cstdint>
#include <string>
#include <vector>

#include "model/archive.h"

namespace Files {

// No workbook comes near this size; the largest real ones are a few hundred kilobytes.
inline constexpr std::uint64_t kMaxFileBytes = 256ull * 1024 * 1024;

struct ReadFailure {
  enum class Kind { None, System, NotRegularFile, TooLarge };
  Kind kind = Kind::None;
  int error = 0;  // errno, for System

  explicit operator bool() const { return kind != Kind::None; }
};

// Reads the file in one go into a buffer sized from the file; on failure bytes are left empty.
ReadFailure ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes);

// A file opened with the checks of ReadWholeFile and read a piece at a time, for an archive reader that
// should not hold a whole large file.
class FileSource final : public Archive::ByteSource {
 public:
  FileSource() = default;
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  ReadFailure Open(const std::string& path);
  // The size the file had when it was opened.
  std::uint64_t Size() const { return size_; }
  // 0 at the end of the file and after a read error, which ReadError then gives.
  std::size_t ReadSome(std::span<std::uint8_t> into) override;
  const ReadFailure& ReadError() const { return readError_; }

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
  ReadFailure readError_;
};

// The failure in words, for a message that goes on "cannot read FILE: ".
std::string Describe(const ReadFailure& failure);

}  // namespace Files
