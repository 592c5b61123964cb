// Feeds arbitrary bytes through what opening a workbook does for the user: read, recalculate, and lay
// out and print the statement of every year. A file that reads must never crash the engine or the
// statement; the model's own errors ("Not Found") are reported, not crashes.
#include <cstdint>
#include <sstream>

#include "model/errors.h"
#include "model/pert.h"
#include "model/shown_copy.h"
#include "model/whole_file_reader.h"
#include "model/workbook_file.h"
#include "view/layout/statement_builder.h"
#include "view/layout/statement_report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > Files::kMaxFileBytes) return 0;  // the file reader refuses such a file unread
  Database::DocumentSettings settings;
  Database::CPERT workbook;
  if (Database::ReadWorkbook({data, size}, settings, workbook).status != Database::ReadStatus::Ok) return 0;
  workbook.Recalculate();
  const Database::CCompany* shown = Database::ShownCompany(workbook, Database::CopyAddress{});
  if (!shown) return 0;
  const int years = shown->YearCount();
  for (int y = 0; y < years; ++y) {
    try {
      std::ostringstream out;
      const Layout::StatementPage page = Layout::BuildStatement(workbook, Database::CopyAddress{}, y);
      Layout::WriteStatementCsv(out, page);
      Layout::WriteStatementText(out, page);
    } catch (const Database::ModelError&) {
    }
  }
  return 0;
}
