#pragma once
// Saving the in-memory workbook as an .xlsx file: formulas in A1 notation with their results, so
// that viewers that do not recalculate show the figures too.
#include <functional>
#include <string>

#include "export/memory_workbook.h"

namespace Export {

// Writes the workbook to `path`; false with the cause in `error`.
bool SaveXlsx(const Automation::MemoryApplication& workbook, const std::string& path, std::string& error);

// Replaces `target` only once `write` has filled the new file it is handed, through the one routine
// that replaces every file of ours, so a failure leaves what was there.
bool ReplaceFile(const std::string& target, const std::function<bool(const std::string& path, std::string& error)>& write,
                 std::string& error);

// Creates a new empty file in the user's temporary folder for an export the desktop opens; its
// path, or empty when none can be created.
std::string NewExportFile();

}  // namespace Export
