#include "view/row_drag.h"

#include <algorithm>
#include <cstdlib>

#include "model/line_types.h"
#include "model/year.h"
#include "view/layout/row_groups.h"

namespace View {

namespace {

using Layout::Rect;

// The row of the group's own lines after which the dragged row comes to rest: the last one whose
// top lies above the label's top, or -1. A hidden line has no rectangle; it stays with the shown line
// before it, and counts as above everything when no shown line precedes it.
int DropPosition(const std::vector<Rect>& rects, int ownCount, int labelTop) {
  int after = -1;
  bool above = true;
  for (int index = 0; index < std::min<int>(ownCount, static_cast<int>(rects.size())); ++index) {
    if (!rects[index].Empty()) above = rects[index].top < labelTop;
    if (above) after = index;
  }
  return after;
}

}  // namespace

void ArmDrag(StatementViewState& state, const Database::CYear& year, Point point) {
  const int lineType = Layout::OwnLineType(state.selectedGroup);
  if (lineType < 0 || year.LineCount(lineType) < 2) return;
  state.dragArmed = true;
  state.dragStart = state.dragLast = point;
  const Layout::Metrics& metrics = state.layout.metrics;
  const Rect row = state.SelectedRowRect();
  state.dragRect = {row.left - metrics.pad, row.top, state.layout.page.geometry.columns.taxRate.left,
                    row.bottom + 2 * metrics.gap};
}

Damage DragTo(StatementViewState& state, Point point) {
  Damage damage;
  if (!state.dragArmed) return damage;
  if (!state.dragging) {
    const int dx = point.x - state.dragStart.x;
    const int dy = point.y - state.dragStart.y;
    if (std::abs(dx + dy) < kDragThreshold) return damage;
    state.dragging = true;
  }
  const int shift = point.y - state.dragLast.y;
  const Rect before = state.dragRect;
  state.dragRect.top += shift;
  state.dragRect.bottom += shift;
  damage.Add({before.left, std::min(before.top, state.dragRect.top), before.right,
              std::max(before.bottom, state.dragRect.bottom)});
  state.dragLast = point;
  return damage;
}

Drop ReleaseDrag(StatementViewState& state, const Database::CYear* year) {
  Drop drop;
  state.dragArmed = false;
  if (!state.dragging) return drop;
  drop.dragged = true;
  drop.damage.Add(state.dragRect);
  state.dragging = false;
  const int lineType = Layout::OwnLineType(state.selectedGroup);
  if (!year || lineType < 0) return drop;
  const int from = state.selectedRow;
  const int after = DropPosition(state.layout.page.geometry.hitRects[state.selectedGroup], year->LineCount(lineType),
                                 state.dragRect.top);
  if (after != from && after != from - 1) drop.move = MoveRequest{lineType, from, after};
  return drop;
}

void FollowMovedLine(StatementViewState& state, const MoveRequest& move) {
  state.selectedRow = move.after < move.from ? move.after + 1 : move.after;
}

}  // namespace View
