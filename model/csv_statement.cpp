/*
 * Turns the bytes of a statement into dated amounts, all or none. ReadStatementRows converts the
 * bytes to UTF-8, has them split into records and checks the record widths before RowOf reads a
 * record by the chosen columns. A fault in the file as a whole ends the reading at once, while a
 * fault in one record is noted and the next record is still tried, so that one run can report
 * several.
 */
#include "model/csv_statement.h"

#include <algorithm>
#include <variant>

#include "model/archive.h"
#include "model/csv_parser.h"
#include "model/whole_file_reader.h"

namespace Import {

namespace {

using Database::Money;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// One field of a row as an amount; an empty field is none.
std::optional<Money> OptionalAmount(const std::vector<std::string>& fields, int column, char decimal, bool& bad) {
  // Columns count from 1, and 0 means that none is chosen. A blank field gives no amount without
  // setting bad, so the caller can tell it from text that does not parse.
  if (column == 0 || Trimmed(fields[column - 1]).empty()) return std::nullopt;
  const auto amount = ParseAmount(fields[column - 1], decimal);
  bad = bad || !amount;
  return amount;
}

// The row a record holds, or the reason it holds none.
std::variant<StatementRow, std::string> RowOf(const Csv::Record& record, const ImportSettings& s) {
  // The column indexes hold only because the caller has checked the widest column against the
  // field count and this record against that count.
  const std::string& dateText = record.fields[s.dateColumn - 1];
  const auto date = ParseDate(dateText, s.dateFormat);
  if (!date)
    return Quoted(dateText) + " is no date of the form " + std::string(DateFormatName(s.dateFormat));
  StatementRow row{record.line, *date, std::string(Trimmed(record.fields[s.descriptionColumn - 1])), 0, {}};
  // A chosen amount column decides alone; the debit and credit columns are then not read.
  if (s.amountColumn != 0) {
    const std::string& amountText = record.fields[s.amountColumn - 1];
    const auto amount = ParseAmount(amountText, s.decimalSeparator);
    if (!amount) return Quoted(amountText) + " is no amount";
    row.amount = *amount;
    return row;
  }
  bool bad = false;
  const auto debit = OptionalAmount(record.fields, s.debitColumn, s.decimalSeparator, bad);
  const auto credit = OptionalAmount(record.fields, s.creditColumn, s.decimalSeparator, bad);
  if (bad) return std::string("the debit or credit is no amount");
  if (!debit && !credit) return std::string("neither a debit nor a credit is given");
  // A credit of 200 and a debit of 50 give 150; a debit of 50 alone gives -50.
  row.amount = credit.value_or(0) - debit.value_or(0);
  return row;
}

}  // namespace

StatementRows ReadStatementRows(std::span<const std::uint8_t> bytes, const ImportSettings& settings) {
  StatementRows result;
  if (bytes.size() > Files::kMaxFileBytes) {  // bounded before a byte is converted
    AddProblem(result, 0, Csv::kTooLarge);
    return result;
  }
  // The rows' texts go into the workbook, whose strings are UTF-8.
  const Csv::ParseResult parsed =
      Csv::Parse(std::string_view(Archive::ExternalTextToUtf8(bytes)), settings.delimiter);
  if (!parsed) {
    AddProblem(result, parsed.errorLine, parsed.error);
    return result;
  }
  if (parsed.records.empty()) return result;

  // Every record has as many fields as the first, and the chosen columns lie within them.
  const std::size_t fieldCount = parsed.records.front().fields.size();
  const int widest = std::max({settings.dateColumn, settings.descriptionColumn, settings.amountColumn,
                               settings.debitColumn, settings.creditColumn});
  // Checked once against the first record, so a wrong choice of column gives one problem instead
  // of one for each row.
  if (static_cast<std::size_t>(widest) > fieldCount) {
    AddProblem(result, parsed.records.front().line,
               "the file has " + std::to_string(fieldCount) + (fieldCount == 1 ? " column" : " columns") +
                   "; column " + std::to_string(widest) + " is chosen");
    return result;
  }
  // A header row is not read as data, yet it has already set the field count that the other
  // records must match.
  for (std::size_t i = settings.headerRow ? 1 : 0; i < parsed.records.size(); ++i) {
    const Csv::Record& record = parsed.records[i];
    if (record.fields.size() != fieldCount) {
      AddProblem(result, record.line,
                 std::to_string(record.fields.size()) + " fields where the file has " + std::to_string(fieldCount));
      continue;
    }
    auto row = RowOf(record, settings);
    if (auto* reason = std::get_if<std::string>(&row))
      AddProblem(result, record.line, std::move(*reason));
    else if (result.problems.empty())
      result.rows.push_back(std::move(std::get<StatementRow>(row)));
  }
  // Rows read before the first problem are still held here; clearing them keeps a faulty statement
  // from being taken in part.
  if (!result.problems.empty()) result.rows.clear();
  return result;
}

}  // namespace Import
