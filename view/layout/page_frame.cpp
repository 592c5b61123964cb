/*
 * Stacks the page's frame from top to bottom, each part starting from the edge of the one before:
 * header line, tabs, panel, content.
 */
#include "view/layout/page_frame.h"

namespace Layout {

PageFrame FramePage(const Rect& area, const Metrics& metrics, const std::vector<int>& labelWidths,
                    HeaderWidths header) {
  const int h = metrics.textHeight;
  PageFrame frame;
  frame.taxMode = {area.left, area.top, area.right, area.top + h};
  // An empty text needs no margin, so it never forces a second row. Widths of 200 and 150 with a
  // margin of 10 need 360 units to share one.
  const bool shareRow = header.taxMode == 0 || header.lastModified == 0 ||
                        header.taxMode + metrics.margin + header.lastModified <= area.right - area.left;
  const int lastModifiedTop = shareRow ? area.top : area.top + h;
  frame.lastModified = {area.left, lastModifiedTop, area.right, lastModifiedTop + h};
  frame.headerLine = {area.left, area.top, area.right, frame.lastModified.bottom};
  const int tabTop = frame.headerLine.bottom + metrics.gap;
  const int tabBottom = tabTop + h + 2 * metrics.pad;
  int left = area.left + metrics.margin;
  // Tabs abut: each starts at the right edge of the previous one.
  for (int width : labelWidths) {
    const int right = left + width + 2 * metrics.pad;
    frame.tabs.push_back({left, tabTop, right, tabBottom});
    left = right;
  }
  frame.panel = {area.left, tabBottom - metrics.pad, area.right, area.bottom};
  frame.content = {frame.panel.left + metrics.margin, frame.panel.top + metrics.margin, area.right, area.bottom};
  return frame;
}

}  // namespace Layout
