/*
 * Writes cash summaries that are already worked out, as a text grid, as CSV or as JSON. Both grids
 * fill their rows through AddFigures, which takes the formatting of amounts and months as
 * parameters, so their columns cannot drift apart; JSON builds its own objects from the same
 * findings. Each writer goes file by file, the years first and the figures over all years after
 * them. A finding that is absent becomes an empty cell in the grids and null in JSON.
 */
#include "tools/report/summary_formats.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "view/layout/statement_cash.h"
#include "view/layout/text_table.h"

namespace Report {

namespace {

using Database::CashFindings;
using Database::CashPoint;
using Layout::Cells;
using Layout::IsoMonth;

// The columns both grids share, after the file and year: the totals, then the findings.
template <class Amount, class Month>
void AddFigures(Cells& cells, const CashFindings& findings, Amount amount, Month month) {
  // Adds nine cells in the order of kFigureHeaders. A column added or moved here must change there
  // too, and in the alignment positions of WriteSummaryText.
  const Database::CashTotals& totals = findings.totals;
  for (Database::Money value :
       {totals.openingBalance, totals.netSurplus, totals.netCashMovement, totals.taxPaid, totals.closingBalance})
    cells.push_back(amount(value));
  // The low point fills two cells, and both are added even when there is none, so that the later
  // columns stay in place.
  cells.push_back(findings.lowPoint ? amount(findings.lowPoint->month.closingBalance) : std::string());
  cells.push_back(findings.lowPoint ? month(findings.lowPoint->month) : std::string());
  cells.push_back(findings.firstBelowZero ? month(findings.firstBelowZero->month) : std::string());
  // The grids give only the number of months over the limit; JSON lists the months themselves.
  cells.push_back(std::to_string(findings.beyondLimit.size()));
}

const Cells kFigureHeaders = {"Opening Balance", "Net Surplus", "Net Cash Movement", "Tax Paid",
                              "Closing Balance", "Low Point",   "Low Point Month",   "First Below Zero",
                              "Months Over Limit"};

nlohmann::ordered_json PointJson(const std::optional<CashPoint>& point) {
  // A null keeps the key in the object, so a script finds "lowPoint" whether or not there is one.
  if (!point) return nullptr;
  return {{"month", IsoMonth(point->month)}, {"balanceCents", point->month.closingBalance}};
}

// The object arrives with the keys that are to come first, such as "year"; ordered_json keeps the
// order of insertion.
nlohmann::ordered_json FindingsJson(nlohmann::ordered_json object, const CashFindings& findings) {
  const Database::CashTotals& totals = findings.totals;
  object["openingBalanceCents"] = totals.openingBalance;
  object["netSurplusCents"] = totals.netSurplus;
  object["netCashMovementCents"] = totals.netCashMovement;
  object["taxPaidCents"] = totals.taxPaid;
  object["closingBalanceCents"] = totals.closingBalance;
  object["lowPoint"] = PointJson(findings.lowPoint);
  object["firstBelowZero"] = PointJson(findings.firstBelowZero);
  // Made an array before the loop, so that no month over the limit gives [] rather than a missing
  // key.
  object["overLimit"] = nlohmann::ordered_json::array();
  for (const CashPoint& point : findings.beyondLimit) object["overLimit"].push_back(PointJson(point));
  return object;
}

}  // namespace

void WriteSummaryText(std::ostream& out, const std::vector<FileSummary>& files) {
  Cells header{"Year"};
  header.insert(header.end(), kFigureHeaders.begin(), kFigureHeaders.end());
  // The year and the months to the left, the figures to the right.
  std::vector<Layout::Align> aligns(header.size(), Layout::Align::kRight);
  // "Year" at 0 shifts the figure headers by one, which puts Low Point Month at 7 and First Below
  // Zero at 8.
  aligns[0] = aligns[7] = aligns[8] = Layout::Align::kLeft;
  for (const FileSummary& file : files) {
    if (&file != &files.front()) out << '\n';
    auto amount = [&](Database::Money value) { return Layout::FormatAmount(value, file.style); };
    std::vector<Cells> rows;
    for (const Database::YearCash& year : file.cash.years) {
      // emplace_back returns the row just added, holding only its year, and AddFigures appends the
      // figures to it in place.
      AddFigures(rows.emplace_back(Cells{std::to_string(year.yearNumber)}), year.findings, amount,
                 Layout::CashMonthText);
    }
    AddFigures(rows.emplace_back(Cells{std::string(Layout::kAllYearsLabel)}), file.cash.forecast, amount,
               Layout::CashMonthText);
    out << file.path;
    if (!file.copy.empty()) out << " (" << file.copy << ')';
    out << '\n';
    Layout::WriteTextGrid(out, header, aligns, rows, aligns);
  }
}

void WriteSummaryCsv(std::ostream& out, const std::vector<FileSummary>& files) {
  // One file with a copy name gives the whole table the Copy column, since every line needs as
  // many cells as the header; a file without a name then leaves that cell empty.
  const bool copies = std::any_of(files.begin(), files.end(), [](const FileSummary& file) { return !file.copy.empty(); });
  Cells header{"File", "Year"};
  if (copies) header.insert(header.begin() + 1, "Copy");
  header.insert(header.end(), kFigureHeaders.begin(), kFigureHeaders.end());
  Layout::WriteCsvLine(out, header);
  for (const FileSummary& file : files) {
    const auto start = [&](std::string year) {
      return copies ? Cells{file.path, file.copy, std::move(year)} : Cells{file.path, std::move(year)};
    };
    for (const Database::YearCash& year : file.cash.years) {
      Cells cells = start(std::to_string(year.yearNumber));
      AddFigures(cells, year.findings, Layout::PlainDecimal, IsoMonth);
      Layout::WriteCsvLine(out, cells);
    }
    // "all" stands in the year's cell, so the line for all years has the same columns as the
    // others.
    Cells cells = start("all");
    AddFigures(cells, file.cash.forecast, Layout::PlainDecimal, IsoMonth);
    Layout::WriteCsvLine(out, cells);
  }
}

void WriteSummaryJson(std::ostream& out, const std::vector<FileSummary>& files) {
  nlohmann::ordered_json document = {{"files", nlohmann::ordered_json::array()}};
  for (const FileSummary& file : files) {
    nlohmann::ordered_json entry = {{"file", file.path}};
    if (!file.copy.empty()) entry["copy"] = file.copy;
    entry["years"] = nlohmann::ordered_json::array();
    for (const Database::YearCash& year : file.cash.years)
      entry["years"].push_back(FindingsJson({{"year", year.yearNumber}}, year.findings));
    entry["allYears"] = FindingsJson(nlohmann::ordered_json::object(), file.cash.forecast);
    document["files"].push_back(std::move(entry));
  }
  // A path that is not UTF-8 is written with replacement characters rather than failing the whole report.
  out << document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace Report
