// convert IN OUT: reads a workbook of any version (or an auto-recovery file), recalculates it and
// writes it in the current format.
#include "tools/report/commands.h"
#include "tools/report/workbook_io.h"

namespace Report {

int RunConvert(std::span<const std::string> args, std::ostream&, std::ostream& err) {
  if (args.size() != 2) return UsageError("convert", err);
  Database::DocumentSettings settings;
  Database::CPERT workbook;
  if (!LoadWorkbook(args[0], settings, workbook, err)) return kExitBadFile;
  workbook.Recalculate();
  if (!SaveFile(args[1], Database::WriteWorkbook(settings, workbook), err)) return kExitBadFile;
  return kExitOk;
}

}  // namespace Report
