// Feeds arbitrary bytes through what importing a bank statement does: the comma-separated reader,
// the rows' dates and amounts, and the import into a small workbook. The first byte picks the
// delimiter, the date format, the decimal separator and the columns, as a user's choices would.
// Whatever the file holds, the import must end in one of its outcomes, never in a crash.
#include <cstdint>

#include "fuzz/import_fuzzing.h"
#include "model/csv_parser.h"

namespace {

Import::ImportSettings SettingsFrom(std::uint8_t choice) {
  Import::ImportSettings settings;
  settings.format = Import::StatementFormat::kCsv;
  settings.delimiter = ",;\t"[choice % 3];
  settings.dateFormat = static_cast<Import::DateFormat>((choice / 3) % 3);
  settings.decimalSeparator = (choice & 0x10) ? ',' : '.';
  settings.headerRow = (choice & 0x20) != 0;
  if (choice & 0x40) {
    settings.amountColumn = 0;
    settings.debitColumn = 3;
    settings.creditColumn = 4;
  }
  return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Import::ImportSettings settings = SettingsFrom(data[0]);
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  Csv::Parse(bytes, settings.delimiter);
  Fuzzing::ImportTwice(bytes, settings);
  return 0;
}
