#pragma once
// What the Scenarios and Companies dialogs hold: the real scenarios with their weights, or the real
// companies with their consolidation factors, the one selected, and the texts the list shows; and
// the checks and changes behind their buttons, each a change of every copy of the workbook.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/money.h"
#include "model/pert.h"

namespace Dialog {

// A weight is a whole number; the bound keeps the sum of many within the engine's 32-bit sum.
inline constexpr int kMaxWeight = 1000000;
// The consolidation factor as a percentage: 0.00 % to 1000.00 %, 100 % a factor of 1.0.
inline constexpr double kMaxFactorPercent = 1000.0;

struct CopyListEntry {
  std::string name;
  std::int32_t weight = 0;  // scenarios
  double factor = 1.0;      // companies
};

struct CopyListState {
  Database::ObjectKind kind = Database::ObjectKind::Scenario;
  std::vector<CopyListEntry> entries;  // the real ones, in order
  int selected = 0;
};

// What Add and Rename hand over: the name, the weight or factor, and for a company whether it starts
// with its source's figures or with its structure alone ("Empty").
struct CopyFields {
  std::string name;
  std::int32_t weight = 1;
  Database::Rate factorPercent = 10000;  // hundredths of a percent
  // False while the factor is as it was shown: a factor such as 1/3 from a file is not rounded to the
  // percentage shown unless the user types one.
  bool factorTyped = true;
  bool withFigures = true;
};

// The real scenarios or companies of the workbook, with the one at `selected` (held within the list).
CopyListState CopyListStateOf(const Database::CPERT& pert, Database::ObjectKind kind, int selected);

// "Scenarios" or "Companies"; "scenario" or "company" as a sentence names one.
const char* CopyListTitle(Database::ObjectKind kind);
const char* CopyWord(Database::ObjectKind kind);

// An entry as the list shows it: "Likely: weight 2 of 4 = 50 %", "Cafe 2: 100.00 %".
std::string EntryText(const CopyListState& state, int index);
// Beside the list of scenarios whose weights add up to 0, what the weighted scenario then holds; empty
// otherwise.
std::string WeightsNote(const CopyListState& state);

// A factor as a percentage with two decimals, "50.00"; and hundredths of a percent as the factor.
std::string FactorPercentText(double factor);
double FactorOfPercent(Database::Rate hundredths);

// The last real scenario or company stays; Move Up and Move Down stop at the ends.
bool CanRemove(const CopyListState& state);
bool CanMoveUp(const CopyListState& state);
bool CanMoveDown(const CopyListState& state);

// The fields the Add dialog starts with: "Scenario N" or "Company N", weight 1 or 100 %, with figures.
CopyFields NewCopyFields(const Database::CPERT& pert, Database::ObjectKind kind);
// The message refusing a name another one has (blanks around it and letter case aside), or one of
// digits alone, which would read as a number; or none.
// `except` is the index of the one being renamed, -1 for a new one.
std::optional<std::string> NameProblem(const Database::CPERT& pert, Database::ObjectKind kind,
                                       const std::string& name, int except);

// The changes. Each acts on every copy; 0 on success, 1 when the model refused and nothing changed.
// Add appends a copy of the selected one; once there is more than one real one, the weighted
// scenario or consolidated company is shown.
int AddCopy(Database::CPERT& pert, const CopyListState& state, const CopyFields& fields);
int RenameCopy(Database::CPERT& pert, const CopyListState& state, const std::string& name);
int SetCopyValue(Database::CPERT& pert, const CopyListState& state, const CopyFields& fields);
int RemoveCopy(Database::CPERT& pert, const CopyListState& state);
// Moves the selected one a place up (-1) or down (+1).
int MoveCopy(Database::CPERT& pert, const CopyListState& state, int step);

}  // namespace Dialog
