#include "export/xlsx_export.h"

#include <sys/resource.h>

#include <algorithm>
#include <memory>

#include "export/memory_workbook.h"
#include "export/xlsx_file.h"

namespace Export {

namespace {

// The files the program may have open beside the sheets' (its streams, the file written, Qt's).
constexpr rlim_t kOtherOpenFiles = 64;

// Each sheet the file has taken keeps a temporary file of its own open until the file closes, so the
// limit on open files is raised, as far as the system allows, to take them all.
void AllowOpenFiles(int sheets) {
  rlimit limit{};
  const rlim_t wanted = static_cast<rlim_t>(sheets) + kOtherOpenFiles;
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= wanted) return;
  limit.rlim_cur = std::min(wanted, limit.rlim_max);
  setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

XlsxExport ExportToXlsx(const Database::CExcelThreadData& data, const std::string& path, const std::string& title,
                        std::string& error) {
  AllowOpenFiles(ExportSheetCount(*data.workbook));
  XlsxFile file(path, title);
  if (!file.Opened(error)) return XlsxExport::kUnwritten;
  Automation::MemoryApplication* book = nullptr;
  const auto application = ExcelExportThread(data, [&] {
    auto made = std::make_unique<Automation::MemoryApplication>(
        Automation::MemoryApplication::CallObserver{}, [&file](const Automation::MemorySheet& sheet) { file.Write(sheet); });
    book = made.get();
    return made;
  });
  if (!application || !book->visible()) return XlsxExport::kStopped;
  return file.Close(*book, error) ? XlsxExport::kWritten : XlsxExport::kUnwritten;
}

}  // namespace Export
