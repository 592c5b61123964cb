/*
 * Converts between the dialog's state and the model's adjustment request, and words the preview.
 * AdjustFiguresStateOf lists the months of one copy, RequestOf maps the chosen indexes back to
 * year positions and calendar months, and PreviewLines plans the request and compares the low
 * point before and after it. The "after" figure comes from an adjusted clone, so the forecast
 * passed in stays unchanged.
 */
#include "dialogs/adjust_figures_state.h"

#include "model/company.h"
#include "model/errors.h"
#include "model/line_types.h"
#include "view/layout/number_format.h"
#include "view/layout/statement_cash.h"

namespace Dialog {

namespace {

// Trailing spaces are cut so the amount can stand inside a sentence. For a text of spaces alone
// the search gives npos, and npos + 1 wraps to 0, which empties it.
std::string Amount(Database::Money amount, Layout::NumberStyle style) {
  std::string text = Layout::FormatAmount(amount, style);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The low point of the copy in a workbook the engine has computed.
std::optional<Database::CashPoint> LowPoint(const Database::CPERT& forecast, const Database::CopyAddress& copy) {
  // A model error here means there is no low point to show, and LowPointText words it as "none".
  try {
    return Layout::SummariseStatements(forecast, copy).forecast.lowPoint;
  } catch (const Database::ModelError&) {
    return std::nullopt;
  }
}

// The low point after the adjustment, computed on a copy: the workbook the user works on is left alone.
std::optional<Database::CashPoint> LowPointAfter(const Database::CPERT& forecast, const Adjust::Request& request) {
  Database::CPERT adjusted = forecast.Clone();
  Adjust::AdjustFigures(adjusted, request);
  // The recalculation must follow the adjustment, since the low point is read from computed
  // figures.
  adjusted.Recalculate();
  return LowPoint(adjusted, request.copy);
}

std::string LowPointText(const std::optional<Database::CashPoint>& low, Layout::NumberStyle style) {
  if (!low) return "none";
  return Amount(low->month.closingBalance, style) + " " + Layout::CashMonthText(low->month);
}

}  // namespace

AdjustFiguresState AdjustFiguresStateOf(const Database::CPERT& pert, const Database::CopyAddress& copy,
                                        std::optional<std::pair<int, int>> selectedLine, int shownYear) {
  AdjustFiguresState state;
  state.copy = copy;
  // A line of another type is not stored, so the choice stays at every line and the dialog
  // disables the first two entries.
  if (selectedLine && Database::IsOrdinaryLineType(selectedLine->first)) {
    state.selectedLine = selectedLine;
    state.lines = Adjust::Lines::kSelectedLine;
  }
  const Database::CCompany* company = nullptr;
  try {
    company = &pert.GetView(copy.view).GetScenario(copy.scenario).GetCompany(copy.company);
  } catch (const Database::ModelError&) {
    // A copy that cannot be found gives a state without months.
    return state;
  }
  for (int y = 0; y < company->YearCount(); ++y) {
    const Database::CYear& year = company->GetYear(y);
    // The months added so far are the index of this year's first month: after one year of 12
    // months, the second starts at 12. A shown year outside the company leaves the first month
    // chosen.
    if (y == shownYear) state.from = static_cast<int>(state.months.size());
    for (int k = 0; k < year.monthCount; ++k)
      state.months.push_back(
          {{y, year.MonthAt(k)}, Layout::CashMonthText({year.MonthAt(k), year.CalendarYearAt(k), 0, false})});
  }
  return state;
}

// An index outside the months leaves that end of the request at its default. Percentage and amount
// are both passed on, with byPercent telling which one counts.
Adjust::Request RequestOf(const AdjustFiguresState& state) {
  Adjust::Request request;
  request.copy = state.copy;
  request.lines = state.lines;
  if (state.selectedLine) std::tie(request.lineType, request.position) = *state.selectedLine;
  if (state.from >= 0 && state.from < static_cast<int>(state.months.size())) request.from = state.months[state.from].at;
  if (state.to && *state.to >= 0 && *state.to < static_cast<int>(state.months.size()))
    request.to = state.months[*state.to].at;
  request.byPercent = state.byPercent;
  request.percent = state.percent;
  request.amount = state.amount;
  return request;
}

std::vector<std::string> PreviewLines(const Database::CPERT& forecast, const Adjust::Request& request) {
  const Adjust::Plan plan = Adjust::PlanAdjustment(forecast, request);
  // A refused request ends here, before the workbook is cloned.
  if (plan.status != Adjust::Status::kAdjusted) return {Adjust::RefusalText(plan.status)};
  const Layout::NumberStyle style = Layout::WorkbookNumberStyle(forecast);
  std::vector<std::string> lines;
  for (const Adjust::GroupTotal& total : Adjust::GroupTotals(plan))
    lines.push_back(std::string(Database::LineTypeName(total.lineType)) + ": " + Amount(total.before, style) +
                    " \u2192 " + Amount(total.after, style));
  lines.push_back("Cash low point: " + LowPointText(LowPoint(forecast, request.copy), style) + " \u2192 " +
                  LowPointText(LowPointAfter(forecast, request), style));
  return lines;
}

}  // namespace Dialog
