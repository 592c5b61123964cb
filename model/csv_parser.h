#pragma once
// A small reader of comma-separated text: fields in double quotes may hold the delimiter, line breaks
// and doubled quotes; records end in CRLF, LF or CR; a leading UTF-8 byte order mark is skipped. Every
// record carries the line number it starts on, so that messages can point the user at it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Csv {

// A bank statement has a handful of columns; a record with more than this is no statement, and
// refusing it keeps a hostile file from turning every byte into a field.
inline constexpr std::size_t kMaxFieldsPerRecord = 256;

inline constexpr const char* kTooLarge = "larger than 256 MB";

struct Record {
  int line = 0;  // 1-based line the record starts on
  std::vector<std::string> fields;
};

struct ParseResult {
  std::vector<Record> records;
  // Empty when the text was read whole; otherwise the fault and the line it was found on.
  std::string error;
  int errorLine = 0;

  explicit operator bool() const { return error.empty(); }
};

// Splits the text into records. Empty lines are skipped. The delimiter is ',', ';' or '\t'.
// Bytes beyond the whole-file reader's bound are refused unread.
ParseResult Parse(std::span<const std::uint8_t> bytes, char delimiter);
// The same for text the caller has already bounded.
ParseResult Parse(std::string_view text, char delimiter);

}  // namespace Csv
