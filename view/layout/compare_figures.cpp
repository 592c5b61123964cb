/*
 * Gathers the cash figures of several copies of a workbook, either the scenarios or the companies,
 * so that they can be set side by side. CompareCopies lists the copies along the axis, reads each
 * by building its statement year by year, and then adds the months the figures belong to. An index
 * of -1 for the scenario or company stands for the computed copy throughout. The functions that
 * decide whether and along which axis to compare look at the first view only, while CompareCopies
 * uses the view of the held address.
 */
#include "view/layout/compare_figures.h"

#include "model/errors.h"
#include "model/pert.h"
#include "view/layout/statement_builder.h"
#include "view/layout/statement_cash.h"

namespace Layout {

namespace {

// The real copies along the axis, and whether the computed one joins them.
int RealCount(const Database::CTabView& view, const Database::CopyAddress& held, CompareAxis axis) {
  // Companies are counted within the held scenario, so that count can differ from one scenario to
  // the next.
  if (axis == CompareAxis::kScenarios) return view.ScenarioCount();
  return view.GetScenario(held.scenario).CompanyCount();
}

const Database::CTabView& ViewOf(const Database::CPERT& pert, int view) {
  // Checked here because the index would otherwise read outside the vector.
  if (view < 0 || view >= static_cast<int>(pert.views.size())) Database::ThrowNotFound();
  return *pert.views[view];
}

// The copies in the order they are listed: the real ones, then the computed one when there are
// several real ones to combine.
std::vector<Database::CopyAddress> ListedCopies(const Database::CTabView& view, const Database::CopyAddress& held,
                                                CompareAxis axis) {
  // The loop makes one pass more than there are real copies, and that last pass stands for the
  // computed one. Three real copies give 0, 1, 2, -1; a single one gives just 0; none gives an
  // empty list.
  std::vector<Database::CopyAddress> copies;
  const int count = RealCount(view, held, axis);
  for (int i = 0; i <= count; ++i) {
    const int index = i < count ? i : -1;
    if (index < 0 && count < 2) break;
    // Starts from the held address, so only the index along the axis varies and the view and the
    // other index stay fixed.
    Database::CopyAddress copy = held;
    (axis == CompareAxis::kScenarios ? copy.scenario : copy.company) = index;
    copies.push_back(copy);
  }
  return copies;
}

// Computed copies take a fixed name, so the workbook is asked for a name only along a real index.
std::string NameOf(const Database::CTabView& view, const Database::CopyAddress& copy, CompareAxis axis) {
  if (axis == CompareAxis::kScenarios)
    return copy.scenario < 0 ? std::string(kWeightedName) : view.GetScenario(copy.scenario).GetName();
  return copy.company < 0 ? std::string(kConsolidatedName)
                          : view.GetScenario(copy.scenario).GetCompany(copy.company).GetName();
}

// Builds a full statement for each year of the copy. The months of all years are joined into one
// run in year order, while the yearly figures are kept apart for the summary.
ComparedCopy ReadCopy(const Database::CPERT& pert, const Database::CTabView& view, const Database::CopyAddress& copy,
                      CompareAxis axis) {
  ComparedCopy compared;
  compared.name = NameOf(view, copy, axis);
  compared.copy = copy;
  compared.computed = axis == CompareAxis::kScenarios ? copy.scenario < 0 : copy.company < 0;
  const Database::CCompany& company = view.GetScenario(copy.scenario).GetCompany(copy.company);
  std::vector<Database::YearCashFigures> years;
  for (int y = 0; y < company.YearCount(); ++y) {
    years.push_back(CashFiguresOf(BuildStatement(pert, copy, y)));
    compared.months.insert(compared.months.end(), years.back().months.begin(), years.back().months.end());
  }
  compared.cash = Database::SummariseCash(years);
  return compared;
}

}  // namespace

// For companies, the first scenario alone decides.
bool HasCopiesToCompare(const Database::CPERT& pert, CompareAxis axis) {
  if (pert.views.empty()) return false;
  const Database::CTabView& view = *pert.views[0];
  if (axis == CompareAxis::kScenarios) return view.ScenarioCount() > 1;
  return view.ScenarioCount() > 0 && view.GetScenario(0).CompanyCount() > 1;
}

bool HasComparePage(const Database::CPERT& pert) {
  return HasCopiesToCompare(pert, CompareAxis::kScenarios) || HasCopiesToCompare(pert, CompareAxis::kCompanies);
}

// The other axis is returned without a test, so the answer is only meaningful when HasComparePage
// is true.
CompareAxis AxisToCompare(const Database::CPERT& pert, CompareAxis wanted) {
  if (HasCopiesToCompare(pert, wanted)) return wanted;
  return wanted == CompareAxis::kScenarios ? CompareAxis::kCompanies : CompareAxis::kScenarios;
}

std::vector<std::string> ComparedNames(const Database::CPERT& pert, CompareAxis axis) {
  std::vector<std::string> names;
  if (pert.views.empty()) return names;
  const Database::CTabView& view = *pert.views[0];
  // No copy is held here, so company names are those of the first scenario.
  const Database::CopyAddress first{0, 0, 0};
  if (view.ScenarioCount() < 1 || view.GetScenario(0).CompanyCount() < 1) return names;
  for (const Database::CopyAddress& copy : ListedCopies(view, first, axis)) names.push_back(NameOf(view, copy, axis));
  return names;
}

CompareFigures CompareCopies(const Database::CPERT& pert, const Database::CopyAddress& held, CompareAxis axis,
                             int base) {
  const Database::CTabView& view = ViewOf(pert, held.view);
  CompareFigures figures;
  figures.axis = axis;
  figures.style = WorkbookNumberStyle(pert);
  // Names the part that stays fixed, hence the opposite axis: comparing scenarios gives the
  // company's name, comparing companies the scenario's.
  figures.heldName = axis == CompareAxis::kScenarios ? NameOf(view, held, CompareAxis::kCompanies)
                                                     : NameOf(view, held, CompareAxis::kScenarios);
  for (const Database::CopyAddress& copy : ListedCopies(view, held, axis))
    figures.copies.push_back(ReadCopy(pert, view, copy, axis));
  // The code below takes the first copy, so an empty list must stop here.
  if (figures.copies.empty()) Database::ThrowNotFound();
  // A base outside the list falls back to the first copy: with four copies, 0 to 3 are kept and 4
  // or -1 becomes 0.
  figures.base = base >= 0 && base < static_cast<int>(figures.copies.size()) ? base : 0;
  // Every copy has the same years; the first one's say where the months lie.
  const Database::CashSummary& cash = figures.copies.front().cash;
  const Database::CCompany& company =
      view.GetScenario(figures.copies.front().copy.scenario).GetCompany(figures.copies.front().copy.company);
  // Runs through years and then months, the order in which ReadCopy joined them, so one index
  // serves both lists. With twelve months a year, entry 14 is the third month of the second year.
  for (int y = 0; y < static_cast<int>(cash.years.size()); ++y) {
    const Database::CYear& year = company.GetYear(y);
    for (int k = 0; k < year.monthCount; ++k)
      figures.months.push_back({y, year.yearNumber, year.MonthAt(k), year.CalendarYearAt(k)});
  }
  return figures;
}

}  // namespace Layout
