#pragma once
// How the copies of a workbook are named to the user: the entries of the "Scenario" and "Company"
// lists, the header line's words for the copy shown, and the step from one scenario to the next.
#include <string>
#include <vector>

#include "model/shown_copy.h"

namespace Database {
class CPERT;
}

namespace Layout {

inline constexpr const char* kWeightedEntry = "Weighted";
inline constexpr const char* kConsolidatedEntry = "Consolidated";

// "Weighted", then the real scenarios of the copy's view by name: entry i is scenario index i - 1.
// Empty when the view holds one real scenario or none, and then no list is offered.
std::vector<std::string> ScenarioEntries(const Database::CPERT& pert, const Database::CopyAddress& copy);
// "Consolidated", then the real companies of the copy's scenario by name; empty for one company or none.
std::vector<std::string> CompanyEntries(const Database::CPERT& pert, const Database::CopyAddress& copy);

// "Scenario: Worst case (weight 1) · Company: Cafe 2": the parts for which the workbook offers a
// choice, so empty for a workbook of one scenario and one company.
std::string CopyText(const Database::CPERT& pert, const Database::CopyAddress& copy);

// The copy `step` entries on in the "Scenario" list, kept within its ends; the copy itself when there
// is no list.
Database::CopyAddress StepScenario(const Database::CPERT& pert, const Database::CopyAddress& copy, int step);

}  // namespace Layout
