/*
 * Looks up a copy's view, scenario and company by index and puts them into words for the user. The
 * lookups check the indices, so an address that does not fit the workbook gives an empty list or
 * text. Both the header text and the scenario step rely on the entry lists to tell whether there
 * is a choice at all.
 */
#include "view/layout/copy_names.h"

#include <algorithm>

#include "model/pert.h"

namespace Layout {

namespace {

const Database::CTabView* ViewOf(const Database::CPERT& pert, const Database::CopyAddress& copy) {
  if (copy.view < 0 || copy.view >= pert.ViewCount()) return nullptr;
  return pert.views[copy.view].get();
}

// Index -1 is let through, as it addresses the weighted scenario; anything lower, or past the last
// real scenario, gives null.
const Database::CScenario* ScenarioOf(const Database::CPERT& pert, const Database::CopyAddress& copy) {
  const Database::CTabView* view = ViewOf(pert, copy);
  if (!view || copy.scenario < -1 || copy.scenario >= view->ScenarioCount()) return nullptr;
  return &view->GetScenario(copy.scenario);
}

}  // namespace

std::vector<std::string> ScenarioEntries(const Database::CPERT& pert, const Database::CopyAddress& copy) {
  const Database::CTabView* view = ViewOf(pert, copy);
  if (!view || view->ScenarioCount() < 2) return {};
  std::vector<std::string> entries{kWeightedEntry};
  for (int s = 0; s < view->ScenarioCount(); ++s) entries.push_back(view->GetScenario(s).name);
  return entries;
}

std::vector<std::string> CompanyEntries(const Database::CPERT& pert, const Database::CopyAddress& copy) {
  const Database::CScenario* scenario = ScenarioOf(pert, copy);
  if (!scenario || scenario->CompanyCount() < 2) return {};
  std::vector<std::string> entries{kConsolidatedEntry};
  for (int c = 0; c < scenario->CompanyCount(); ++c) entries.push_back(scenario->GetCompany(c).name);
  return entries;
}

std::string CopyText(const Database::CPERT& pert, const Database::CopyAddress& copy) {
  const Database::CScenario* scenario = ScenarioOf(pert, copy);
  if (!scenario || copy.company < -1 || copy.company >= scenario->CompanyCount()) return {};
  std::string text;
  // Asks the same list the user chooses from, so a part appears exactly when its list is offered.
  if (!ScenarioEntries(pert, copy).empty()) {
    text = "Scenario: ";
    text += copy.scenario < 0 ? kWeightedEntry
                              : scenario->name + " (weight " + std::to_string(scenario->weight) + ")";
  }
  if (!CompanyEntries(pert, copy).empty()) {
    // The separator is added only when a scenario part stands before it.
    if (!text.empty()) text += " \u00b7 ";
    text += "Company: ";
    text += copy.company < 0 ? kConsolidatedEntry : scenario->GetCompany(copy.company).name;
  }
  return text;
}

Database::CopyAddress StepScenario(const Database::CPERT& pert, const Database::CopyAddress& copy, int step) {
  const int entries = static_cast<int>(ScenarioEntries(pert, copy).size());
  if (entries == 0) return copy;
  Database::CopyAddress stepped = copy;
  // Shifts the index by one so that "Weighted", scenario -1, becomes entry 0, clamps, and shifts
  // back. With three scenarios there are four entries: from scenario 2 a step of 1 gives 4,
  // clamped to 3, so scenario 2 again.
  stepped.scenario = std::clamp(copy.scenario + 1 + step, 0, entries - 1) - 1;
  return stepped;
}

}  // namespace Layout
