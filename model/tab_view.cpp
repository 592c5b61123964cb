/*
 * Keeps the scenarios of a view: finds, appends and copies them, and converts their lines between
 * tax modes together with the flags that record the mode.
 */
#include "model/tab_view.h"

namespace Database {

CScenario& CTabView::GetScenario(int index) const { return AtIndex(scenarios, index); }

int CTabView::AddScenario(const std::string& scenarioName, std::int32_t scenarioWeight,
                          std::optional<CopyOf> source) {
  CScenario* scenario = AppendCopy(scenarios, source, true);
  // A failed copy returns 1 before any name or weight is set.
  if (!scenario) return 1;
  scenario->name = NonEmptyName(scenarioName);
  scenario->weight = scenarioWeight;
  return 0;
}

int CTabView::CopyFrom(const CTabView& source) {
  return CopyEachInto(scenarios, source.scenarios, [](CScenario& into, const CScenario& from) {
    return into.CopyFrom(from, kCopyExpected, true, true);
  });
}

void CTabView::HideWeightedIfSingle() {
  if (ScenarioCount() == 1) scenarios.front()->SetHidden(true);
}

void CTabView::SetTaxExclusive(bool exclusive) {
  // Keeps lines already in the wanted mode from being converted a second time.
  if ((taxExclusive != 0) == exclusive) return;
  for (auto& scenario : scenarios)
    for (auto& company : scenario->companies)
      for (auto& year : company->years) {
        // Only the types from kIncome to kCapitalPayment are converted; the other lists are left
        // alone.
        for (int t = kIncome; t <= kCapitalPayment; ++t)
          for (auto& line : year->lines[t]) line->ConvertTaxMode(exclusive, *company, *year);
        // This flag is stored with the year, whereas the view's own is not, so it must change
        // along with the figures.
        year->displaySettings.taxExclusiveRecord = exclusive;
      }
  taxExclusive = exclusive ? 1 : 0;
}

}  // namespace Database
