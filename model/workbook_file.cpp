/*
 * Turns a workbook and its display settings into one sequential byte stream and back. Reading runs
 * strictly in order through a single reader: optional recovery wrapper, header, settings, root,
 * then the views' tax modes, which are derived from the years just read. Archive errors are caught
 * here and become a status in the result, so callers of the read functions test that status.
 * Writing mirrors the same order, either whole into a sink or as two separate pieces, front and
 * root record, that join into a file. Any change to one side's order or types must be made on the
 * other.
 */
#include "model/workbook_file.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "model/pert.h"
#include "model/serialize.h"

namespace Database {

namespace {

using Archive::Reader;
using Archive::Writer;

constexpr std::string_view kRecoveryHeader = "Cashflow auto recovery file";
constexpr std::string_view kHeaderPrefix = "Cashflow file v";
// Must agree with kFormatNumber: the reader compares the number parsed from this text with that
// constant, so changing one alone makes newly written files unreadable.
constexpr std::string_view kHeader = "Cashflow file v2.0";
constexpr double kFormatNumber = 2.0;

// The number after the header's prefix, read as a decimal text; what does not read gives 0.
double HeaderNumber(std::string_view rest) {
  double number = 0;
  // Parsing stops at the first character that does not belong to the number, so "2.0x" still gives
  // 2. Unreadable text gives 0, which the caller then classes as an older format.
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number, std::chars_format::fixed);
  return error == std::errc() && std::isfinite(number) ? number : 0;
}

// Reads the optional recovery wrapper and the header; fills the result's recovery fields and, for a
// header of another format number, its unsupported message.
bool ReadHeader(Reader& reader, ReadResult& result) {
  std::string header = reader.ReadString();
  if (header == kRecoveryHeader) {
    result.isRecovery = true;
    result.sourcePath = reader.ReadString();
    header = reader.ReadString();
  }
  if (!header.starts_with(kHeaderPrefix)) reader.Fail(Archive::Status::FormatError, "not a workbook file");
  // Relies on the prefix check above: substr throws std::out_of_range on a header shorter than the
  // prefix, and the callers catch only Archive::Error.
  const double number = HeaderNumber(std::string_view(header).substr(kHeaderPrefix.size()));
  // Exact comparison works because 2.0 has an exact double. "2.0" and "2.00" pass, "2.1" is Newer,
  // "1.3" is Older.
  if (number == kFormatNumber) return true;
  result.unsupported = number > kFormatNumber ? UnsupportedFormat::Newer : UnsupportedFormat::Older;
  return false;
}

void ReadDocumentSettings(Reader& reader, DocumentSettings& settings) {
  settings.fontName = reader.ReadString();
  settings.fontSize = reader.ReadInt();
  settings.zoom = reader.ReadInt();
  settings.lastModified = reader.ReadTime();
  // Each flag is followed at once by its own colour, so the two arrays cannot be read one after
  // the other.
  for (std::size_t i = 0; i < settings.graphSeriesFlags.size(); ++i) {
    settings.graphSeriesFlags[i] = reader.ReadBool();
    settings.graphSeriesColours[i] = reader.ReadDword();
  }
  settings.offsetYear = reader.ReadInt();
}

void WriteDocumentSettings(Writer& writer, const DocumentSettings& settings) {
  writer.WriteString(settings.fontName);
  writer.WriteInt(settings.fontSize);
  writer.WriteInt(settings.zoom);
  writer.WriteTime(settings.lastModified);
  for (std::size_t i = 0; i < settings.graphSeriesFlags.size(); ++i) {
    writer.WriteBool(settings.graphSeriesFlags[i]);
    writer.WriteDword(settings.graphSeriesColours[i]);
  }
  writer.WriteInt(settings.offsetYear);
}

// The year whose display settings tell a view's tax mode: the first year of the first real company
// of the first real scenario, or of the weighted scenario and consolidated company when there is none.
const CYear* TaxModeYear(const CTabView& view) {
  if (view.scenarios.empty()) return nullptr;
  // Entry 0 is the weighted scenario, and below it the consolidated company, so real ones start at
  // 1. The choice is made on the count alone: a real scenario without companies gives null rather
  // than falling back to entry 0.
  const CScenario& scenario = view.scenarios.size() > 1 ? *view.scenarios[1] : *view.scenarios[0];
  if (scenario.companies.empty()) return nullptr;
  const CCompany& company = scenario.companies.size() > 1 ? *scenario.companies[1] : *scenario.companies[0];
  return company.years.empty() ? nullptr : company.years.front().get();
}

// Failures of a read, in what the document tells the user.
void NoteFailure(const Archive::Error& error, ReadResult& result) {
  // An unsupported item met inside the archive is reported as Newer; Older comes only from the
  // header's number.
  if (error.status() == Archive::Status::NotSupported) {
    result.status = ReadStatus::NotSupported;
    result.unsupported = UnsupportedFormat::Newer;
  } else {
    result.status = ReadStatus::FormatError;
  }
}

// Reads the root and sets the views' tax modes; a failure goes into the result.
void ReadRootInto(Reader& reader, CPERT& workbook, ReadResult& result, RecordIndex* index = nullptr) {
  try {
    Serialize::ReadRoot(reader, workbook, index);
  } catch (const Archive::Error& error) {
    NoteFailure(error, result);
    // Leaves before the tax modes are restored, so a partly read workbook is not walked.
    return;
  }
  RestoreTaxModes(workbook);
}

ReadResult ReadWorkbookFrom(Reader& reader, DocumentSettings& settings, CPERT& workbook) {
  ReadResult result;
  // Emptied before the header is read, so a refused header leaves an empty workbook. The settings
  // are not reset and keep whatever was read before a failure.
  workbook = CPERT();
  try {
    if (!ReadHeader(reader, result)) {
      // ReadHeader has already filled in which message applies; only the status is missing.
      result.status = ReadStatus::NotSupported;
      return result;
    }
    ReadDocumentSettings(reader, settings);
  } catch (const Archive::Error& error) {
    NoteFailure(error, result);
    return result;
  }
  ReadRootInto(reader, workbook, result);
  return result;
}

}  // namespace

