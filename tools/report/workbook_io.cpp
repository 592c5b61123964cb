#include "tools/report/workbook_io.h"

#include <cstring>
#include <vector>

#include "model/file_replacer.h"
#include "model/whole_file_reader.h"

namespace Report {

namespace {

bool ReadBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::ostream& err) {
  const Files::ReadFailure failure = Files::ReadWholeFile(path, bytes);
  if (!failure) return true;
  err << "vantrell-report: cannot read " << path << ": " << Files::Describe(failure) << '\n';
  return false;
}

const char* FailureText(const Database::ReadResult& result) {
  switch (result.unsupported) {
    case Database::UnsupportedFormat::Newer:
      return Database::kNewerFormatMessage;
    case Database::UnsupportedFormat::Older:
      return Database::kOlderFormatMessage;
    case Database::UnsupportedFormat::None:
      break;
  }
  return "Unexpected file format.";
}

}  // namespace

bool LoadWorkbook(const std::string& path, Database::DocumentSettings& settings, Database::CPERT& workbook,
                  std::ostream& err) {
  std::vector<std::uint8_t> bytes;
  if (!ReadBytes(path, bytes, err)) return false;
  const Database::ReadResult result = Database::ReadWorkbook(bytes, settings, workbook);
  if (result.status == Database::ReadStatus::Ok) return true;
  err << "vantrell-report: " << path << ": " << FailureText(result) << '\n';
  return false;
}

bool SaveFile(const std::string& path, std::span<const std::uint8_t> bytes, std::ostream& err) {
  // What a run killed while writing here left behind goes first.
  Files::RemoveLeftovers(Files::FolderOf(path));
  const int error = Files::ReplaceFile(path, bytes);
  if (error == 0) return true;
  err << "vantrell-report: cannot write " << path << ": " << std::strerror(error) << '\n';
  return false;
}

}  // namespace Report
