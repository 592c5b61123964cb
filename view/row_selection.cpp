/*
 * Turns mouse presses into the statement view's selection, a tab or a row, and maps a selected row
 * to the model line behind it. A press drops the old selection, hit-tests the tabs and then the
 * rows of the current layout, and returns the areas to repaint as Damage. The line queries give
 * nothing unless a year is shown and a row is selected. The menu and double-click queries only
 * read the state, so a double click acts on what an earlier press selected.
 */
#include "view/row_selection.h"

#include "model/line_types.h"
#include "model/pert.h"
#include "view/layout/row_groups.h"
#include "view/layout/statement_placement.h"
#include "view/row_drag.h"
#include "view/shown_page.h"

namespace View {

namespace {

// A row spanning 10 to 20 is repainted from 9 to 21, so its edges are covered too.
Layout::Rect Grown(const Layout::Rect& rect) {
  return {rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1};
}

// The tab under the point, or -1.
int TabAt(const StatementViewState& state, Point point) {
  const auto& tabs = state.layout.frame.tabs;
  for (int tab = 0; tab < static_cast<int>(tabs.size()); ++tab)
    if (tabs[tab].Contains(point.x, point.y)) return tab;
  return -1;
}

// The lower bound turns away the -1 of TabAt. With three years, tabs 0 to 2 pass and tab 3, the
// graph page, does not.
bool IsYearTab(const Database::CPERT& pert, const StatementViewState& state, int tab) {
  return tab >= 0 && tab < YearCount(pert, state.copy);
}

// The selection is set first because SelectedRowRect reads it.
void SelectRow(StatementViewState& state, const Layout::RowAddress& row, Damage& damage) {
  state.SelectRow(row.group, row.index);
  damage.Add(Grown(state.SelectedRowRect()));
}

}  // namespace

std::optional<Layout::LineRef> SelectedLine(const Database::CPERT& pert, const StatementViewState& state) {
  const Database::CYear* year = ShownYear(pert, state.copy, state.yearIndex);
  if (!state.RowSelected() || !year) return std::nullopt;
  return Layout::LineOfRow(*year, HasTaxType(pert, state.copy), state.selectedGroup, state.selectedRow);
}

int SelectedLineType(const Database::CPERT& pert, const StatementViewState& state) {
  const auto line = SelectedLine(pert, state);
  return line ? line->lineType : kNoLine;
}

int SelectedLinePosition(const Database::CPERT& pert, const StatementViewState& state) {
  const auto line = SelectedLine(pert, state);
  return line ? line->position : kNoLine;
}

Layout::LineRef ItemEditorLine(const Database::CPERT& pert, const StatementViewState& state) {
  return SelectedLine(pert, state).value_or(Layout::LineRef{Database::kBankAccount, 0});
}

void ClearSelection(StatementViewState& state, Damage& damage) {
  if (state.RowSelected()) damage.Add(Grown(state.SelectedRowRect()));
  const auto& tabs = state.layout.frame.tabs;
  // The index is checked because yearIndex may lie past the tabs that are laid out.
  if (state.TabSelected() && state.yearIndex < static_cast<int>(tabs.size())) damage.Add(tabs[state.yearIndex]);
  state.SelectNothing();
}

Damage PressLeft(StatementViewState& state, const Database::CPERT& pert, Point point) {
  Damage damage;
  // A release that went to another window (a dialog the last click opened) leaves no drag behind.
  state.dragArmed = state.dragging = false;
  // This has to run before yearIndex changes, since it repaints the old tab through that index.
  ClearSelection(state, damage);
  if (const int tab = TabAt(state, point); tab >= 0) {
    state.SelectTab();
    state.yearIndex = tab;
    state.layoutChanged = true;
    damage.all = true;
  }
  // Looked up after the tab change, so a press on the graph tab ends here with no row or drag.
  const Database::CYear* year = ShownYear(pert, state.copy, state.yearIndex);
  if (!year) return damage;
  if (const auto row = Layout::RowAt(state.layout.page, point.x, point.y)) {
    SelectRow(state, *row, damage);
    ArmDrag(state, *year, point);
  }
  return damage;
}

Damage PressRight(StatementViewState& state, const Database::CPERT& pert, Point point) {
  Damage damage;
  ClearSelection(state, damage);
  if (const int tab = TabAt(state, point); IsYearTab(pert, state, tab)) {
    state.SelectTab();
    state.yearIndex = tab;
    damage.all = true;
  }
  if (!ShownYear(pert, state.copy, state.yearIndex)) return damage;
  const auto row = Layout::RowAt(state.layout.page, point.x, point.y);
  // A press on the tax block still leaves the old selection dropped.
  if (row && row->group != Layout::kTaxGroup) SelectRow(state, *row, damage);
  return damage;
}

StatementMenu MenuAt(const StatementViewState& state, const Database::CPERT& pert, Point point) {
  if (IsYearTab(pert, state, TabAt(state, point))) return StatementMenu::kYearTab;
  if (ShownYear(pert, state.copy, state.yearIndex) && state.layout.menuBody.Contains(point.x, point.y))
    return StatementMenu::kItem;
  return StatementMenu::kNone;
}

DoubleClickAction DoubleClickActionOf(const StatementViewState& state, const Database::CPERT& pert) {
  // Tested before the selection, so a selected graph tab gives no action.
  if (!ShownYear(pert, state.copy, state.yearIndex)) return DoubleClickAction::kNone;
  if (state.TabSelected()) return DoubleClickAction::kEditYear;
  if (state.RowSelected()) return DoubleClickAction::kEditItem;
  return DoubleClickAction::kNone;
}

}  // namespace View
