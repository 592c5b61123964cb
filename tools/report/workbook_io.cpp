/*
 * Loads and saves workbook files for callers that want a bool and one line of explanation. Both
 * functions hand the work to the model's file classes and turn the failure those classes report
 * into text on the error stream.
 */
#include "tools/report/workbook_io.h"

#include "model/file_replacer.h"
#include "model/whole_file_reader.h"

namespace Report {

namespace {

bool ReportReadFailure(const std::string& path, const Files::ReadFailure& failure, std::ostream& err) {
  err << "vantrell-report: cannot read " << path << ": " << Files::Describe(failure) << '\n';
  return false;
}

// Meant for a result whose status is not Ok; with no unsupported version recorded, the general
// sentence is used.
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
  // The file is read a piece at a time as the model is built, never held whole.
  Files::FileSource file;
  if (const Files::ReadFailure failure = file.Open(path)) return ReportReadFailure(path, failure, err);
  const Database::ReadResult result = Database::ReadWorkbook(file, file.Size(), settings, workbook);
  // Checked before the status, so a file that stops being readable half way is reported with that
  // cause, and fails even if the status is Ok.
  if (file.ReadError()) return ReportReadFailure(path, file.ReadError(), err);
  if (result.status == Database::ReadStatus::Ok) return true;
  err << "vantrell-report: " << path << ": " << FailureText(result) << '\n';
  return false;
}

bool SaveFile(const std::string& path, std::span<const std::uint8_t> bytes, std::ostream& err) {
  Files::FileReplacer replacer(path);
  // Commit runs only after a complete write; either step's failure is then described by the
  // replacer.
  if (replacer.Write(bytes) && replacer.Commit()) return true;
  err << "vantrell-report: cannot write " << path << ": " << Files::Describe(replacer.Failure()) << '\n';
  return false;
}

}  // namespace Report
