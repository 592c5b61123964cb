/*
 * Works out from the workbook and the view state which item commands are enabled, changing
 * neither. The merge rule builds on the delete rule.
 */
#include "view/item_command_rules.h"

#include "model/base_item.h"
#include "model/line_types.h"
#include "model/year.h"
#include "view/row_selection.h"
#include "view/shown_page.h"

namespace View {

bool CanAddItem(const Database::CPERT& pert, const StatementViewState& state) {
  return ShownYear(pert, state.copy, state.yearIndex) != nullptr;
}

bool CanDeleteItem(const Database::CPERT& pert, const StatementViewState& state) {
  const int lineType = SelectedLineType(pert, state);
  return Database::IsOrdinaryLineType(lineType) || lineType == Database::kInvestment || lineType == Database::kLoan;
}

bool CanUnhideItem(const Database::CPERT& pert, const StatementViewState& state) {
  const Database::CYear* year = ShownYear(pert, state.copy, state.yearIndex);
  if (!year) return false;
  // Relies on the line types being consecutive numbers. A type with three lines of which two are
  // visible is enough.
  for (int lineType = Database::kIncome; lineType <= Database::kLoan; ++lineType)
    if (year->VisibleLineCount(lineType) < year->LineCount(lineType)) return true;
  return false;
}

// LineCount includes hidden lines, so a hidden line of the same type also counts as a partner.
bool CanMergeItem(const Database::CPERT& pert, const StatementViewState& state) {
  return CanDeleteItem(pert, state) &&
         ShownYear(pert, state.copy, state.yearIndex)->LineCount(SelectedLineType(pert, state)) > 1;
}

}  // namespace View
