/*
 * Keeps the two scroll axes in step with the laid-out page and moves them to show a row or a month
 * or to follow the wheel. The ranges come from the layout, so SetScrollRanges has to follow a new
 * layout before the other functions can rely on them.
 */
#include "view/statement_scrolling.h"

#include <algorithm>

namespace View {

namespace {

bool SetRange(ScrollAxis& axis, int content, int visible, int line) {
  axis.page = std::max(0, visible);
  axis.line = line;
  // Content of 900 in a view of 400 can scroll by 500; content that fits gives 0.
  axis.maximum = std::max(0, content - axis.page);
  const int before = axis.position;
  // Set again under the new maximum, so the result tells whether the axis had to change it.
  axis.SetPosition(before);
  return axis.position != before;
}

}  // namespace

bool SetScrollRanges(StatementViewState& state) {
  const int rowHeight = state.layout.metrics.RowHeight();
  if (const auto& compare = state.layout.compare) {
    // The Compare page's tables scroll under the chart and across.
    const Layout::Rect& body = compare->geometry.body;
    const int width = body.right - body.left;
    const bool horizontalMoved = SetRange(state.horizontal, compare->geometry.width, width, std::max(1, width / 20));
    // The vertical call stands first because a true horizontalMoved would otherwise skip it.
    return SetRange(state.vertical, compare->geometry.bodyHeight, body.bottom - body.top, rowHeight) || horizontalMoved;
  }
  const Layout::StatementGeometry& page = state.layout.page.geometry;
  const int visibleWidth = page.columns.valueArea.Width();
  const int visibleHeight = page.body.bottom - page.body.top;
  const bool horizontalMoved = SetRange(state.horizontal, page.scrollWidth, visibleWidth, visibleWidth / 20);
  const bool verticalMoved = SetRange(state.vertical, page.bodyHeight, visibleHeight, rowHeight);
  return horizontalMoved || verticalMoved;
}

void ScrollSelectedRowIntoView(StatementViewState& state) {
  const Layout::Rect row = state.SelectedRowRect();
  if (row.Empty()) return;
  const int rowHeight = state.layout.metrics.RowHeight();
  // With the body at 100, rows of 20 and this row at 180, it scrolls by 58, which puts the row at
  // 122, one row and 2 pixels below the top, if the range allows.
  state.vertical.ScrollBy(row.top - rowHeight - 2 - state.layout.page.geometry.body.top);
}

void ScrollMonthIntoView(StatementViewState& state, int month) {
  const Layout::Columns& columns = state.layout.page.geometry.columns;
  const Layout::Span column = columns.months[month];
  if (column.Width() == 0) return;
  // To the right, the smaller distance wins, so a column wider than the area shows its left edge.
  // For an area from 100 to 300, a column from 320 to 380 scrolls by 80.
  if (column.left < columns.valueArea.left)
    state.horizontal.ScrollBy(column.left - columns.valueArea.left);
  else if (column.right > columns.valueArea.right)
    state.horizontal.ScrollBy(std::min(column.right - columns.valueArea.right, column.left - columns.valueArea.left));
}

WheelResult TurnWheel(StatementViewState& state, bool yearPage, int delta, bool keyOrButtonHeld, int linesPerNotch) {
  if (keyOrButtonHeld) return delta > 0 ? WheelResult::kZoomNext : WheelResult::kZoomPrevious;
  if (!yearPage) return WheelResult::kNone;
  // A positive delta moves towards the top: 120 at 3 lines of 20 scrolls by -60.
  ScrollAxis& axis = state.vertical;
  const bool canMove = (delta > 0 && axis.position > 0) || (delta < 0 && axis.position < axis.maximum);
  if (!canMove) return WheelResult::kNone;
  // Whole notches only, as the wheel reports them.
  axis.ScrollBy(-(delta / 120) * linesPerNotch * axis.line);
  return WheelResult::kScrolled;
}

}  // namespace View
