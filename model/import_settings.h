#pragma once
// How a bank statement file is laid out: its format, and for comma-separated text its delimiter, date
// format, decimal separator, whether its first record holds column titles, and which column holds
// what. The workbook remembers the last settings used, as one text of "key=value" words (see Encode);
// the format belongs to one file and is not remembered.
#include <optional>
#include <string>
#include <string_view>

#include "model/import_values.h"
#include "model/statement_format.h"

namespace Import {

struct ImportSettings {
  StatementFormat format = StatementFormat::kAuto;
  char delimiter = ',';         // ',', ';' or '\t'
  DateFormat dateFormat = DateFormat::kDayMonthYear;
  char decimalSeparator = '.';  // '.' or ','
  bool headerRow = true;        // the first record holds column titles, not a transaction
  // Columns count from 1; 0 is "no such column". A signed amount column, or else a debit column
  // (money out, as a positive amount) and a credit column (money in); either of the two may be 0.
  int dateColumn = 1;
  int descriptionColumn = 2;
  int amountColumn = 3;
  int debitColumn = 0;
  int creditColumn = 0;

  bool operator==(const ImportSettings&) const = default;
};

// "delimiter=comma date-format=DD/MM/YYYY decimal=point header=yes date-column=1 description-column=2
// amount-column=3 debit-column=0 credit-column=0". The keys are the long options of the command line;
// "format" is one too, which Apply takes and Encode leaves out.
std::string Encode(const ImportSettings& settings);
// Reads what Encode wrote; a word it does not know, or a value it cannot take, leaves that setting at
// its default, so a damaged text still gives usable settings.
ImportSettings Decode(std::string_view text);

// Sets one setting from a key of Encode and its value; false when the key or the value is not valid.
bool Apply(ImportSettings& settings, std::string_view key, std::string_view value);

// What is wrong with the column choice, in the user's words; nothing when it is sound.
std::optional<std::string> ColumnProblem(const ImportSettings& settings);

}  // namespace Import
