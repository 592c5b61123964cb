#pragma once
// The sixteen series of the graph page: expected figures of every year, month after month, summed
// over the lines that are not hidden in their year.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/money.h"

namespace Database {
class CPERT;
struct CopyAddress;
}  // namespace Database

namespace Layout {

inline constexpr int kGraphSeriesCount = 16;

enum GraphSeries : int {
  kGraphIncome = 0,
  kGraphDirectCosts = 1,
  kGraphGrossSurplus = 2,
  kGraphExpenses = 3,
  kGraphNetSurplusBeforeInterest = 4,
  kGraphInterest = 5,
  kGraphNetSurplus = 6,
  kGraphCapitalReceipts = 7,
  kGraphCapitalExpenses = 8,
  kGraphCapitalPayments = 9,
  kGraphNetMovementBeforeTax = 10,
  kGraphTax = 11,
  kGraphNetCashMovement = 12,
  kGraphBank = 13,
  kGraphInvestments = 14,
  kGraphLoans = 15,
};

struct GraphData {
  // Each series holds one amount per month of the chart: the first year's months, then the next's.
  std::array<std::vector<Database::Money>, kGraphSeriesCount> series;
  int startMonth = 0;       // the calendar month of the chart's first month
  int firstYearNumber = 0;
  int intervals = 1;        // the month axis's intervals between its first and last position
  std::optional<std::string> taxName;  // the first tax type's name, when there is one

  int MonthCount() const { return static_cast<int>(series[0].size()); }
};

// The series of a copy of a workbook that has just been recalculated; none when the workbook lacks it.
GraphData BuildGraphSeries(const Database::CPERT& pert, const Database::CopyAddress& copy);

// The month axis's intervals for years of these month counts, taken as contiguous: from the first
// year's first month to the last year's last month, with twelve months for every year between; at least 1.
int GraphIntervals(const std::vector<int>& monthCounts);

// The legend text of a series; empty for the tax entries when there is no tax type.
std::string GraphLegendText(int series, const std::optional<std::string>& taxName);

}  // namespace Layout
