#pragma once
// The export run into an .xlsx file: each sheet goes to the file as soon as the export has moved past
// it, so that one sheet at a time is held in memory beside the workbook.
#include <string>

#include "export/excel_export.h"

namespace Export {

enum class XlsxExport {
  kStopped,    // the export did not run to its end and has said why through its reporter
  kUnwritten,  // the file could not be written
  kWritten,
};

// Runs the export of `data` into the file at `path`, titled `title` when that is not empty; the cause
// in `error` when the file could not be written.
XlsxExport ExportToXlsx(const Database::CExcelThreadData& data, const std::string& path, const std::string& title,
                        std::string& error);

}  // namespace Export
