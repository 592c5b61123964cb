#pragma once
// Saving the in-memory workbook as an .xlsx file: formulas in A1 notation with their results, so
// that viewers that do not recalculate show the figures too.
#include <functional>
#include <string>

#include "export/memory_workbook.h"

namespace Export {

// Writes the workbook to `path`, with `title` as the document's title when it is not empty; false with
// the cause in `error`.
bool SaveXlsx(const Automation::MemoryApplication& workbook, const std::string& path, const std::string& title,
              std::string& error);

// Replaces `target` only once `write` has filled the new file it is handed (in memory), through the
// one routine that replaces every file of ours, so a failure leaves what was there.
bool ReplaceFile(const std::string& target, const std::function<bool(const std::string& path, std::string& error)>& write,
                 std::string& error);

// Creates a new empty file "<name>.xlsx" in `folder` for an export the desktop opens, or "<name> (2).xlsx"
// and on where that name is taken, so that no file is replaced; its path, or empty when none can be
// created.
std::string NewExportFile(const std::string& folder, const std::string& name);

}  // namespace Export
