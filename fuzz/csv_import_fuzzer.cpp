// Feeds arbitrary bytes through what importing a bank statement does: the comma-separated reader,
// the rows' dates and amounts, and the import into a small workbook. The first byte picks the
// delimiter, the date format, the decimal separator and the columns, as a user's choices would.
// Whatever the file holds, the import must end in one of its outcomes, never in a crash.
#include <cstdint>
#include <string>

#include "model/bank_statement_import.h"
#include "model/csv_parser.h"
#include "model/line_types.h"

namespace {

Import::ImportSettings SettingsFrom(std::uint8_t choice) {
  Import::ImportSettings settings;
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

Database::CPERT SmallWorkbook() {
  Database::CPERT workbook;
  workbook.AddView("Default", -1);
  workbook.AddScenario("Consolidated", 0, std::nullopt);
  workbook.AddCompany("Consolidated", 1.0, std::nullopt);
  workbook.AddYear(2024, 0, 12, Database::kCopyExpected);
  workbook.AddYear(2025, 3, 6, Database::kCopyExpected);
  workbook.AddCompany("Company 1", 1.0, Database::CopyOf{-1});
  workbook.AddScenario("Scenario 1", 1, Database::CopyOf{-1});
  workbook.AddLine("Sales", Database::kIncome);
  workbook.AddLine("Rent", Database::kExpense);
  workbook.GetView(0).GetScenario(0).GetCompany(0).matchings.entries = {{"rent", "", Database::kExpense, 0, 0}};
  return workbook;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Import::ImportSettings settings = SettingsFrom(data[0]);
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  Csv::Parse(bytes, settings.delimiter);

  Database::CPERT workbook = SmallWorkbook();
  int asked = 0;
  const auto ask = [&](const std::string&) {
    switch (asked++ % 3) {
      case 0: return Import::MatchAnswer::Line({Database::kIncome, 0});
      case 1: return Import::MatchAnswer::Skip();
      default: return Import::MatchAnswer::Line({Database::kExpense, 0});
    }
  };
  const Import::ImportOutcome outcome = Import::ImportBankStatement(workbook, 0, bytes, settings, ask);
  // A sound file imports once and is refused the second time.
  if (outcome.status == Import::ImportStatus::kImported && !outcome.imported.empty() &&
      Import::ImportBankStatement(workbook, 0, bytes, settings, ask).status != Import::ImportStatus::kAlreadyImported)
    __builtin_trap();
  return 0;
}
