/*
 * Reads the scenarios or companies of a workbook into a plain list, words that list for the screen
 * and carries out changes to it, with no use of the user interface. CopyListStateOf makes the
 * snapshot; the texts and the Can checks work on the snapshot alone. The change functions take the
 * index from the snapshot and write to the workbook, so the two must still agree when they are
 * called, and the snapshot has to be read again afterwards. They return 0 or 1, and RemoveCopy
 * turns the model's exception into that code.
 */
#include "dialogs/copy_list_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "model/copy_names.h"
#include "model/errors.h"
#include "model/object_address.h"

namespace Dialog {

namespace {

using Database::ObjectKind;

// The sum starts as a 64-bit zero, which makes the whole addition 64-bit. An empty list gives 0.
std::int64_t WeightSum(const CopyListState& state) {
  return std::accumulate(state.entries.begin(), state.entries.end(), std::int64_t{0},
                         [](std::int64_t sum, const CopyListEntry& entry) { return sum + entry.weight; });
}

// Hundredths of a percent with two decimals, or fewer where they are zeros: "50", "33.33", "12.5".
std::string ShortPercent(std::int64_t hundredths) {
  std::string text = std::to_string(hundredths / 100);
  const int decimals = static_cast<int>(hundredths % 100);
  if (decimals == 0) return text;
  char tail[4];
  // The leading zero matters: 1205 hundredths must read 12.05, not 12.5.
  std::snprintf(tail, sizeof tail, "%02d", decimals);
  std::string fraction = tail;
  // One zero at most can go, because decimals of 0 have returned above: 1250 gives "12" and "50",
  // which becomes "12.5".
  if (fraction.back() == '0') fraction.pop_back();
  return text + "." + fraction;
}

}  // namespace

// The list is read from view 0 alone, and companies from its scenario at index -1. The field that
// the kind does not use gets a filler, a factor of 1.0 or a weight of 0. A workbook without views,
// or for companies without scenarios, gives an empty list.
CopyListState CopyListStateOf(const Database::CPERT& pert, ObjectKind kind, int selected) {
  CopyListState state;
  state.kind = kind;
  if (!pert.views.empty()) {
    const Database::CTabView& view = pert.GetView(0);
    if (kind == ObjectKind::Scenario) {
      for (int j = 0; j < view.ScenarioCount(); ++j)
        state.entries.push_back({view.GetScenario(j).name, view.GetScenario(j).weight, 1.0});
    } else if (!view.scenarios.empty()) {
      const Database::CScenario& weighted = view.GetScenario(-1);
      for (int k = 0; k < weighted.CompanyCount(); ++k)
        state.entries.push_back({weighted.GetCompany(k).name, 0, weighted.GetCompany(k).consolidationFactor});
    }
  }
  // With three entries a selection of 5 becomes 2. An empty list gives 0, which is no valid index,
  // so callers must test for entries before using it. The size is cast before 1 is taken off, as
  // an unsigned 0 would wrap round.
  state.selected = std::clamp(selected, 0, std::max(0, static_cast<int>(state.entries.size()) - 1));
  return state;
}

const char* CopyListTitle(ObjectKind kind) { return kind == ObjectKind::Scenario ? "Scenarios" : "Companies"; }

const char* CopyWord(ObjectKind kind) { return kind == ObjectKind::Scenario ? "scenario" : "company"; }

// Shares are computed in whole numbers: weight 1 of 3 gives (20000 + 3) / 6 = 3333, shown as
// 33.33, and weight 2 of 3 gives 40003 / 6 = 6667, shown as 66.67. Rounded one by one, the shares
// need not add up to exactly 100. An index outside the list throws std::out_of_range.
std::string EntryText(const CopyListState& state, int index) {
  const CopyListEntry& entry = state.entries.at(index);
  if (state.kind == ObjectKind::Company) return entry.name + ": " + FactorPercentText(entry.factor) + " %";
  const std::int64_t sum = WeightSum(state);
  std::string text = entry.name + ": weight " + std::to_string(entry.weight) + " of " + std::to_string(sum);
  // With all weights 0 there is no share to show, and the division below would be by zero.
  if (sum == 0) return text;
  // The share to the hundredth of a percent, halves up.
  const std::int64_t hundredths = (std::int64_t{entry.weight} * 20000 + sum) / (2 * sum);
  return text + " = " + ShortPercent(hundredths) + " %";
}

// The empty string tells the dialog to hide its note.
std::string WeightsNote(const CopyListState& state) {
  if (state.kind != ObjectKind::Scenario || state.entries.empty() || WeightSum(state) != 0) return {};
  return "The weights add up to 0, so every figure of the weighted scenario is zero.";
}

std::string FactorPercentText(double factor) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", factor * 100.0);
  return text;
}

