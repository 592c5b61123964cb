#pragma once
// When the commands that act on the statement's selection are enabled.
#include "view/statement_view_state.h"

namespace Database {
class CPERT;
}

namespace View {

// Add Item, Edit Item: a year page is shown.
bool CanAddItem(const Database::CPERT& pert, const StatementViewState& state);
// Delete Item, Hide Item: the selected line is an ordinary line, an investment or a loan; the tax and
// bank lines can be neither deleted nor hidden.
bool CanDeleteItem(const Database::CPERT& pert, const StatementViewState& state);
// Unhide Item: the year shown has a hidden line of types 0 to 10.
bool CanUnhideItem(const Database::CPERT& pert, const StatementViewState& state);
// Merge Item: as Delete, and the year has another line of the selected line's type to merge into.
bool CanMergeItem(const Database::CPERT& pert, const StatementViewState& state);

}  // namespace View
