#pragma once
// The three forms of `compare`: grids for people, CSV for spreadsheets, JSON for scripts.
#include <ostream>
#include <string>

#include "view/layout/compare_figures.h"

namespace Report {

// "Scenarios of Company 1 against Scenario 1", then the month grid and the year grid in the
// statement's number format, a blank line apart.
void WriteCompareText(std::ostream& out, const Layout::CompareFigures& figures);

// "# months", the month table's header and rows; "# years", the year table's: plain decimals, months as
// YYYY-MM.
void WriteCompareCsv(std::ostream& out, const Layout::CompareFigures& figures);

// {"file", "company", "base", "copies", "months": [...], "years": [...], "allYears": [...]}; amounts in
// whole cents, months as YYYY-MM.
void WriteCompareJson(std::ostream& out, const std::string& path, const Layout::CompareFigures& figures);

}  // namespace Report
