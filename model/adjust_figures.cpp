/*
 * Turns a request to scale or shift forecast figures into a list of single-month changes, and
 * writes that list only as a second step. PlanAdjustment reads the workbook, checks the copy, the
 * line, the percentage and the months in that order, and stops at the first refusal; AdjustFigures
 * hands its result straight to ApplyPlan. Months are compared as ordinals, twelve to a year
 * position, so a range can cross years. A plan holds positions rather than pointers, so lines must
 * keep their places between planning and applying.
 */
#include "model/adjust_figures.h"

#include <algorithm>
#include <cstdlib>

#include "model/company.h"
#include "model/errors.h"
#include "model/item.h"
#include "model/line_types.h"

namespace Adjust {

namespace {

using Database::CCompany;
using Database::CYear;

// A selected line and its group pass alike here, since both are found by type; ChosenLine then
// narrows the selected line to its position.
bool ChosenType(const Request& request, int lineType) {
  switch (request.lines) {
    case Lines::kSelectedLine:
    case Lines::kGroup:
      return lineType == request.lineType;
    case Lines::kIncome:
      return lineType == Database::kIncome || lineType == Database::kOtherIncome;
    case Lines::kCostsAndExpenses:
      return lineType == Database::kDirectCost || lineType == Database::kExpense;
    case Lines::kEveryLine:
      return Database::IsOrdinaryLineType(lineType);
  }
  return false;
}

bool ChosenLine(const Request& request, int lineType, int position) {
  return ChosenType(request, lineType) && (request.lines != Lines::kSelectedLine || position == request.position);
}

// A month's place in the forecast: years in order, each month by its place in its year.
std::optional<int> Ordinal(const CCompany& company, YearMonth month) {
  if (month.year < 0 || month.year >= company.YearCount()) return std::nullopt;
  const CYear& year = company.GetYear(month.year);
  if (month.month < 0 || month.month > 11 || !year.InSpan(month.month)) return std::nullopt;
  // Counts from the year's start month: with startMonth 3, month 1 of year 1 gives 12 + (1 - 3 +
  // 12) % 12 = 22. The added 12 keeps the remainder from going negative.
  return month.year * 12 + (month.month - year.startMonth + 12) % 12;
}

// Null stands for a copy that cannot be adjusted. A negative scenario or company is turned away
// before the lookup, and a ModelError from the lookup is caught, so callers test one pointer.
const CCompany* RealCompany(const Database::CPERT& pert, const Request& request) {
  const Database::CopyAddress& copy = request.copy;
  if (copy.scenario < 0 || copy.company < 0) return nullptr;
  try {
    return &pert.GetView(copy.view).GetScenario(copy.scenario).GetCompany(copy.company);
  } catch (const Database::ModelError&) {
    return nullptr;
  }
}

// The other choices name no line, so lineType and position are ignored for them. A group request
// must still carry a valid position, which is tested against the first year.
bool IsSelectedLineOrdinary(const CCompany& company, const Request& request) {
  if (request.lines != Lines::kSelectedLine && request.lines != Lines::kGroup) return true;
  if (!Database::IsOrdinaryLineType(request.lineType) || company.YearCount() == 0) return false;
  return request.position >= 0 && request.position < company.GetYear(0).LineCount(request.lineType);
}

}  // namespace

const char* RefusalText(Status status) {
  switch (status) {
    case Status::kAdjusted:
      break;
    case Status::kNoSuchCopy:
      return "The weighted and consolidated figures are computed. Choose a scenario and a company to adjust them.";
    case Status::kNoSuchLine:
      return "Only income, cost, expense and capital lines can be adjusted.";
    case Status::kNoSuchMonth:
      return "The last month comes before the first. Choose the months in order.";
    case Status::kOutOfRange:
      return "Enter a percentage between -100 and 1000.";
    case Status::kNothingToAdjust:
      return "No expected figure of the lines chosen changes in those months.";
    case Status::kTooLarge:
      return "An adjusted figure would be larger than 9,999,999,999.99.";
  }
  return "";
}

Money Scaled(Money amount, Rate percent) {
  // amount × (10000 + percent) / 10000, rounded half up: floor((2 × product + 10000) / 20000).
  const Database::WideProduct twice = 2 * static_cast<Database::WideProduct>(amount) * (10000 + percent) + 10000;
  // Division truncates toward zero, so an inexact negative quotient is lowered by one to reach the
  // floor. At percent 1000 (10 %), 5 cents gives 120000 / 20000 = 6 and -5 gives -100000 / 20000 =
  // -5.
  Database::WideProduct quotient = twice / 20000;
  if (twice % 20000 != 0 && twice < 0) --quotient;
  return static_cast<Money>(quotient);
}

Plan PlanAdjustment(const Database::CPERT& pert, const Request& request) {
  Plan plan;
  // Clearing matters when a figure late in the loops is too large: the refused plan then keeps
  // none of the changes gathered before it.
  auto fail = [&plan](Status status) {
    plan.status = status;
    plan.changes.clear();
    return plan;
  };
  const CCompany* company = RealCompany(pert, request);
  if (!company) return fail(Status::kNoSuchCopy);
  if (!IsSelectedLineOrdinary(*company, request)) return fail(Status::kNoSuchLine);
  if (request.byPercent && (request.percent < kLowestPercent || request.percent > kHighestPercent))
    return fail(Status::kOutOfRange);
  const std::optional<int> first = Ordinal(*company, request.from);
  // Without a last month the bound is one past the highest ordinal a month can have, so nothing is
  // cut off.
  const std::optional<int> last = request.to ? Ordinal(*company, *request.to) : std::optional<int>(12 * company->YearCount());
  if (!first || !last || *last < *first) return fail(Status::kNoSuchMonth);

  for (int y = 0; y < company->YearCount(); ++y) {
    const CYear& year = company->GetYear(y);
    for (int t = Database::kIncome; t <= Database::kCapitalPayment; ++t) {
      for (int p = 0; p < year.LineCount(t); ++p) {
        const auto* line = Item::ExactlyAs<const Item::CItem>(&year.GetLine(t, p));
        // A hidden line is not part of the statement the user adjusts.
        if (!line || line->GetHidden() || !ChosenLine(request, t, p)) continue;
        for (int k = 0; k < year.monthCount; ++k) {
          const int month = year.MonthAt(k), at = y * 12 + k;
          if (at < *first || at > *last || line->mode[month] != Item::kModeEntered) continue;
          const Money before = line->expected[month];
          const Money after = request.byPercent ? Scaled(before, request.percent) : before + request.amount;
          // Unchanged figures stay out of the plan, so scaling nothing but zeros ends as
          // kNothingToAdjust.
          if (after == before) continue;
          if (std::llabs(after) > Database::kMaxEnteredAmount) return fail(Status::kTooLarge);
          plan.changes.push_back({y, t, p, month, before, after});
        }
      }
    }
  }
  if (plan.changes.empty()) return fail(Status::kNothingToAdjust);
  return plan;
}

void ApplyPlan(Database::CPERT& pert, const Request& request, const Plan& plan) {
  if (plan.status != Status::kAdjusted) return;
  // The request must be the one the plan was made from: the company is looked up again, relying on
  // PlanAdjustment having found it.
  const CCompany& company = *RealCompany(pert, request);
  for (const Change& change : plan.changes) {
    // The cast holds because PlanAdjustment lists only lines that ExactlyAs found to be a CItem.
    auto& line = static_cast<Item::CItem&>(company.GetYear(change.year).GetLine(change.lineType, change.position));
    line.expected[change.month] = change.after;
  }
}

Status AdjustFigures(Database::CPERT& pert, const Request& request) {
  const Plan plan = PlanAdjustment(pert, request);
  ApplyPlan(pert, request, plan);
  return plan.status;
}

std::vector<GroupTotal> GroupTotals(const Plan& plan) {
  std::vector<GroupTotal> totals;
  // The plan is ordered by year first, so one pass per type is what puts the totals in line type
  // order. A type without changes gets no entry.
  for (int t = Database::kIncome; t <= Database::kCapitalPayment; ++t) {
    GroupTotal total{t, 0, 0};
    bool any = false;
    for (const Change& change : plan.changes)
      if (change.lineType == t) {
        total.before += change.before;
        total.after += change.after;
        any = true;
      }
    if (any) totals.push_back(total);
  }
  return totals;
}

std::optional<YearMonth> MonthOfCalendar(const CCompany& company, int calendarYear, int month) {
  for (int y = 0; y < company.YearCount(); ++y) {
    const CYear& year = company.GetYear(y);
    // The calendar year is tested month by month, since a span may run over a new year. The result
    // carries the year's position, not the calendar year.
    for (int k = 0; k < year.monthCount; ++k)
      if (year.MonthAt(k) == month && year.CalendarYearAt(k) == calendarYear) return YearMonth{y, month};
  }
  return std::nullopt;
}

}  // namespace Adjust
