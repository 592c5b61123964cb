/*
 * Fixes which copy of the workbook is shown and finds its company, checking the position at each
 * level before using it, so that a workbook too small for it gives null.
 */
#include "model/shown_copy.h"

#include "model/pert.h"

namespace Database {

CopyAddress ShownCopy(const CPERT&) { return CopyAddress{0, 0, 0}; }

const CCompany* ShownCompany(const CPERT& pert) {
  const CopyAddress shown = ShownCopy(pert);
  if (shown.view < 0 || shown.view >= static_cast<int>(pert.views.size())) return nullptr;
  const CTabView& view = *pert.views[shown.view];
  // ScenarioCount leaves out the weighted scenario, so index 0 needs at least two stored
  // scenarios.
  if (shown.scenario >= view.ScenarioCount()) return nullptr;
  const CScenario& scenario = view.GetScenario(shown.scenario);
  return shown.company >= scenario.CompanyCount() ? nullptr : &scenario.GetCompany(shown.company);
}

}  // namespace Database
