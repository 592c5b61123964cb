#include "dialogs/adjust_figures_state.h"

#include "model/company.h"
#include "model/errors.h"
#include "model/line_types.h"
#include "model/workbook_file.h"
#include "view/layout/number_format.h"
#include "view/layout/statement_cash.h"

namespace Dialog {

namespace {

std::string Amount(Database::Money amount, Layout::NumberStyle style) {
  std::string text = Layout::FormatAmount(amount, style);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The workbook with the adjustment made, recalculated; the one the user works on is left alone.
std::optional<Database::CPERT> Recalculated(const Database::CPERT& pert, const Adjust::Request* adjusted) {
  Database::CPERT copy;
  Database::DocumentSettings settings;
  if (Database::ReadWorkbook(Database::WriteWorkbook(settings, pert), settings, copy).status !=
      Database::ReadStatus::Ok)
    return std::nullopt;
  if (adjusted) Adjust::AdjustFigures(copy, *adjusted);
  copy.Recalculate();
  return copy;
}

std::optional<Database::CashPoint> LowPoint(const Database::CPERT& pert, const Adjust::Request* adjusted) {
  const std::optional<Database::CPERT> copy = Recalculated(pert, adjusted);
  if (!copy) return std::nullopt;
  try {
    return Layout::SummariseStatements(*copy).forecast.lowPoint;
  } catch (const Database::ModelError&) {
    return std::nullopt;
  }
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
  if (selectedLine && Database::IsOrdinaryLineType(selectedLine->first)) {
    state.selectedLine = selectedLine;
    state.lines = Adjust::Lines::kSelectedLine;
  }
  const Database::CCompany* company = nullptr;
  try {
    company = &pert.GetView(copy.view).GetScenario(copy.scenario).GetCompany(copy.company);
  } catch (const Database::ModelError&) {
    return state;
  }
  for (int y = 0; y < company->YearCount(); ++y) {
    const Database::CYear& year = company->GetYear(y);
    if (y == shownYear) state.from = static_cast<int>(state.months.size());
    for (int k = 0; k < year.monthCount; ++k)
      state.months.push_back(
          {{y, year.MonthAt(k)}, Layout::CashMonthText({year.MonthAt(k), year.CalendarYearAt(k), 0, false})});
  }
  return state;
}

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

std::vector<std::string> PreviewLines(const Database::CPERT& pert, const Adjust::Request& request) {
  const Adjust::Plan plan = Adjust::PlanAdjustment(pert, request);
  if (plan.status != Adjust::Status::kAdjusted) return {Adjust::RefusalText(plan.status)};
  const Layout::NumberStyle style = Layout::WorkbookNumberStyle(pert);
  std::vector<std::string> lines;
  for (const Adjust::GroupTotal& total : Adjust::GroupTotals(plan))
    lines.push_back(std::string(Database::LineTypeName(total.lineType)) + ": " + Amount(total.before, style) +
                    " \u2192 " + Amount(total.after, style));
  lines.push_back("Cash low point: " + LowPointText(LowPoint(pert, nullptr), style) + " \u2192 " +
                  LowPointText(LowPoint(pert, &request), style));
  return lines;
}

}  // namespace Dialog
