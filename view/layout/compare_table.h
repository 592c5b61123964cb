#pragma once
// The Compare page's two tables as cells, for the window, the printout and the report alike: month by
// month the closing balance of every copy, the overdraft limit and every other copy's difference
// from the base; then, for each year and over all years, each copy's net surplus, net cash movement, lowest closing
// balance with its month, and months beyond the limit, and the same over all years.
#include <string>
#include <vector>

#include "model/cash_low_point.h"
#include "model/money.h"
#include "view/layout/compare_figures.h"
#include "view/layout/statement_cash.h"
#include "view/layout/text_table.h"

namespace Layout {

struct CompareCell {
  enum class Kind { kText, kAmount, kMonth, kCount };
  Kind kind = Kind::kText;
  std::string text;            // kText
  Database::Money amount = 0;  // kAmount, and kCount's count
  Database::CashMonth month;   // kMonth
  bool beyondLimit = false;    // a balance below its negated overdraft limit: drawn red
};

struct CompareTableRow {
  bool startsSpan = false;  // the first row of a year, or of all years: a rule above it
  std::vector<CompareCell> cells;
};

struct CompareTable {
  Cells header;
  std::vector<Align> aligns;  // per column
  std::vector<CompareTableRow> rows;
};

// One row per month: the month, each copy's closing balance, the O/D limit, then each copy but the
// base less the base.
CompareTable MonthTable(const CompareFigures& figures);
// For each year and then for all years, a row per copy: the year (or "All years"), the copy, and its
// findings.
CompareTable YearTable(const CompareFigures& figures);

// The cells as texts: amounts and months by the given formats, counts as whole numbers.
template <class Amount, class Month>
Cells CellTexts(const CompareTableRow& row, Amount amount, Month month) {
  Cells texts;
  for (const CompareCell& cell : row.cells) {
    switch (cell.kind) {
      case CompareCell::Kind::kText: texts.push_back(cell.text); break;
      case CompareCell::Kind::kAmount: texts.push_back(amount(cell.amount)); break;
      case CompareCell::Kind::kMonth: texts.push_back(month(cell.month)); break;
      case CompareCell::Kind::kCount: texts.push_back(std::to_string(cell.amount)); break;
    }
  }
  return texts;
}

// "Scenario 2 - Scenario 1": the heading of a difference column.
std::string DifferenceHeading(const CompareFigures& figures, int copy);

}  // namespace Layout
