/*
 * Works the frame's rectangles out from top to bottom, each placed from the edges of the one
 * before it.
 */
#include "view/page_frame.h"

namespace View {

PageFrame FramePage(const Layout::Rect& area, const Layout::Metrics& metrics, const std::vector<int>& labelWidths) {
  const int h = metrics.textHeight;
  PageFrame frame;
  frame.headerLine = {area.left, area.top, area.right, area.top + h};
  const int tabTop = area.top + h + metrics.gap;
  const int tabBottom = tabTop + h + 2 * metrics.pad;
  int left = area.left + metrics.margin;
  for (int width : labelWidths) {
    // Neighbouring tabs share an edge: with left 10, pad 2 and widths 30 and 40, they span 10-44
    // and 44-88.
    const int right = left + width + 2 * metrics.pad;
    frame.tabs.push_back({left, tabTop, right, tabBottom});
    left = right;
  }
  frame.panel = {area.left, tabBottom - metrics.pad, area.right, area.bottom};
  frame.content = {frame.panel.left + metrics.margin, frame.panel.top + metrics.margin, area.right, area.bottom};
  return frame;
}

}  // namespace View