ReadResult ReadWorkbook(std::span<const std::uint8_t> bytes, DocumentSettings& settings, CPERT& workbook) {
  Reader reader(bytes);
  return ReadWorkbookFrom(reader, settings, workbook);
}

ReadResult ReadWorkbook(Archive::ByteSource& source, std::uint64_t size, DocumentSettings& settings, CPERT& workbook) {
  Reader reader(source, size);
  return ReadWorkbookFrom(reader, settings, workbook);
}

// Reads at most two strings, so true says nothing about whether the workbook behind the wrapper
// can be read. The path stays untouched when the first string differs.
bool ReadRecoverySource(std::span<const std::uint8_t> bytes, std::string& sourcePath) {
  Reader reader(bytes);
  try {
    if (reader.ReadString() != kRecoveryHeader) return false;
    sourcePath = reader.ReadString();
    return true;
  } catch (const Archive::Error&) {
    return false;
  }
}

ReadResult ReadRootRecord(std::span<const std::uint8_t> bytes, CPERT& workbook, RecordIndex* index) {
  ReadResult result;
  workbook = CPERT();
  // The bytes must start at the root itself, as WriteRootRecord makes them; no header or format
  // number is checked here.
  Reader reader(bytes);
  ReadRootInto(reader, workbook, result, index);
  return result;
}

// The view's flag is not stored, but every switch of the mode records it in each year, and the
// figures were saved in that mode.
void RestoreTaxModes(CPERT& workbook) {
  for (const auto& view : workbook.views) {
    // A view without a suitable year keeps the mode it has.
    if (const CYear* year = TaxModeYear(*view)) view->taxExclusive = year->displaySettings.taxExclusiveRecord ? 1 : 0;
  }
}

std::vector<std::uint8_t> WriteRootRecord(const CPERT& workbook, std::size_t expected, RecordIndex* index) {
  Archive::VectorSink sink(expected);
  {
    Writer writer(sink);
    Serialize::WriteRoot(writer, workbook, index);
  }
  // The writer's block has ended, so nothing writes to the sink once its buffer is given away. The
  // explicit move is needed because a member of a local would otherwise be copied.
  return std::move(sink.bytes);
}

std::vector<std::uint8_t> WriteFileFront(const DocumentSettings& settings, const std::string* recoverySource) {
  Archive::VectorSink sink;
  {
    Writer writer(sink);
    // Null means no wrapper, while a pointer to an empty path still writes one, as for a workbook
    // never saved.
    if (recoverySource) {
      writer.WriteString(kRecoveryHeader);
      writer.WriteString(*recoverySource);
    }
    writer.WriteString(kHeader);
    WriteDocumentSettings(writer, settings);
  }
  return std::move(sink.bytes);
}

bool WriteWorkbook(Archive::ByteSink& sink, const DocumentSettings& settings, const CPERT& workbook) {
  Writer writer(sink);
  writer.WriteString(kHeader);
  WriteDocumentSettings(writer, settings);
  Serialize::WriteRoot(writer, workbook);
  // Asked once after the last write, so the answer covers the header, settings and root together.
  return writer.ok();
}

std::vector<std::uint8_t> WriteWorkbook(const DocumentSettings& settings, const CPERT& workbook) {
  Archive::VectorSink sink;
  WriteWorkbook(sink, settings, workbook);
  return std::move(sink.bytes);
}

bool WriteRecoveryFile(Archive::ByteSink& sink, const std::string& sourcePath, const DocumentSettings& settings,
                       const CPERT& workbook) {
  Writer writer(sink);
  writer.WriteString(kRecoveryHeader);
  writer.WriteString(sourcePath);
  // The wrapper's outcome is tested first, so a sink that refused it is not given the workbook.
  // The workbook then goes through a second writer on the same sink, directly behind the wrapper.
  return writer.ok() && WriteWorkbook(sink, settings, workbook);
}

std::vector<std::uint8_t> WriteRecoveryFile(const std::string& sourcePath, const DocumentSettings& settings,
                                            const CPERT& workbook) {
  Archive::VectorSink sink;
  WriteRecoveryFile(sink, sourcePath, settings, workbook);
  return std::move(sink.bytes);
}

}  // namespace Database
