#pragma once
// The three forms of `summary`: a grid per file for people, CSV for spreadsheets, JSON for scripts.
#include <ostream>
#include <string>
#include <vector>

#include "model/cash_low_point.h"
#include "view/layout/number_format.h"

namespace Report {

// The summary of one workbook file that could be read.
struct FileSummary {
  std::string path;          // as given on the command line
  Layout::NumberStyle style;  // the workbook's own, for the text form
  Database::CashSummary cash;
};

// Per file: its path, then a grid with a row per year and one for all years in the statement's number
// format; a blank line between files.
void WriteSummaryText(std::ostream& out, const std::vector<FileSummary>& files);

// A header line, then one line per file and year and one per file for all years ("all"): plain
// decimals, months as YYYY-MM.
void WriteSummaryCsv(std::ostream& out, const std::vector<FileSummary>& files);

// {"files": [{"file", "years": [...], "allYears": {...}}]}; amounts in whole cents, months as YYYY-MM.
void WriteSummaryJson(std::ostream& out, const std::vector<FileSummary>& files);

}  // namespace Report
