#pragma once
// The transactions of a bank statement as every reader gives them, whatever the file's format: a
// date, a description, an amount and, where the format has one, the bank's id of the transaction.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/import_values.h"
#include "model/money.h"

namespace Import {

struct StatementRow {
  int line = 0;  // the line of the file the row starts on
  Date date;
  std::string description;
  Database::Money amount = 0;  // money in is positive
  std::string id;              // the bank's id of the transaction, with its account; empty without one
};

struct RowProblem {
  int line = 0;  // 0 where the fault has no line of its own
  std::string message;
};

// The rows of a statement file, or every fault found in it with its line (then no rows), and what
// the file says of itself where its format tells it.
struct StatementRows {
  std::vector<StatementRow> rows;
  std::vector<RowProblem> problems;
  std::string currency;  // ISO 4217 code of the account
  std::optional<Date> firstDay, lastDay;  // the period the statement covers
};

// A file with more faults than this is plainly of another layout; the first ones say so.
inline constexpr std::size_t kMaxProblems = 100;

// Adds a fault unless kMaxProblems are there already.
inline void AddProblem(StatementRows& rows, int line, std::string message) {
  if (rows.problems.size() < kMaxProblems) rows.problems.push_back({line, std::move(message)});
}

// The bound of an OFX, QIF or CAMT.053 file: far above any statement a bank gives, and far below
// what LibOFX's SGML parser or an XML tree could take in memory.
inline constexpr std::uint64_t kMaxMarkupBytes = 32ull * 1024 * 1024;

// Whether the file is past that bound, which then is the problem.
inline bool RefusedAsTooLarge(std::span<const std::uint8_t> bytes, StatementRows& rows) {
  if (bytes.size() <= kMaxMarkupBytes) return false;
  AddProblem(rows, 0, "larger than 32 MB");
  return true;
}

}  // namespace Import
