/*
 * Applies a key press to the view state: it moves the selection between the tab row and the rows,
 * changes the shown tab, or scrolls. PressKey dispatches on the key and on whether the tab holds
 * the selection. The row walks read the hit rectangles of the current layout, where an empty
 * rectangle means that no row is shown. Each helper adds what it changed to one shared Damage, and
 * scrolling repaints everything.
 */
#include "view/statement_keys.h"

#include "model/pert.h"
#include "view/layout/row_groups.h"
#include "view/row_selection.h"
#include "view/shown_page.h"
#include "view/statement_scrolling.h"

namespace View {

namespace {

// Tab from the tab row: the first shown row; the tax block and hidden lines, which show no row, are
// passed over, so the selection is always a row the user sees.
void SelectFirstRow(StatementViewState& state, const Database::CPERT& pert, Damage& damage) {
  if (!ShownYear(pert, state.copy, state.yearIndex)) return;
  const auto& hitRects = state.layout.page.geometry.hitRects;
  for (int group = 0; group < Layout::kRowGroupCount; ++group) {
    if (group == Layout::kTaxGroup) continue;
    for (int row = 0; row < static_cast<int>(hitRects[group].size()); ++row) {
      if (hitRects[group][row].Empty()) continue;
      ClearSelection(state, damage);
      state.SelectRow(group, row);
      damage.Add(state.SelectedRowRect());
      return;
    }
  }
}

// ClearSelection also drops a tab selection, so the tab is selected after it.
void SelectTab(StatementViewState& state, Damage& damage) {
  ClearSelection(state, damage);
  state.SelectTab();
  const auto& tabs = state.layout.frame.tabs;
  if (state.yearIndex < static_cast<int>(tabs.size())) damage.Add(tabs[state.yearIndex]);
}

// Left on the first tab and Right on the last fall outside the labels and change nothing. The tab
// keeps the selection while another page is shown.
void ShowTab(StatementViewState& state, int tab, Damage& damage) {
  if (tab < 0 || tab >= static_cast<int>(state.layout.tabLabels.size())) return;
  state.yearIndex = tab;
  state.layoutChanged = true;
  damage.all = true;
}

// The nearest shown row before (step -1) or after (step +1) the selected one, across groups; the tax
// block and hidden lines are passed over. False when there is none.
bool StepRow(StatementViewState& state, int step, Damage& damage) {
  const auto& hitRects = state.layout.page.geometry.hitRects;
  int group = state.selectedGroup;
  int index = state.selectedRow + step;
  // Stepping back from row 0 gives index -1, which leaves the group and goes on at the last row of
  // the one before. An empty group yields an index outside its range in either direction, so it is
  // passed in the same way.
  while (group >= 0 && group < Layout::kRowGroupCount) {
    const int count = static_cast<int>(hitRects[group].size());
    if (index >= 0 && index < count) {
      if (group != Layout::kTaxGroup && !hitRects[group][index].Empty()) {
        ClearSelection(state, damage);
        state.SelectRow(group, index);
        return true;
      }
      index += step;
      continue;
    }
    group += step;
    // The group is checked again before its rectangles are read, because the step may have left
    // the first or last group.
    if (group >= 0 && group < Layout::kRowGroupCount)
      index = step > 0 ? 0 : static_cast<int>(hitRects[group].size()) - 1;
  }
  return false;
}

// Home and End: the first or last shown row of the year, the tax block passed over.
void SelectEdgeRow(StatementViewState& state, int step, Damage& damage) {
  const auto& hitRects = state.layout.page.geometry.hitRects;
  // A step of 1 walks from the first group down and -1 from the last group up, with the rows
  // inside each group taken in the same direction.
  for (int group = step > 0 ? 0 : Layout::kRowGroupCount - 1; group >= 0 && group < Layout::kRowGroupCount;
       group += step) {
    if (group == Layout::kTaxGroup) continue;
    const int count = static_cast<int>(hitRects[group].size());
    for (int index = step > 0 ? 0 : count - 1; index >= 0 && index < count; index += step) {
      if (hitRects[group][index].Empty()) continue;
      ClearSelection(state, damage);
      state.SelectRow(group, index);
      // Needs the new selection, whose rectangle it scrolls to.
      ScrollSelectedRowIntoView(state);
      damage.all = true;
      return;
    }
  }
}

// A selected row steps while Shift is up, and at the last shown row in that direction nothing
// moves, not even the page. With Shift held or no row selected the page scrolls instead.
void MoveRowOrScroll(StatementViewState& state, int step, Damage& damage) {
  if (state.RowSelected() && !state.shiftHeld) {
    if (StepRow(state, step, damage)) {
      ScrollSelectedRowIntoView(state);
      damage.all = true;
    }
    return;
  }
  // The product is formed before the integer division: a page of 400 scrolls by 20, one below 20
  // by nothing.
  state.vertical.ScrollBy(step * state.vertical.page / 20);
  damage.all = true;
}

}  // namespace

Damage PressKey(StatementViewState& state, const Database::CPERT& pert, StatementKey key) {
  Damage damage;
  // Leaves before the switch, so even Shift is not recorded then.
  if (pert.ScenarioCount() < 1) return damage;
  const bool tabSelected = state.TabSelected();
  switch (key) {
    case StatementKey::kTab:
      if (tabSelected)
        SelectFirstRow(state, pert, damage);
      else
        SelectTab(state, damage);
      break;
    case StatementKey::kLeft:
    case StatementKey::kRight: {
      const int step = key == StatementKey::kLeft ? -1 : 1;
      if (tabSelected) {
        ShowTab(state, state.yearIndex + step, damage);
      } else {
        state.horizontal.ScrollBy(step * state.horizontal.page / 20);
        damage.all = true;
      }
      break;
    }
    case StatementKey::kUp:
    case StatementKey::kDown:
      // With the tab selected, Up and Down do nothing.
      if (!tabSelected) MoveRowOrScroll(state, key == StatementKey::kUp ? -1 : 1, damage);
      break;
    case StatementKey::kPageUp:
    case StatementKey::kPageDown:
      state.vertical.ScrollBy((key == StatementKey::kPageUp ? -1 : 1) * state.vertical.page);
      damage.all = true;
      break;
    case StatementKey::kHome:
    case StatementKey::kEnd: SelectEdgeRow(state, key == StatementKey::kHome ? 1 : -1, damage); break;
    // While this is set, Up and Down scroll even when a row is selected.
    case StatementKey::kShift: state.shiftHeld = true; break;
    case StatementKey::kEscape: ClearSelection(state, damage); break;
  }
  return damage;
}

}  // namespace View
