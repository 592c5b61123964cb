#pragma once
// What the statement view keeps between repaints: the selection, the shown tab, the scroll
// positions, the drag of a row, and the geometry of the page last drawn, which hit-testing reads.
// Plain values, so that the interaction can be driven without a window.
#include <algorithm>
#include <vector>

#include "view/layout/geometry.h"
#include "view/layout/statement_page.h"

namespace View {

inline constexpr int kNoSelection = -1;
inline constexpr int kTabSelection = -4;  // the tab row holds the keyboard focus
inline constexpr int kNoLine = -10;       // the answer of the line queries when no line is selected

struct Point {
  int x = 0, y = 0;
};

// One scroll bar: its position and the range the last draw gave it. Like a bar, it never lets the
// position leave the range.
struct ScrollAxis {
  int position = 0;
  int maximum = 0;  // the largest position: the content's extent less the page
  int page = 0;     // the visible extent
  int line = 0;     // one line step
  void SetPosition(int value) { position = std::clamp(value, 0, maximum); }
  void ScrollBy(int delta) { SetPosition(position + delta); }
};

// The last drawn page, in device units.
struct ViewGeometry {
  Layout::Rect headerLine;          // the line that shows "Last Modified: "
  std::vector<Layout::Rect> tabs;   // one per year, then "Graphs"
  Layout::Rect menuBody;            // where the Item menu opens: below the header row, 2 px in from the left
  Layout::Metrics metrics;
  Layout::StatementPage page;       // rows and their rectangles; no rows on the graph page
};

// What a change leaves to repaint.
struct Damage {
  bool all = false;
  std::vector<Layout::Rect> rects;
  void Add(const Layout::Rect& rect) {
    if (!rect.Empty()) rects.push_back(rect);
  }
  bool None() const { return !all && rects.empty(); }
};

struct StatementViewState {
  int selectionKind = kNoSelection;  // kNoSelection, kTabSelection, or the row group 0 to 10
  int selectedRow = -1;              // the row's index within its group
  int scenarioIndex = 0, companyIndex = 0;
  int yearIndex = 0;                 // the tab shown; the year count means the graph page
  bool shiftHeld = false;
  bool layoutChanged = false;        // the next draw places the scroll bars again
  bool dragArmed = false, dragging = false;
  Point dragStart, dragLast;
  Layout::Rect dragRect;             // the floating label of the dragged row
  ScrollAxis horizontal, vertical;
  ViewGeometry geometry;

  bool RowSelected() const { return selectionKind >= 0; }
  // The hit rectangle of the selected row; empty when no row is selected or it is not shown.
  Layout::Rect SelectedRowRect() const {
    if (!RowSelected()) return {};
    const auto& rects = geometry.page.geometry.hitRects[selectionKind];
    return selectedRow >= 0 && selectedRow < static_cast<int>(rects.size()) ? rects[selectedRow] : Layout::Rect{};
  }
};

}  // namespace View
