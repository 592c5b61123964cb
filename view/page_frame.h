#pragma once
// The frame around a statement page: the header line, the row of tabs and the panel they open onto.
#include <vector>

#include "view/layout/geometry.h"
#include "view/layout/statement_page.h"

namespace View {

struct PageFrame {
  Layout::Rect headerLine;          // one text row at the top: tax mode left, "Last Modified: " right
  std::vector<Layout::Rect> tabs;   // one per year, then "Graphs"
  Layout::Rect panel;               // overlaps the tabs' lower edge by pad
  Layout::Rect content;             // the panel less a margin at its left and top
};

// Lays out the frame in `area` for tabs whose labels measure `labelWidths`.
PageFrame FramePage(const Layout::Rect& area, const Layout::Metrics& metrics, const std::vector<int>& labelWidths);

}  // namespace View
