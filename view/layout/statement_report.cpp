#include "view/layout/statement_report.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "view/layout/page_texts.h"
#include "view/layout/statement_placement.h"

namespace Layout {

namespace {

using Cells = std::vector<std::string>;

// Hundredths as a plain decimal with two places: -123450 gives "-1234.50".
std::string PlainDecimal(std::int64_t hundredths) {
  // The magnitude is taken unsigned so that the most negative value has one too.
  const std::uint64_t magnitude = hundredths < 0 ? 0 - static_cast<std::uint64_t>(hundredths) : hundredths;
  std::string fraction = std::to_string(magnitude % 100);
  if (fraction.size() < 2) fraction.insert(0, "0");
  return (hundredths < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + fraction;
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

Cells HeaderCells(const StatementPage& page) {
  Cells cells{std::string(kDescriptionHeader)};
  if (page.taxName) cells.push_back(*page.taxName);
  for (int month : page.months) cells.emplace_back(MonthName(month));
  cells.emplace_back(kTotalHeader);
  if (page.percentageColumn) cells.emplace_back(kPercentageHeader);
  return cells;
}

// The cells of a row, with amounts and percentages written by the given formats.
template <class Amount, class Percentage>
Cells RowCells(const StatementPage& page, const StatementRow& row, Amount amount, Percentage percentage) {
  Cells cells{row.label};
  if (page.taxName) cells.push_back(row.taxCode);
  for (int month : page.months) cells.push_back(row.hasAmounts ? amount(row.amounts[month]) : std::string());
  cells.push_back(row.hasAmounts ? amount(row.total) : std::string());
  if (page.percentageColumn) cells.push_back(row.percentage ? percentage(*row.percentage) : std::string());
  return cells;
}

// Characters, not bytes, so that labels in any script line up.
int CharacterCount(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string FirstCharacters(const std::string& text, int count) {
  std::size_t end = 0;
  for (int taken = 0; end < text.size(); ++end) {
    if ((text[end] & 0xC0) != 0x80 && taken++ == count) break;
  }
  return text.substr(0, end);
}

std::string Padded(const std::string& text, int width, int align) {  // align: -1 left, 0 centred, 1 right
  const int room = std::max(0, width - CharacterCount(text));
  const int before = align > 0 ? room : align == 0 ? room / 2 : 0;
  return std::string(before, ' ') + text + std::string(room - before, ' ');
}

void WriteGridLine(std::ostream& out, const Cells& cells, const std::vector<int>& widths, const std::vector<int>& aligns) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "  " : "") + Padded(cells[i], widths[i], aligns[i]);
  line.erase(line.find_last_not_of(' ') + 1);
  out << line << '\n';
}

}  // namespace

void WriteStatementCsv(std::ostream& out, const StatementPage& page) {
  auto writeLine = [&](const Cells& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) out << (i ? "," : "") << CsvField(cells[i]);
    out << '\n';
  };
  out << "# year " << page.yearNumber << '\n';
  writeLine(HeaderCells(page));
  for (const StatementRow& row : page.rows) writeLine(RowCells(page, row, PlainDecimal, PlainDecimal));
}

void WriteStatementText(std::ostream& out, const StatementPage& page) {
  const int labelWidth = DescriptionWidth(page, CharacterCount);
  auto amount = [&](Database::Money value) { return FormatAmount(value, page.style); };
  auto percentage = [&](Database::Rate value) { return FormatPercentage(value, page.style.brackets); };
  std::vector<Cells> rows;
  for (const StatementRow& row : page.rows) {
    rows.push_back(RowCells(page, row, amount, percentage));
    rows.back()[0] = FirstCharacters(row.label, labelWidth);
  }

  const Cells header = HeaderCells(page);
  std::vector<int> widths(header.size(), 0);
  for (const Cells& cells : rows)
    for (std::size_t i = 0; i < cells.size(); ++i) widths[i] = std::max(widths[i], CharacterCount(cells[i]));
  for (std::size_t i = 0; i < header.size(); ++i) widths[i] = std::max(widths[i], CharacterCount(header[i]));
  // As on the statement, the months and the total share one width.
  const auto values = widths.begin() + (page.taxName ? 2 : 1);
  const auto valuesEnd = values + static_cast<int>(page.months.size()) + 1;
  std::fill(values, valuesEnd, *std::max_element(values, valuesEnd));
  // Labels to the left, the tax-rate code centred under its name, figures to the right.
  std::vector<int> aligns(header.size(), 1);
  aligns[0] = -1;
  if (page.taxName) aligns[1] = 0;

  out << "Year " << page.yearNumber << '\n';
  if (page.taxName) out << TaxModeText(page) << '\n';
  out << '\n';
  std::vector<int> headerAligns = aligns;
  if (page.taxName) headerAligns[1] = -1;
  WriteGridLine(out, header, widths, headerAligns);
  for (const Cells& cells : rows) WriteGridLine(out, cells, widths, aligns);
}

}  // namespace Layout
