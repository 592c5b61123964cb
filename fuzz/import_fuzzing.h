#pragma once
// What every bank statement fuzz target does after its reader: the import into a small workbook of
// two years, answering the questions in turn, and the checks that must hold whatever the file holds.
#include <cstdint>
#include <span>
#include <string>

#include "model/bank_statement_import.h"
#include "model/line_types.h"

namespace Fuzzing {

inline Database::CPERT SmallWorkbook() {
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

// Imports the bytes; a sound file imports once, is refused the second time, and every row it gave
// is accounted for once.
inline void ImportTwice(std::span<const std::uint8_t> bytes, const Import::ImportSettings& settings) {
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
  if (outcome.status != Import::ImportStatus::kImported || outcome.imported.empty()) return;
  const Import::StatementRows read = Import::ReadStatement(bytes, settings);
  if (outcome.imported.size() + outcome.skipped.size() + outcome.outsideYears.size() != read.rows.size())
    __builtin_trap();
  if (Import::ImportBankStatement(workbook, 0, bytes, settings, ask).status != Import::ImportStatus::kAlreadyImported)
    __builtin_trap();
}

}  // namespace Fuzzing
