#pragma once
// Reading a whole file into memory, bounded: only a regular file no larger than any workbook can be
// is read, so a device, a pipe or a huge file is refused before a byte of it is taken.
#include <cstdint>
#include <string>
#include <vector>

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

// The failure in words, for a message that goes on "cannot read FILE: ".
std::string Describe(const ReadFailure& failure);

}  // namespace Files
