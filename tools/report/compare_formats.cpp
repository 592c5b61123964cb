/*
 * Writes one set of compared figures as a text report, as CSV or as JSON. The text and CSV writers
 * both print a month table and then a year table built by the layout code, and differ in the
 * functions they pass for spelling amounts and months. The JSON writer bypasses those tables and
 * reads the figures directly, leaving amounts in whole cents. The text and JSON writers index the
 * copies by the base, which must therefore be a valid position in the list.
 */
#include "tools/report/compare_formats.h"

#include <nlohmann/json.hpp>

#include "view/layout/compare_table.h"
#include "view/layout/statement_cash.h"

namespace Report {

namespace {

using Layout::CompareTable;
using nlohmann::ordered_json;

// A template, so that it takes plain functions as well as a lambda that carries the number format.
template <class Amount, class Month>
std::vector<Layout::Cells> TableCells(const CompareTable& table, Amount amount, Month month) {
  std::vector<Layout::Cells> rows;
  for (const Layout::CompareTableRow& row : table.rows) rows.push_back(Layout::CellTexts(row, amount, month));
  return rows;
}

// The title line keeps the two tables apart in one output; it is neither a header nor a row of
// data.
void WriteTableCsv(std::ostream& out, const char* title, const CompareTable& table) {
  out << "# " << title << '\n';
  Layout::WriteCsvLine(out, table.header);
  for (const Layout::Cells& cells : TableCells(table, Layout::PlainDecimal, Layout::IsoMonth))
    Layout::WriteCsvLine(out, cells);
}

// Without a point the result is JSON null, so the "lowPoint" key is present either way.
ordered_json PointJson(const std::optional<Database::CashPoint>& point) {
  if (!point) return nullptr;
  return {{"month", Layout::IsoMonth(point->month)}, {"balanceCents", point->month.closingBalance}};
}

// Serves a single year and the whole forecast alike, which gives both the same keys.
ordered_json FindingsJson(const std::string& name, const Database::CashFindings& findings) {
  return {{"name", name},
          {"netSurplusCents", findings.totals.netSurplus},
          {"netCashMovementCents", findings.totals.netCashMovement},
          {"lowPoint", PointJson(findings.lowPoint)},
          {"monthsOverLimit", findings.beyondLimit.size()}};
}

// The arrays of a month run parallel to the document's "copies" list: closingBalanceCents[1]
// belongs to copies[1]. Every copy must hold at least as many months as figures.months, because
// the index is not checked.
ordered_json MonthsJson(const Layout::CompareFigures& figures) {
  ordered_json months = ordered_json::array();
  for (int k = 0; k < static_cast<int>(figures.months.size()); ++k) {
    ordered_json closing = ordered_json::array(), beyond = ordered_json::array(), difference = ordered_json::array();
    for (int c = 0; c < static_cast<int>(figures.copies.size()); ++c) {
      closing.push_back(figures.copies[c].months[k].closingBalance);
      beyond.push_back(figures.copies[c].months[k].beyondLimit);
      difference.push_back(figures.Difference(c, k));
    }
    // The month's label is read from the first copy and stands for all of them.
    months.push_back({{"month", Layout::IsoMonth(figures.copies.front().months[k])},
                      {"odLimitCents", figures.OverdraftLimit(k)},
                      {"closingBalanceCents", closing},
                      {"beyondLimit", beyond},
                      {"differenceCents", difference}});
  }
  return months;
}

const char* AxisWord(const Layout::CompareFigures& figures) {
  return figures.axis == Layout::CompareAxis::kScenarios ? "Scenarios" : "Companies";
}

}  // namespace

void WriteCompareText(std::ostream& out, const Layout::CompareFigures& figures) {
  out << AxisWord(figures) << " of " << figures.heldName << " against " << figures.copies[figures.base].name << "\n\n";
  // Amounts follow the statement's number format here, unlike the plain decimals of the CSV.
  auto amount = [&](Database::Money value) { return Layout::FormatAmount(value, figures.style); };
  const CompareTable months = Layout::MonthTable(figures);
  Layout::WriteTextGrid(out, months.header, months.aligns, TableCells(months, amount, Layout::CashMonthText),
                        months.aligns);
  out << '\n';
  const CompareTable years = Layout::YearTable(figures);
  Layout::WriteTextGrid(out, years.header, years.aligns, TableCells(years, amount, Layout::CashMonthText),
                        years.aligns);
}

void WriteCompareCsv(std::ostream& out, const Layout::CompareFigures& figures) {
  WriteTableCsv(out, "months", Layout::MonthTable(figures));
  WriteTableCsv(out, "years", Layout::YearTable(figures));
}

void WriteCompareJson(std::ostream& out, const std::string& path, const Layout::CompareFigures& figures) {
  ordered_json copies = ordered_json::array();
  for (const Layout::ComparedCopy& copy : figures.copies) copies.push_back(copy.name);
  ordered_json years = ordered_json::array();
  // The first copy decides how many years are written, so there must be one, and the others need
  // at least as many years.
  const std::vector<Database::YearCash>& first = figures.copies.front().cash.years;
  for (std::size_t y = 0; y < first.size(); ++y) {
    ordered_json entry = {{"year", first[y].yearNumber}, {"copies", ordered_json::array()}};
    for (const Layout::ComparedCopy& copy : figures.copies)
      entry["copies"].push_back(FindingsJson(copy.name, copy.cash.years[y].findings));
    years.push_back(std::move(entry));
  }
  ordered_json allYears = ordered_json::array();
  for (const Layout::ComparedCopy& copy : figures.copies)
    allYears.push_back(FindingsJson(copy.name, copy.cash.forecast));
  // An ordered_json keeps its keys in the order given here. The second key names what is held
  // fixed: comparing scenarios, it is "company".
  const ordered_json document = {
      {"file", path},
      {figures.axis == Layout::CompareAxis::kScenarios ? "company" : "scenario", figures.heldName},
      {"base", figures.copies[figures.base].name},
      {"copies", copies},
      {"months", MonthsJson(figures)},
      {"years", years},
      {"allYears", allYears}};
  // A name or path that is not UTF-8 is written with replacement characters rather than failing the report.
  out << document.dump(2, ' ', false, ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace Report