// 10000 hundredths are a factor of 1.0, and 3333 are 0.3333. A factor of 1/3 therefore does not
// survive the way to a percentage and back, which is why SetCopyValue leaves an untyped factor
// alone.
double FactorOfPercent(Database::Rate hundredths) { return static_cast<double>(hundredths) / 10000.0; }

bool CanRemove(const CopyListState& state) { return state.entries.size() > 1; }

bool CanMoveUp(const CopyListState& state) { return state.selected > 0; }

// An empty list, with its selection of 0, fails this test too, since 1 is not less than 0.
bool CanMoveDown(const CopyListState& state) { return state.selected + 1 < static_cast<int>(state.entries.size()); }

CopyFields NewCopyFields(const Database::CPERT& pert, ObjectKind kind) {
  CopyFields fields;
  fields.name = Database::NewCopyName(pert, kind);
  return fields;
}

std::optional<std::string> NameProblem(const Database::CPERT& pert, ObjectKind kind, const std::string& name,
                                       int except) {
  // A scenario or company is chosen by its number too (vantrell-report --scenario 2), so a name of
  // digits alone would stand for another one.
  const auto first = name.find_first_not_of(' ');
  const auto last = name.find_last_not_of(' ');
  // Blanks at the ends are ignored, so " 12 " is refused, while "2a" and "2 3" pass. A name of
  // blanks alone has no first character to start from, and substr would throw, so it skips this
  // test and goes on to the next.
  if (first != std::string::npos && name.substr(first, last - first + 1).find_first_not_of("0123456789") == std::string::npos)
    return std::string("A ") + CopyWord(kind) + " named with digits alone could be taken for its number. "
                                                 "Choose another name.";
  if (!Database::NameTaken(pert, kind, Database::NonEmptyName(name), except)) return std::nullopt;
  return std::string("A ") + CopyWord(kind) + " named \"" + name + "\" already exists. Choose another name.";
}

// The hidden flag at index -1 is cleared only after the model has accepted the copy, so a refused
// Add does not change what is shown.
int AddCopy(Database::CPERT& pert, const CopyListState& state, const CopyFields& fields) {
  const Database::CopyOf source{state.selected, fields.withFigures};
  if (state.kind == ObjectKind::Scenario) {
    if (pert.AddScenario(fields.name, fields.weight, source) != 0) return 1;
    pert.SetHidden(ObjectKind::Scenario, -1, false);
  } else {
    if (pert.AddCompany(fields.name, FactorOfPercent(fields.factorPercent), source) != 0) return 1;
    pert.SetHidden(ObjectKind::Company, -1, false);
  }
  return 0;
}

int RenameCopy(Database::CPERT& pert, const CopyListState& state, const std::string& name) {
  return pert.Rename(state.kind, state.selected, name);
}

int SetCopyValue(Database::CPERT& pert, const CopyListState& state, const CopyFields& fields) {
  // An untouched factor counts as success without a write: 1/3 is shown as 33.33, and storing that
  // would turn it into 0.3333.
  if (state.kind == ObjectKind::Company && !fields.factorTyped) return 0;
  return state.kind == ObjectKind::Scenario ? pert.SetWeight(state.selected, fields.weight)
                                            : pert.SetFactor(state.selected, FactorOfPercent(fields.factorPercent));
}

int RemoveCopy(Database::CPERT& pert, const CopyListState& state) {
  // The check is repeated here so that the last entry stays, whoever calls.
  if (!CanRemove(state)) return 1;
  Database::CObjectAddress address;
  (state.kind == ObjectKind::Scenario ? address.scenario : address.company) = state.selected;
  // The view is not given: the scenario or company goes from every view.
  try {
    pert.RemoveObject(address);
  } catch (const Database::ModelError&) {
    return 1;
  }
  return 0;
}

// The end checks look one place ahead, so the step is to be -1 or +1. With three entries, index 2
// and step +1 is refused before the model is called.
int MoveCopy(Database::CPERT& pert, const CopyListState& state, int step) {
  if ((step < 0 && !CanMoveUp(state)) || (step > 0 && !CanMoveDown(state))) return 1;
  return pert.MoveObject(state.kind, state.selected, state.selected + step);
}

}  // namespace Dialog
