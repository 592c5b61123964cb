/*
 * Turns range operations into RangeCall values and hands them, with the cell area, to the
 * worksheet's virtual Call. A Range is a small value holding a sheet pointer and an Area, so the
 * sheet must outlive it. The cell name functions convert between A1 names and 0-based positions.
 */
#include "export/automation.h"

#include <cctype>
#include <utility>

namespace Automation {

Range Range::Offset(int rows, int columns) const {
  Area moved = area_;
  moved.row += rows;
  moved.column += columns;
  return Range(*sheet_, moved);
}

Range Range::Resize(int rows, int columns) const {
  Area resized = area_;
  if (rows >= 1) resized.rows = rows;
  if (columns >= 1) resized.columns = columns;
  return Range(*sheet_, resized);
}

// The row position and height are kept while kEntire replaces the column count.
Range Range::EntireRow() const { return Range(*sheet_, Area{area_.row, 0, area_.rows, kEntire}); }
Range Range::EntireColumn() const { return Range(*sheet_, Area{0, area_.column, kEntire, area_.columns}); }

void Range::SetValue(std::string text) const { Call(SetText{std::move(text)}); }
void Range::SetValue(std::vector<double> rowByRow) const { Call(SetNumbers{std::move(rowByRow)}); }
// The Automation:: prefix is needed because the plain name would find this method instead of the
// struct.
void Range::SetNumberFormat(std::string format) const { Call(Automation::SetNumberFormat{std::move(format)}); }
void Range::SetHorizontalAlignment(int alignment) const { Call(Automation::SetHorizontalAlignment{alignment}); }
void Range::SetMergeCells(bool merge) const { Call(Automation::SetMergeCells{merge}); }
void Range::SetColumnWidth(double width) const { Call(Automation::SetColumnWidth{width}); }
void Range::AutoFit() const { Call(Automation::AutoFit{}); }
void Range::Select() const { Call(SelectCells{}); }
void Range::SetFontBold(bool bold) const { Call(Automation::SetFontBold{bold}); }
void Range::SetFontColor(std::int32_t color) const { Call(Automation::SetFontColor{color}); }
void Range::SetFontSize(int size) const { Call(Automation::SetFontSize{size}); }
void Range::SetBorderWeight(int edge, int weight) const { Call(Automation::SetBorderWeight{edge, weight}); }

void Range::Call(RangeCall call) const { sheet_->Call(area_, call); }

Range Worksheet::GetRange(std::string_view first, std::string_view last) {
  const auto [row0, column0] = ParseCellName(first);
  const auto [row1, column1] = ParseCellName(last);
  // The first cell must be the top left one; equal cells give a single cell.
  if (row1 < row0 || column1 < column0) throw AutomationError("bad range");
  // Both ends count, so "E10" to "P10" is 1 row and 15 - 4 + 1 = 12 columns.
  return Range(*this, Area{row0, column0, row1 - row0 + 1, column1 - column0 + 1});
}

std::string ColumnName(int column) {
  std::string name;
  // Letters run from 1 to 26 with no zero, hence the n - 1. Column 27 starts with n = 28, which
  // gives 'B', then n = 1 gives 'A', so the name is "AB".
  for (int n = column + 1; n > 0; n = (n - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
  return name;
}

std::string CellName(int row, int column) { return ColumnName(column) + std::to_string(row + 1); }

// "E10" reads as column 5 and row 10 and returns {9, 4}. Lower-case letters and "$" signs are
// refused.
std::pair<int, int> ParseCellName(std::string_view name) {
  std::size_t i = 0;
  int column = 0;
  while (i < name.size() && std::isupper(static_cast<unsigned char>(name[i]))) column = column * 26 + (name[i++] - 'A' + 1);
  int row = 0;
  // Marks where the letters end, so the check below can tell missing letters from missing digits.
  const std::size_t digits = i;
  while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) && row < 10'000'000) row = row * 10 + (name[i++] - '0');
  // The digit loop stops once row reaches 10,000,000, which keeps it from overflowing; digits left
  // over then fail the i != name.size() test. The last column allowed is "XFD", 24 * 676 + 6 * 26
  // + 4 = 16384.
  if (digits == 0 || i == digits || i != name.size() || row == 0 || column > 16384) throw AutomationError("bad cell name");
  return {row - 1, column - 1};
}

}  // namespace Automation
