#pragma once
// The "Compare" tab: the chart of every copy's closing bank balance and the month and year tables,
// drawn from the page's layout into any painter, for the screen and for paper.
class QPainter;

namespace Layout {
struct ComparePageLayout;
}

namespace View {

// Draws the laid-out page; the painter holds the font it was measured in. The tables are cut at the
// page's body, where they scroll under the chart.
void PaintComparePage(QPainter& painter, const Layout::ComparePageLayout& page);

}  // namespace View
