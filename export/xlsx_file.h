#pragma once
// The in-memory workbook saved as an .xlsx file, sheet by sheet, and the files the export writes.
#include <functional>
#include <memory>
#include <string>

#include "export/memory_workbook.h"

namespace Export {

// An .xlsx file that takes the in-memory workbook's sheets one at a time, as the application hands
// them over, and writes each out row by row at once (the writer's constant-memory mode), so that
// neither holds more than the sheet being written. Formulas go in A1 notation with their results, so
// that viewers that do not recalculate show the figures too; labels are written in their cells.
class XlsxFile {
 public:
  // The file at `path`, with `title` as the document's title when it is not empty.
  XlsxFile(const std::string& path, const std::string& title);
  // Closes a file Close was not called for, as it stands.
  ~XlsxFile();
  XlsxFile(const XlsxFile&) = delete;
  XlsxFile& operator=(const XlsxFile&) = delete;

  // False with the cause when the file could not be opened.
  bool Opened(std::string& error) const;
  // Writes a complete sheet after those written before; a failure is kept for Close.
  void Write(const Automation::MemorySheet& sheet);
  // Writes the workbook's sheets it has not handed over, opens the file on its active sheet and
  // closes it; false with the cause of the first failure.
  bool Close(const Automation::MemoryApplication& workbook, std::string& error);

 private:
  struct Writer;
  std::unique_ptr<Writer> writer_;
};

// Replaces `target` only once `write` has filled the new file it is handed (in memory), through the
// one routine that replaces every file of ours, so a failure leaves what was there.
bool ReplaceFile(const std::string& target, const std::function<bool(const std::string& path, std::string& error)>& write,
                 std::string& error);

// Creates a new empty file "<name>.xlsx" in `folder` for an export the desktop opens, or "<name> (2).xlsx"
// and on where that name is taken, so that no file is replaced; its path, or empty when none can be
// created.
std::string NewExportFile(const std::string& folder, const std::string& name);

}  // namespace Export
