#pragma once
// The names of the real scenarios and companies: the name a new one is offered, and the check that
// keeps every name apart from the others, so that a name always picks out one copy.
#include <string>
#include <vector>

#include "model/pert.h"

namespace Database {

// The word the lists show for the weighted scenario ("Weighted") or the consolidated company
// ("Consolidated"); nothing for a view.
const char* CombinedCopyWord(ObjectKind kind);
// True when the name is that word, blanks around it and letter case aside.
bool IsCombinedCopyWord(ObjectKind kind, const std::string& name);

// The names of view 0's real scenarios, or of the real companies of its weighted scenario, in order.
std::vector<std::string> RealCopyNames(const CPERT& pert, ObjectKind kind);

// True when the name, blanks around it and letter case aside, is the combined copy's word or the name
// of a real scenario or company other than the one at index `except` (-1: any).
bool NameTaken(const CPERT& pert, ObjectKind kind, const std::string& name, int except = -1);

// "Scenario N" or "Company N", N the count of real ones plus one, or the next N that is not taken.
std::string NewCopyName(const CPERT& pert, ObjectKind kind);

}  // namespace Database
