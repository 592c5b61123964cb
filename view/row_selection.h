#pragma once
// The selection of the statement view, a year tab or a row, as the mouse makes it, and the model
// line it stands for.
#include <optional>

#include "view/layout/statement_row.h"
#include "view/statement_view_state.h"

namespace Database {
class CPERT;
}

namespace View {

// The model line of the selected row; nothing for the year tab, for no selection and on the graph page.
std::optional<Layout::LineRef> SelectedLine(const Database::CPERT& pert, const StatementViewState& state);
// The line type and list position of the selected line, or kNoLine.
int SelectedLineType(const Database::CPERT& pert, const StatementViewState& state);
int SelectedLinePosition(const Database::CPERT& pert, const StatementViewState& state);
// The line the item editor opens on: the selected one, otherwise the bank account line.
Layout::LineRef ItemEditorLine(const Database::CPERT& pert, const StatementViewState& state);

// Drops the selection; the row or the tab that showed it is to be repainted.
void ClearSelection(StatementViewState& state, Damage& damage);

// Left button: a tab shows its page and takes the selection; on a year page a row under the point
// is selected and, when its group has lines to reorder, a drag is armed.
Damage PressLeft(StatementViewState& state, const Database::CPERT& pert, Point point);
// Right button: as the left one, except that the graph tab is not chosen, the tax block is not
// selected and nothing is armed.
Damage PressRight(StatementViewState& state, const Database::CPERT& pert, Point point);

enum class StatementMenu { kNone, kYearTab, kItem };
// The right-click menu for a point: the year commands over a year tab, the Item menu in the body of
// a year page.
StatementMenu MenuAt(const StatementViewState& state, const Database::CPERT& pert, Point point);

enum class DoubleClickAction { kNone, kEditYear, kEditItem };
// What a double click does with the selection its button-down made.
DoubleClickAction DoubleClickActionOf(const StatementViewState& state, const Database::CPERT& pert);

}  // namespace View
