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
  std::string copy;  // the scenario and company summarised, where the workbook has more than one
};

// Per file: its path (and the copy, when named), then a grid with a row per year and one for all years in the statement's number
// format; a blank line between files.
void WriteSummaryText(std::ostream& out, const std::vector<FileSummary>& files);

// A header line, then one line per file and year and one per file for all years ("all"): plain
// decimals, months as YYYY-MM. When any summary names its copy, a "Copy" column follows the file's.
void WriteSummaryCsv(std::ostream& out, const std::vector<FileSummary>& files);

// {"files": [{"file", "copy" (when named), "years": [...], "allYears": {...}}]}; amounts in whole cents,
// months as YYYY-MM.
void WriteSummaryJson(std::ostream& out, const std::vector<FileSummary>& files);

}  // namespace Report
