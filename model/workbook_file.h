#pragma once
// Workbook files (".cfb") and auto-recovery files: reading and writing the whole document.
//
// Workbook file: string "Cashflow file v2.0"; the document settings below, in field order (string font
// name, int font size, int zoom, time last modified, 16 × (bool series flag, int series colour), int
// offset-year check box); then the workbook root and everything under it (serialize.h, archive.h).
// Auto-recovery file: string "Cashflow auto recovery file", string the path of the workbook it was
// made from (empty for one never saved), then a workbook file.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/archive.h"

namespace Database {

class CPERT;
class RecordIndex;

// The document's display fields that travel with the workbook.
struct DocumentSettings {
  std::string fontName = "Times New Roman";
  std::int32_t fontSize = 100;  // tenths of a point
  std::int32_t zoom = 100;      // percent
  std::int64_t lastModified = -1;  // seconds since 1970-01-01 UTC; -1 = never
  std::array<bool, 16> graphSeriesFlags{};
  // Red in the low byte, then green, then blue.
  std::array<std::uint32_t, 16> graphSeriesColours{
      0x00FF00, 0x0000FF, 0xFF0000, 0x0000DC, 0xDC0000, 0x000096, 0x960000, 0x00C800,
      0x007DFF, 0x7D7DFF, 0xFF7D00, 0xFF7DFF, 0xFF7D7D, 0x000000, 0xFF00FF, 0xFF00FF};
  std::int32_t offsetYear = 0;  // the state of the graph page's "Offset Year" check box
  friend bool operator==(const DocumentSettings&, const DocumentSettings&) = default;
};

enum class ReadStatus {
  Ok,
  // A newer or older format: show the message of `unsupported`, then treat it as a format error.
  NotSupported,
  // Not a workbook, or a damaged one (bad header, class, schema, object index, value, early end).
  FormatError,
};

// Which "File Format Not Supported" message a NotSupported read calls for.
enum class UnsupportedFormat { None, Newer, Older };

inline constexpr const char* kUnsupportedCaption = "File Format Not Supported";
inline constexpr const char* kNewerFormatMessage =
    "This file format is not supported. Please update to the lastest version.";
inline constexpr const char* kOlderFormatMessage =
    "This file format is not longer supported. Load and save your data file in V1.3.0.0 to V1.3.8.5 of "
    "Vantrell Standard to update the file format.";

struct ReadResult {
  ReadStatus status = ReadStatus::Ok;
  UnsupportedFormat unsupported = UnsupportedFormat::None;
  bool isRecovery = false;  // the file was an auto-recovery file
  std::string sourcePath;   // for a recovery file: the workbook it was made from
};

// Reads a workbook or an auto-recovery file into `workbook` (emptied first) and `settings`, and sets
// every view's tax mode from what its years record. On failure `workbook` is partly read: discard it.
ReadResult ReadWorkbook(std::span<const std::uint8_t> bytes, DocumentSettings& settings, CPERT& workbook);
// The same from `size` bytes of a source, a piece at a time, so that a large file is never held whole.
ReadResult ReadWorkbook(Archive::ByteSource& source, std::uint64_t size, DocumentSettings& settings, CPERT& workbook);

// The workbook path an auto-recovery file was made from (empty for one never saved); false when the
// bytes do not begin as a recovery file.
bool ReadRecoverySource(std::span<const std::uint8_t> bytes, std::string& sourcePath);

// Writes the workbook file of the current format; false when the sink refused bytes.
bool WriteWorkbook(Archive::ByteSink& sink, const DocumentSettings& settings, const CPERT& workbook);
std::vector<std::uint8_t> WriteWorkbook(const DocumentSettings& settings, const CPERT& workbook);

// Writes an auto-recovery file: the wrapper naming the source workbook, then the workbook file.
bool WriteRecoveryFile(Archive::ByteSink& sink, const std::string& sourcePath, const DocumentSettings& settings,
                       const CPERT& workbook);
std::vector<std::uint8_t> WriteRecoveryFile(const std::string& sourcePath, const DocumentSettings& settings,
                                            const CPERT& workbook);

// The part of a workbook file after the document settings: the root and everything under it. A change
// of the window is serialised into one of these once, and its undo step and recovery copy share it.
// `expected` is the room to make first (the size of the last one written); an index, when given, is
// filled with where the record's objects begin.
std::vector<std::uint8_t> WriteRootRecord(const CPERT& workbook, std::size_t expected = 0,
                                          RecordIndex* index = nullptr);
// The front of a workbook file: the header and the document settings, behind the recovery file's
// wrapper when recoverySource is given. A root record after it makes the whole file.
std::vector<std::uint8_t> WriteFileFront(const DocumentSettings& settings, const std::string* recoverySource);
// Reads a root record alone into `workbook` (emptied first) and sets the views' tax modes, as
// ReadWorkbook does; an index, when given, is filled as the writer fills it.
ReadResult ReadRootRecord(std::span<const std::uint8_t> bytes, CPERT& workbook, RecordIndex* index = nullptr);
// Sets every view's tax mode from what its years record, as a read does.
void RestoreTaxModes(CPERT& workbook);

}  // namespace Database
