#include "export/xlsx_export.h"

#include <memory>

#include "export/memory_workbook.h"
#include "export/xlsx_file.h"

namespace Export {

XlsxExport ExportToXlsx(const Database::CExcelThreadData& data, const std::string& path, const std::string& title,
                        std::string& error) {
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
