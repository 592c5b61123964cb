#pragma once
// The export of a whole workbook into a new spreadsheet workbook: one sheet per scenario × company
// × year, the combined entries first, with progress and messages through the reporter.
#include <cstdint>
#include <functional>
#include <memory>

#include "export/automation.h"
#include "export/sheet_writer.h"
#include "model/shown_copy.h"

namespace Database {

class CPERT;

// What the export worker is handed.
class CExcelThreadData {
 public:
  virtual ~CExcelThreadData() = default;
  Export::ExportReporter* dialog = nullptr;        // progress and every message of the export
  const CPERT* workbook = nullptr;                 // read only during the export
  std::int64_t lastModified = 0;                   // seconds since 1970; -1 never
  CopyAddress shown;                               // its first year's sheet is the one the file opens on
};

}  // namespace Database

namespace Export {

// Starts the spreadsheet application: null when it cannot be had; raising when starting it fails.
using ApplicationFactory = std::function<std::unique_ptr<Automation::Application>()>;

// The sheets the export writes for a workbook: S' × C' × Y.
int ExportSheetCount(const Database::CPERT& workbook);

// Runs the export from a recalculated workbook; the application is made visible at the end when
// every sheet was written. Returns the application (null when it could not be started), always
// having reported each failure through the thread data's reporter.
std::unique_ptr<Automation::Application> ExcelExportThread(const Database::CExcelThreadData& data,
                                                           const ApplicationFactory& start);

}  // namespace Export
