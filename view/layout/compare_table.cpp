/*
 * Arranges the figures of the compared copies as typed cells, leaving the formatting of amounts
 * and months to whoever turns the cells into text. Small constructors set a cell's kind together
 * with the one value that belongs to it. Each table fixes its header first and then adds rows
 * whose cells must follow the same column order, because alignments, widths and colours are later
 * looked up by column index.
 */
#include "view/layout/compare_table.h"

namespace Layout {

namespace {

using Kind = CompareCell::Kind;

CompareCell Text(std::string text) { return {Kind::kText, std::move(text), 0, {}, false}; }
CompareCell Amount(Database::Money amount, bool beyondLimit = false) {
  return {Kind::kAmount, {}, amount, {}, beyondLimit};
}
CompareCell Month(const Database::CashMonth& month) { return {Kind::kMonth, {}, 0, month, false}; }
// A count travels in the amount field, but its kind makes CellTexts print it as a plain number: 3
// becomes "3" and is not read as cents.
CompareCell Count(std::size_t count) { return {Kind::kCount, {}, static_cast<Database::Money>(count), {}, false}; }
// Keeps the column's place in the row; being a text cell, it does not mark the column as one of
// amounts.
CompareCell Empty() { return Text({}); }

// A copy's findings over a span as a row: an empty low point for a span without months.
CompareTableRow FindingsRow(const std::string& span, const std::string& name, const Database::CashFindings& findings,
                            bool startsSpan) {
  CompareTableRow row;
  row.startsSpan = startsSpan;
  row.cells = {Text(span), Text(name), Amount(findings.totals.netSurplus), Amount(findings.totals.netCashMovement)};
  // Both branches add two cells, so the row has seven cells either way, matching the seven
  // headings of YearTable.
  if (findings.lowPoint) {
    const Database::CashMonth& low = findings.lowPoint->month;
    row.cells.push_back(Amount(low.closingBalance, low.beyondLimit));
    row.cells.push_back(Month(low));
  } else {
    row.cells.push_back(Empty());
    row.cells.push_back(Empty());
  }
  row.cells.push_back(Count(findings.beyondLimit.size()));
  return row;
}

}  // namespace

std::string DifferenceHeading(const CompareFigures& figures, int copy) {
  return figures.copies[copy].name + " - " + figures.copies[figures.base].name;
}

// With n copies there are 2n + 1 columns: the month, n balances, the limit and n - 1 differences,
// so three copies give seven. The header loop and the row loop must skip the same base copy, or
// the differences would stand under the wrong headings.
CompareTable MonthTable(const CompareFigures& figures) {
  const int copies = static_cast<int>(figures.copies.size());
  CompareTable table;
  table.header = {"Month"};
  for (const ComparedCopy& copy : figures.copies) table.header.push_back(copy.name);
  table.header.emplace_back("O/D Limit");
  for (int c = 0; c < copies; ++c)
    if (c != figures.base) table.header.push_back(DifferenceHeading(figures, c));
  table.aligns.assign(table.header.size(), Align::kRight);
  table.aligns[0] = Align::kLeft;
  for (int k = 0; k < static_cast<int>(figures.months.size()); ++k) {
    CompareTableRow& row = table.rows.emplace_back();
    // The first month starts no span here, unlike the first year's row in YearTable.
    row.startsSpan = k > 0 && figures.months[k].yearIndex != figures.months[k - 1].yearIndex;
    row.cells.push_back(Month(figures.copies.front().months[k]));
    for (const ComparedCopy& copy : figures.copies)
      row.cells.push_back(Amount(copy.months[k].closingBalance, copy.months[k].beyondLimit));
    row.cells.push_back(Amount(figures.OverdraftLimit(k)));
    for (int c = 0; c < copies; ++c)
      if (c != figures.base) row.cells.push_back(Amount(figures.Difference(c, k)));
  }
  return table;
}

CompareTable YearTable(const CompareFigures& figures) {
  CompareTable table;
  table.header = {"Year",
                  figures.axis == CompareAxis::kScenarios ? "Scenario" : "Company",
                  "Net Surplus",
                  "Net Cash Movement",
                  "Lowest Balance",
                  "Lowest In",
                  "Months Over Limit"};
  table.aligns = {Align::kLeft, Align::kLeft, Align::kRight, Align::kRight, Align::kRight, Align::kLeft, Align::kRight};
  // The first copy's years lead the loop and index every other copy's, so each copy must cover at
  // least those years. Two years and three copies give nine rows: three per year and three for the
  // whole forecast.
  const std::vector<Database::YearCash>& years = figures.copies.front().cash.years;
  for (std::size_t y = 0; y < years.size(); ++y) {
    const std::string year = std::to_string(years[y].yearNumber);
    // Comparing addresses picks out the first copy even if two copies share a name, so the loop
    // has to run by reference.
    for (const ComparedCopy& copy : figures.copies)
      table.rows.push_back(FindingsRow(year, copy.name, copy.cash.years[y].findings, &copy == &figures.copies.front()));
  }
  for (const ComparedCopy& copy : figures.copies)
    table.rows.push_back(
        FindingsRow(std::string(kAllYearsLabel), copy.name, copy.cash.forecast, &copy == &figures.copies.front()));
  return table;
}

}  // namespace Layout
