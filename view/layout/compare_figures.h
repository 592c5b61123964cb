#pragma once
// Scenarios or companies side by side: the closing bank balance of each copy month by month, the
// overdraft limit, each copy's difference from a base copy, and each copy's year figures. Everything is
// read off the statement pages of those copies, so that it agrees with each statement to the cent.
#include <optional>
#include <string>
#include <vector>

#include "model/cash_low_point.h"
#include "model/money.h"
#include "model/shown_copy.h"
#include "view/layout/number_format.h"

namespace Database {
class CPERT;
}

namespace Layout {

// What is set side by side: the scenarios of a company, or the companies of a scenario.
enum class CompareAxis { kScenarios, kCompanies };

inline constexpr std::string_view kWeightedName = "Weighted";
inline constexpr std::string_view kConsolidatedName = "Consolidated";

struct ComparedCopy {
  std::string name;  // the scenario's or company's own, or "Weighted" or "Consolidated"
  Database::CopyAddress copy;
  bool computed = false;                    // the weighted scenario or the consolidated company
  std::vector<Database::CashMonth> months;  // every month of the forecast, year after year
  Database::CashSummary cash;               // each year's findings and the forecast's
};

// Where a month of the forecast lies.
struct CompareMonth {
  int yearIndex = 0;
  int yearNumber = 0;
  int month = 0;  // calendar month, 0 = January
  int calendarYear = 0;
};

struct CompareFigures {
  CompareAxis axis = CompareAxis::kScenarios;
  std::string heldName;              // the company whose scenarios are compared, or the scenario whose companies are
  std::vector<ComparedCopy> copies;  // the real ones in order, then the computed one when there are several
  int base = 0;                      // the copy the differences are taken from
  std::vector<CompareMonth> months;
  NumberStyle style;

  // The overdraft limit of month k, as the base copy's bank holds it.
  Database::Money OverdraftLimit(int k) const { return copies[base].months[k].overdraftLimit; }
  // How far copy c's closing balance of month k lies above the base copy's.
  Database::Money Difference(int c, int k) const {
    return copies[c].months[k].closingBalance - copies[base].months[k].closingBalance;
  }
};

// Whether a workbook has more than one real scenario, or more than one real company, to compare.
bool HasCopiesToCompare(const Database::CPERT& pert, CompareAxis axis);

// Whether the workbook has scenarios or companies to compare, and so a Compare page.
bool HasComparePage(const Database::CPERT& pert);

// The axis asked for when the workbook has copies along it, else the other one.
CompareAxis AxisToCompare(const Database::CPERT& pert, CompareAxis wanted);

// The names of the copies CompareCopies would list for the axis, in its order.
std::vector<std::string> ComparedNames(const Database::CPERT& pert, CompareAxis axis);

// The copies along the axis through `held` (its company for the scenarios, its scenario for the
// companies) of a workbook that has just been recalculated, with differences from copy `base` of
// that list (the first when out of range). Raises "Not Found" as BuildStatement does.
CompareFigures CompareCopies(const Database::CPERT& pert, const Database::CopyAddress& held, CompareAxis axis,
                             int base = 0);

}  // namespace Layout
