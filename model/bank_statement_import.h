#pragma once
// Importing a bank statement into the actual figures of a company's lines.
//
// Each row of the statement (a date, a description and an amount) is assigned to an ordinary line
// through the company's ledger matchings (description -> line); a description not yet matched is
// asked about once, and the answer is stored as a new matching. The amounts are added, month by month,
// into the actual figures of the matched lines in the year that holds the date: money in raises an
// income line, money out raises a cost or expense line (the amount times the line's direction). Where
// the view's figures exclude tax, the statement's tax-inclusive month sum is divided by the line's
// tax factor of that month, truncated, as converting the figures to exclusive does.
//
// The import is all or nothing: every row is read and checked first, and the workbook is changed
// only once the whole file is known to be sound.
//
// The import keeps three kinds of records among the company's ledger matchings, entries with line
// type and line position CMatchingList::kNoLine, which no line operation touches:
//   "#imported-row"     one for each row imported (imported_rows.h): a row recorded there is left
//                       out of every later import, whatever file or format it comes in.
//   "#imported-file"    one for each file imported: second text the SHA-256 of its bytes, in
//                       hexadecimal; third value the number of rows imported from it. A file whose
//                       fingerprint is there is refused whole; workbooks of earlier imports hold only
//                       these, and their files stay refused.
//   "#import-settings"  second text: the settings of the last import (import_settings.h, Encode).
// Descriptions are only ever matched against entries of real line types, so no description can be
// taken for one of these records.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/csv_statement.h"
#include "model/import_settings.h"
#include "model/pert.h"
#include "model/statement_reader.h"
#include "model/statement_rows.h"

namespace Import {

inline constexpr std::string_view kImportedFileTag = "#imported-file";
inline constexpr std::string_view kSettingsTag = "#import-settings";

struct LineRef {
  int lineType = 0;
  int position = 0;
  bool operator==(const LineRef&) const = default;
};

// The answer for a description no matching names: a line to match it to, skip its rows, or cancel
// the whole import (nothing is changed).
struct MatchAnswer {
  enum class Kind { kLine, kSkip, kCancel };
  Kind kind = Kind::kSkip;
  LineRef line;

  static MatchAnswer Line(LineRef line) { return {Kind::kLine, line}; }
  static MatchAnswer Skip() { return {Kind::kSkip, {}}; }
  static MatchAnswer Cancel() { return {Kind::kCancel, {}}; }
};
using AskLine = std::function<MatchAnswer(const std::string& description)>;

enum class ImportStatus {
  kImported,         // the workbook holds the rows (possibly none, when every row was left out)
  kAlreadyImported,  // every row, or the whole file, is recorded as imported: nothing changed
  kMalformed,        // problems name every bad row (line 0: the file as a whole): nothing changed
  kCancelled,        // the question was answered with cancel: nothing changed
  kFailed,           // message says why: nothing changed
};

struct ImportOutcome {
  ImportStatus status = ImportStatus::kFailed;
  std::string message;
  std::vector<RowProblem> problems;
  std::vector<StatementRow> imported;
  std::vector<StatementRow> outsideYears;  // dated outside every year: not imported
  std::vector<StatementRow> skipped;       // their description was answered with skip
  std::vector<StatementRow> alreadyImported;  // recorded by an earlier import: not imported again
  std::vector<std::pair<std::string, LineRef>> newMatchings;
  std::string fingerprint;  // of the file's bytes
};

// Imports the statement into company `company` (0..) of every real scenario of every view; the
// matchings are read from view 0, scenario 0. The caller recalculates afterwards.
ImportOutcome ImportBankStatement(Database::CPERT& workbook, int company, std::span<const std::uint8_t> bytes,
                                  const ImportSettings& settings, const AskLine& ask);

// The line a description is matched to in the company: the last matching of an existing ordinary line
// whose text equals the description, blanks around it and letter case aside.
std::optional<LineRef> MatchedLine(const Database::CCompany& company, std::string_view description);

// Whether a file of that fingerprint was imported into the company.
bool WasImported(const Database::CCompany& company, std::string_view fingerprint);

// The settings of the company's last import, or the defaults.
ImportSettings RememberedSettings(const Database::CCompany& company);
// Remembers the settings in company `company` of every real scenario of every view.
void RememberSettings(Database::CPERT& workbook, int company, const ImportSettings& settings);

}  // namespace Import
