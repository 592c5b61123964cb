#include "model/tab_view.h"

#include "model/errors.h"

namespace Database {

CScenario& CTabView::GetScenario(int index) const {
  if (index < -1 || index >= ScenarioCount()) ThrowNotFound();
  return *scenarios[index + 1];
}

int CTabView::AddScenario(const std::string& scenarioName, std::int32_t scenarioWeight, int sourcePosition) {
  scenarios.push_back(std::make_unique<CScenario>());
  CScenario& scenario = *scenarios.back();
  const int newPosition = static_cast<int>(scenarios.size()) - 1;
  if (sourcePosition >= 0 && sourcePosition < newPosition) {
    const int copyMode = sourcePosition >= 1 ? 1 : 0;
    if (scenario.CopyFrom(*scenarios[sourcePosition], copyMode, true, true) != 0) {
      scenarios.pop_back();
      return 1;
    }
  }
  scenario.name = NonEmptyName(scenarioName);
  scenario.weight = scenarioWeight;
  return 0;
}

int CTabView::CopyFrom(const CTabView& source) {
  for (int p = 0; p < static_cast<int>(source.scenarios.size()); ++p) {
    if (p >= static_cast<int>(scenarios.size())) scenarios.push_back(std::make_unique<CScenario>());
    if (scenarios[p]->CopyFrom(*source.scenarios[p], 1, true, true) != 0) return 1;
  }
  return 0;
}

void CTabView::HideWeightedIfSingle() {
  if (ScenarioCount() == 1) scenarios.front()->SetHidden(true);
}

void CTabView::SetTaxExclusive(bool exclusive) {
  if ((taxExclusive != 0) == exclusive) return;
  for (auto& scenario : scenarios)
    for (auto& company : scenario->companies)
      for (auto& year : company->years) {
        for (int t = kIncome; t <= kCapitalPayment; ++t)
          for (auto& line : year->lines[t]) line->ConvertTaxMode(exclusive, *company, *year);
        year->displaySettings.taxExclusiveRecord = exclusive;
      }
  taxExclusive = exclusive ? 1 : 0;
}

}  // namespace Database
