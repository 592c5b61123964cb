/*
 * Writes one page in two forms that share a column order: label, tax code if there is a tax type,
 * months, total, and percentage if the page has that column. The CSV goes out row by row with
 * plain decimals, while the text form first collects every cell, because the grid needs all of
 * them to find its widths. HeaderCells, RowCells and the CSV loop each spell out the column order,
 * so a change to one must be made in all three.
 */
#include "view/layout/statement_report.h"

#include <string>
#include <vector>

#include "view/layout/page_texts.h"
#include "view/layout/statement_placement.h"
#include "view/layout/text_table.h"

namespace Layout {

namespace {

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
  // Rows without figures still get an empty cell for each column, which keeps later cells under
  // their headings.
  Cells cells{row.label};
  if (page.taxName) cells.push_back(row.taxCode);
  for (int month : page.months) cells.push_back(row.hasAmounts ? amount(row.amounts[month]) : std::string());
  cells.push_back(row.hasAmounts ? amount(row.total) : std::string());
  if (page.percentageColumn) cells.push_back(row.percentage ? percentage(*row.percentage) : std::string());
  return cells;
}

}  // namespace

void WriteStatementCsv(std::ostream& out, const StatementPage& page) {
  out << "# year " << page.yearNumber;
  // The expected set is the default and gets no word, so its first line is just "# year 1".
  if (page.figures != FigureSet::kExpected) out << ' ' << FigureSetWord(page.figures);
  out << '\n';
  WriteCsvLine(out, HeaderCells(page));
  // The rows share one line buffer, the figures formatted into it in place.
  CsvLineWriter line(out);
  for (const StatementRow& row : page.rows) {
    line.Field(row.label);
    if (page.taxName) line.Field(row.taxCode);
    if (row.hasAmounts) {
      for (int month : page.months) line.Decimal(row.amounts[month]);
      line.Decimal(row.total);
    } else {
      // The <= adds one field for the total: 12 months give 13 empty fields.
      for (std::size_t i = 0; i <= page.months.size(); ++i) line.Empty();
    }
    if (page.percentageColumn) {
      if (row.percentage)
        line.Decimal(*row.percentage);
      else
        line.Empty();
    }
    line.EndLine();
  }
}

void WriteStatementText(std::ostream& out, const StatementPage& page) {
  // Using CharacterCount as the measure makes the column width a number of characters.
  const int labelWidth = DescriptionWidth(page, CharacterCount);
  auto amount = [&](Database::Money value) { return FormatAmount(value, page.style); };
  auto percentage = [&](Database::Rate value) { return FormatPercentage(value, page.style.brackets); };
  std::vector<Cells> rows;
  for (const StatementRow& row : page.rows) {
    rows.push_back(RowCells(page, row, amount, percentage));
    // The label is cut before the grid measures its cells, so a long name cannot widen the first
    // column. The CSV keeps the full label.
    rows.back()[0] = FirstCharacters(row.label, labelWidth);
  }

  // Labels to the left, the tax-rate code centred under its left-aligned name, figures to the right.
  const Cells header = HeaderCells(page);
  // Right alignment is the default, so month, total and percentage columns need no entry of their
  // own. Column 1 is the tax code only when there is a tax name; otherwise it is the first month
  // and must stay right-aligned.
  std::vector<Align> aligns(header.size(), Align::kRight);
  aligns[0] = Align::kLeft;
  std::vector<Align> headerAligns = aligns;
  if (page.taxName) {
    aligns[1] = Align::kCentre;
    headerAligns[1] = Align::kLeft;
  }
  out << "Year " << page.yearNumber << '\n';
  if (const std::string mode = TaxModeText(page); !mode.empty()) out << mode << '\n';
  out << '\n';
  WriteTextGrid(out, header, headerAligns, rows, aligns);
}

}  // namespace Layout
