#pragma once
// Draws a statement page with QPainter: the header line, the tabs and the panel, then, on a year
// page, the grid's header row and the rows. The same routine serves the screen and paper.
#include <QString>
#include <optional>

#include "view/layout/statement_placement.h"
#include "view/layout/page_layout.h"

class QPainter;

namespace View {

// What shows only on screen: the selection.
struct PaintOptions {
  bool screen = true;
  bool tabHoldsSelection = false;
  std::optional<Layout::RowAddress> selectedRow;
};

// Draws a laid-out page; the painter holds the font the page was measured in.
void PaintStatementPage(QPainter& painter, const Layout::PageLayout& layout, const PaintOptions& options);

// The floating label of a row being dragged: a rounded grey box with the row's label in red.
void PaintDragLabel(QPainter& painter, const Layout::Rect& rect, const QString& label, const Layout::Metrics& metrics);

}  // namespace View
