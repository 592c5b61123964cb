#pragma once
// Reading and writing workbook files for the subcommands. Failures print one line on the error
// stream, naming the file and the cause in the system's words.
#include <cstdint>
#include <ostream>
#include <span>
#include <string>

#include "model/pert.h"
#include "model/workbook_file.h"

namespace Report {

// Reads a workbook or auto-recovery file; false (after the line) when it cannot be read or is no
// workbook of this format.
bool LoadWorkbook(const std::string& path, Database::DocumentSettings& settings, Database::CPERT& workbook,
                  std::ostream& err);

// Writes the bytes to the path through the one file-replacing routine (model/file_replacer.h), after
// removing what an earlier run killed while writing left in that folder. The file is replaced only
// once every byte is on disk, so a failed write leaves what was there. False (after the line) on
// failure.
bool SaveFile(const std::string& path, std::span<const std::uint8_t> bytes, std::ostream& err);

}  // namespace Report
