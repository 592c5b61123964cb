#pragma once
// Adjust Figures: the expected figures of chosen lines of one real scenario and company, from a month
// to the end of the forecast or to a later month, scaled by a percentage or moved by a fixed amount a
// month. Actual figures never change, nor do percentage months, which follow their base.
#include <optional>
#include <vector>

#include "model/actuals.h"
#include "model/money.h"
#include "model/pert.h"
#include "model/shown_copy.h"

namespace Adjust {

using Actuals::YearMonth;
using Database::Money;
using Database::Rate;

enum class Lines { kSelectedLine, kGroup, kIncome, kCostsAndExpenses, kEveryLine };

// The percentage's bounds in hundredths of a percent: -100 % to +1000 %.
inline constexpr Rate kLowestPercent = -10000;
inline constexpr Rate kHighestPercent = 100000;

struct Request {
  Database::CopyAddress copy;  // a real scenario and company
  Lines lines = Lines::kEveryLine;
  int lineType = -1;  // the selected line, which also names its group
  int position = -1;
  YearMonth from;
  std::optional<YearMonth> to;  // none: to the end of the forecast
  bool byPercent = true;
  Rate percent = 0;  // hundredths of a percent
  Money amount = 0;  // cents a month
};

enum class Status {
  kAdjusted,
  kNoSuchCopy,    // the scenario or company is not a real one of the workbook
  kNoSuchLine,    // the selected line is not an ordinary line
  kNoSuchMonth,   // a month lies outside every year, or the last one before the first
  kOutOfRange,    // the percentage lies beyond its bounds
  kNothingToAdjust,  // no figure would change: the chosen lines hold none to scale in those months
  kTooLarge,      // an adjusted figure would pass the largest amount a user may enter
};

// One expected figure that changes.
struct Change {
  int year = 0;
  int lineType = 0;
  int position = 0;
  int month = 0;  // calendar month
  Money before = 0;
  Money after = 0;
};

// The changed figures of one line type, summed over the months adjusted.
struct GroupTotal {
  int lineType = 0;
  Money before = 0;
  Money after = 0;
};

struct Plan {
  Status status = Status::kAdjusted;
  std::vector<Change> changes;  // year by year, line by line, month by month
};

// Why a request was refused, in a sentence for the user; empty for kAdjusted.
const char* RefusalText(Status status);

// A percentage of a figure as the money field stores what it shows: the exact product rounded to the
// cent, halves up (toward the larger amount).
Money Scaled(Money amount, Rate percent);

// The figures the request changes, before and after; nothing changes in the workbook.
Plan PlanAdjustment(const Database::CPERT& pert, const Request& request);
// Writes a plan's figures; a plan that did not succeed writes nothing.
void ApplyPlan(Database::CPERT& pert, const Request& request, const Plan& plan);
// Plans and applies; the status says whether anything was written.
Status AdjustFigures(Database::CPERT& pert, const Request& request);
// The plan's changes summed by line type, in line type order.
std::vector<GroupTotal> GroupTotals(const Plan& plan);

// The month of the forecast at a calendar year and month; none when no year spans it.
std::optional<YearMonth> MonthOfCalendar(const Database::CCompany& company, int calendarYear, int month);

}  // namespace Adjust
