#pragma once
// The frame around a statement page: the header line, the row of tabs and the panel they open onto.
#include <vector>

#include "view/layout/geometry.h"
#include "view/layout/statement_page.h"

namespace Layout {

// How wide the header line's two texts are when drawn.
struct HeaderWidths {
  int taxMode = 0;
  int lastModified = 0;
};

struct PageFrame {
  Rect headerLine;          // the header's text rows at the top: both texts below
  Rect taxMode;             // the tax mode text, left-aligned in it
  Rect lastModified;        // "Last Modified: ", right-aligned in it
  std::vector<Rect> tabs;   // one per year, then "Graphs"
  Rect panel;               // overlaps the tabs' lower edge by pad
  Rect content;             // the panel less a margin at its left and top
};

// Lays out the frame in `area` for tabs whose labels measure `labelWidths`. The "Last Modified: "
// text shares the first row with the tax mode text when a margin still parts them, else it takes a
// row of its own below; a text wider than its row is cut short by whoever draws it.
PageFrame FramePage(const Rect& area, const Metrics& metrics, const std::vector<int>& labelWidths,
                    HeaderWidths header);

}  // namespace Layout
