/*
 * Decides which names a new or renamed scenario or company may take. Names are compared in folded
 * form, against the real copies' names and against the word reserved for the combined copy of that
 * kind. NewCopyName builds on the same check, so a proposed name is one NameTaken accepts.
 */
#include "model/copy_names.h"

#include <algorithm>
#include <cctype>

namespace Database {

namespace {

// The name as two names are compared: blanks around it dropped, letters in lower case.
std::string Folded(const std::string& name) {
  const auto first = name.find_first_not_of(" \t");
  // A name of blanks alone folds to the empty string; otherwise " Weighted " becomes "weighted".
  if (first == std::string::npos) return {};
  std::string folded = name.substr(first, name.find_last_not_of(" \t") - first + 1);
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return folded;
}

}  // namespace

const char* CombinedCopyWord(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Scenario:
      return "Weighted";
    case ObjectKind::Company:
      return "Consolidated";
    case ObjectKind::View:
      break;
  }
  return "";
}

bool IsCombinedCopyWord(ObjectKind kind, const std::string& name) {
  // For a view the word is empty, so exactly the blank names match it.
  return Folded(name) == Folded(CombinedCopyWord(kind));
}

std::vector<std::string> RealCopyNames(const CPERT& pert, ObjectKind kind) {
  std::vector<std::string> names;
  if (pert.views.empty()) return names;
  const CTabView& view = pert.GetView(0);
  if (kind == ObjectKind::Scenario) {
    for (int j = 0; j < view.ScenarioCount(); ++j) names.push_back(view.GetScenario(j).name);
  } else if (kind == ObjectKind::Company && !view.scenarios.empty()) {
    // Company names are read from the scenario at position -1, which the loop over scenario names
    // above does not visit.
    const CScenario& weighted = view.GetScenario(-1);
    for (int k = 0; k < weighted.CompanyCount(); ++k) names.push_back(weighted.GetCompany(k).name);
  }
  return names;
}

bool NameTaken(const CPERT& pert, ObjectKind kind, const std::string& name, int except) {
  if (IsCombinedCopyWord(kind, name)) return true;
  const std::string wanted = Folded(name);
  const std::vector<std::string> names = RealCopyNames(pert, kind);
  // The position in except is passed over, so a copy being renamed does not clash with its own
  // present name.
  for (int i = 0; i < static_cast<int>(names.size()); ++i)
    if (i != except && Folded(names[i]) == wanted) return true;
  return false;
}

std::string NewCopyName(const CPERT& pert, ObjectKind kind) {
  const std::string stem = kind == ObjectKind::Scenario ? "Scenario " : "Company ";
  // Starts one past the count and climbs past taken names: with three scenarios, one called
  // "scenario 4", the result is "Scenario 5".
  int number = static_cast<int>(RealCopyNames(pert, kind).size()) + 1;
  while (NameTaken(pert, kind, stem + std::to_string(number))) ++number;
  return stem + std::to_string(number);
}

}  // namespace Database
