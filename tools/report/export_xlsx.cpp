// export-xlsx IN OUT [--scenario S] [--company C]: reads a workbook, recalculates it and writes the
// spreadsheet export to OUT, which opens on the first sheet of the copy chosen.
#include <filesystem>
#include <vector>

#include "export/excel_export.h"
#include "export/xlsx_export.h"
#include "export/xlsx_file.h"
#include "tools/report/commands.h"
#include "tools/report/copy_option.h"
#include "tools/report/workbook_io.h"

namespace Report {

namespace {

// The export's messages go to the error stream; progress has nowhere to show.
class StreamReporter : public Export::ExportReporter {
 public:
  explicit StreamReporter(std::ostream& err) : err_(err) {}
  // A message does not stop the export, as nothing is returned or thrown here; the flag remembers
  // it and, never being cleared, lets RunExportXlsx refuse to write a file afterwards.
  void ShowError(const std::string& text) override {
    err_ << "vantrell-report: " << text << '\n';
    failed_ = true;
  }
  void SetProgressRange(int) override {}
  void StepProgress() override {}
  bool failed() const { return failed_; }

 private:
  std::ostream& err_;
  bool failed_ = false;
};

// The workbook's name, its file name without the extension, titles the spreadsheet.
std::string Title(const std::string& workbookPath) { return std::filesystem::path(workbookPath).stem().string(); }

}  // namespace

int RunExportXlsx(std::span<const std::string> args, std::ostream&, std::ostream& err) {
  std::vector<std::string> paths;
  CopyOption option;
  for (std::size_t i = 0; i < args.size(); ++i)
    if (!TakeCopyOption(args, i, option)) paths.push_back(args[i]);
  if (paths.size() != 2 || paths[0].starts_with("--") || paths[1].starts_with("--"))
    return UsageError("export-xlsx", err);
  Database::DocumentSettings settings;
  Database::CPERT workbook;
  if (!LoadWorkbook(paths[0], settings, workbook, err)) return kExitBadFile;
  workbook.Recalculate();
  const std::optional<Database::CopyAddress> copy = ResolveCopy(workbook, option, paths[0], err);
  if (!copy) return kExitUsage;

  StreamReporter reporter(err);
  Database::CExcelThreadData data;
  data.dialog = &reporter;
  data.workbook = &workbook;
  data.lastModified = settings.lastModified;
  data.shown = *copy;
  // The export runs into the new file; an export that stops leaves the target as it was.
  Export::XlsxExport result = Export::XlsxExport::kUnwritten;
  std::string error;
  const bool saved = Export::ReplaceFile(
      paths[1],
      [&](const std::string& path, std::string& cause) {
        result = Export::ExportToXlsx(data, path, Title(paths[0]), cause);
        return result == Export::XlsxExport::kWritten && !reporter.failed();
      },
      error);
  if (result == Export::XlsxExport::kStopped || reporter.failed()) return kExitBadFile;
  if (!saved) {
    err << "vantrell-report: cannot write " << paths[1] << ": " << error << '\n';
    return kExitBadFile;
  }
  return kExitOk;
}

}  // namespace Report
