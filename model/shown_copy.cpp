/*
 * Finds the company a copy names, checking each position before the next level is opened with it.
 */
#include "model/shown_copy.h"

#include "model/pert.h"

namespace Database {

const CCompany* ShownCompany(const CPERT& pert, const CopyAddress& copy) {
  if (copy.view < 0 || copy.view >= static_cast<int>(pert.views.size())) return nullptr;
  const CTabView& view = *pert.views[copy.view];
  // With two real scenarios, -1, 0 and 1 pass.
  if (copy.scenario < -1 || copy.scenario >= view.ScenarioCount()) return nullptr;
  const CScenario& scenario = view.GetScenario(copy.scenario);
  if (copy.company < -1 || copy.company >= scenario.CompanyCount()) return nullptr;
  return &scenario.GetCompany(copy.company);
}

}  // namespace Database
