#pragma once
// What the statement view keeps between repaints: the copy of the workbook and the tab shown, the
// selection, the scroll positions, the drag of a row, and the page layout that painting and
// hit-testing read.
// Plain values, so that the interaction can be driven without a window.
#include <algorithm>
#include <vector>

#include "model/shown_copy.h"
#include "view/layout/geometry.h"
#include "view/layout/page_layout.h"

namespace View {

inline constexpr int kNoLine = -10;  // the answer of the line queries when no line is selected

enum class SelectionKind {
  kNone,
  kTab,  // the tab row holds the keyboard focus
  kRow,  // a row of a row group
};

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
  SelectionKind selectionKind = SelectionKind::kNone;
  int selectedGroup = -1;            // a selected row's row group, 0 to 10
  int selectedRow = -1;              // the row's index within its group
  Database::CopyAddress copy;        // the view, scenario and company shown
  int yearIndex = 0;                 // the tab shown; the year count means the graph page
  Layout::FigureSet figures = Layout::FigureSet::kExpected;  // the set of figures the statement shows
  Layout::CompareChoice compare;     // what the Compare page sets side by side, and its base
  bool shiftHeld = false;
  bool layoutChanged = false;        // the next draw places the scroll bars again
  bool dragArmed = false, dragging = false;
  Point dragStart, dragLast;
  Layout::Rect dragRect;             // the floating label of the dragged row
  ScrollAxis horizontal, vertical;
  Layout::PageLayout layout;         // of the shown tab, in device units

  bool RowSelected() const { return selectionKind == SelectionKind::kRow; }
  bool TabSelected() const { return selectionKind == SelectionKind::kTab; }
  void SelectRow(int group, int row) {
    selectionKind = SelectionKind::kRow;
    selectedGroup = group;
    selectedRow = row;
  }
  void SelectTab() {
    selectionKind = SelectionKind::kTab;
    selectedGroup = selectedRow = -1;
  }
  void SelectNothing() {
    selectionKind = SelectionKind::kNone;
    selectedGroup = selectedRow = -1;
  }
  // The hit rectangle of the selected row; empty when no row is selected or it is not shown.
  Layout::Rect SelectedRowRect() const {
    if (!RowSelected() || selectedGroup < 0 || selectedGroup >= Layout::kRowGroupCount) return {};
    const auto& rects = layout.page.geometry.hitRects[selectedGroup];
    return selectedRow >= 0 && selectedRow < static_cast<int>(rects.size()) ? rects[selectedRow] : Layout::Rect{};
  }
};

}  // namespace View
