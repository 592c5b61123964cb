/*
 * Writes import settings as one line of key=value words, reads such a line back and checks that
 * the chosen columns fit together. Encode puts one blank between words; Decode cuts at the blanks
 * and hands each key and value to Apply, which decides what is valid. No key or value written here
 * may therefore hold a blank. The column check stands apart: neither Apply nor Decode calls it, so
 * decoded settings can still give one column two roles.
 */
#include "model/import_settings.h"

#include <array>
#include <charconv>
#include <utility>

namespace Import {

namespace {

constexpr std::array<std::pair<std::string_view, char>, 3> kDelimiters = {
    {{"comma", ','}, {"semicolon", ';'}, {"tab", '\t'}}};
constexpr std::array<std::pair<std::string_view, char>, 2> kDecimals = {{{"point", '.'}, {"comma", ','}}};

// A character outside the table gets the first entry's name, so Encode still writes a word that
// Apply accepts: a delimiter of '|' is written as "comma".
template <std::size_t N>
std::string_view NameOf(const std::array<std::pair<std::string_view, char>, N>& names, char c) {
  for (const auto& [name, value] : names)
    if (value == c) return name;
  return names.front().first;
}

// Writes c only on a match, so a refused name leaves the caller's setting as it was.
template <std::size_t N>
bool CharNamed(const std::array<std::pair<std::string_view, char>, N>& names, std::string_view name, char& c) {
  for (const auto& [known, value] : names)
    if (known == name) {
      c = value;
      return true;
    }
  return false;
}

// A column number: 0 (none) up to a bound no statement comes near.
bool Column(std::string_view text, int& column) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end test is what refuses "3x";
  // an empty text comes back as an error. 999 passes and 1000 does not.
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 999) return false;
  column = value;
  return true;
}

}  // namespace

std::string Encode(const ImportSettings& s) {
  std::string text;
  auto add = [&](std::string_view key, std::string_view value) {
    if (!text.empty()) text += ' ';
    text.append(key).append("=").append(value);
  };
  add("delimiter", NameOf(kDelimiters, s.delimiter));
  add("date-format", DateFormatName(s.dateFormat));
  add("decimal", NameOf(kDecimals, s.decimalSeparator));
  add("header", s.headerRow ? "yes" : "no");
  add("date-column", std::to_string(s.dateColumn));
  add("description-column", std::to_string(s.descriptionColumn));
  add("amount-column", std::to_string(s.amountColumn));
  add("debit-column", std::to_string(s.debitColumn));
  add("credit-column", std::to_string(s.creditColumn));
  return text;
}

bool Apply(ImportSettings& s, std::string_view key, std::string_view value) {
  if (key == "format") {
    const auto format = FormatOfWord(value);
    if (format) s.format = *format;
    return format.has_value();
  }
  if (key == "delimiter") return CharNamed(kDelimiters, value, s.delimiter);
  if (key == "decimal") return CharNamed(kDecimals, value, s.decimalSeparator);
  if (key == "date-format") {
    const auto format = DateFormatNamed(value);
    if (format) s.dateFormat = *format;
    return format.has_value();
  }
  if (key == "header") {
    if (value != "yes" && value != "no") return false;
    s.headerRow = value == "yes";
    return true;
  }
  if (key == "date-column") return Column(value, s.dateColumn);
  if (key == "description-column") return Column(value, s.descriptionColumn);
  if (key == "amount-column") return Column(value, s.amountColumn);
  if (key == "debit-column") return Column(value, s.debitColumn);
  if (key == "credit-column") return Column(value, s.creditColumn);
  return false;
}

ImportSettings Decode(std::string_view text) {
  ImportSettings settings;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    // The npos test is needed for the last word: npos + 1 wraps to 0, which would give the same
    // text again and never end the loop.
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    const std::size_t equals = word.find('=');
    // Two blanks in a row give an empty word, which is skipped here too.
    if (equals == std::string_view::npos) continue;
    // Apply works on a copy, so a refused word cannot leave a half-made change behind. Where a key
    // comes twice, the last valid value wins.
    ImportSettings changed = settings;
    if (Apply(changed, word.substr(0, equals), word.substr(equals + 1))) settings = changed;
  }
  return settings;
}

std::optional<std::string> ColumnProblem(const ImportSettings& s) {
  if (s.dateColumn == 0) return "no date column is chosen";
  if (s.descriptionColumn == 0) return "no description column is chosen";
  if (s.amountColumn == 0 && s.debitColumn == 0 && s.creditColumn == 0) return "no amount column is chosen";
  if (s.amountColumn != 0 && (s.debitColumn != 0 || s.creditColumn != 0))
    return "an amount column and debit or credit columns are both chosen";
  const std::array<int, 5> columns = {s.dateColumn, s.descriptionColumn, s.amountColumn, s.debitColumn,
                                      s.creditColumn};
  // Compares each pair once. Zeros may repeat, since they mean no column; with date 1, description
  // 2 and amount 2, the pair i = 1, j = 2 reports column 2.
  for (std::size_t i = 0; i < columns.size(); ++i)
    for (std::size_t j = i + 1; j < columns.size(); ++j)
      if (columns[i] != 0 && columns[i] == columns[j])
        return "column " + std::to_string(columns[i]) + " is chosen for two roles";
  return std::nullopt;
}

}  // namespace Import
