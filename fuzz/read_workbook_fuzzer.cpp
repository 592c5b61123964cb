// Feeds arbitrary bytes to the workbook reader. Besides not crashing, reading must never run past
// the data, and a file that reads must write out in a form that reads back to the same bytes.
#include <cstdint>
#include <cstdlib>

#include "model/pert.h"
#include "model/whole_file_reader.h"
#include "model/workbook_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > Files::kMaxFileBytes) return 0;  // the file reader refuses such a file unread
  Database::DocumentSettings settings;
  Database::CPERT workbook;
  if (Database::ReadWorkbook({data, size}, settings, workbook).status != Database::ReadStatus::Ok) return 0;

  const std::vector<std::uint8_t> written = Database::WriteWorkbook(settings, workbook);
  Database::DocumentSettings settingsAgain;
  Database::CPERT workbookAgain;
  if (Database::ReadWorkbook(written, settingsAgain, workbookAgain).status != Database::ReadStatus::Ok) std::abort();
  if (Database::WriteWorkbook(settingsAgain, workbookAgain) != written) std::abort();
  return 0;
}
