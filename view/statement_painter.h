#pragma once
// Draws a statement page with QPainter: the header line, the tabs and the panel, then, on a year
// page, the grid's header row and the rows. The same routine serves the screen and paper.
#include <QString>
#include <optional>

#include "view/layout/statement_placement.h"
#include "view/page_frame.h"

class QPainter;

namespace Database {
class CPERT;
struct DocumentSettings;
}  // namespace Database

namespace View {

// Room kept at the right and bottom of a year page on screen for the scroll bars.
inline constexpr int kScrollBarRoom = 21;

struct PageRequest {
  int yearIndex = 0;        // the year count asks for the graph page
  int zoom = 100;           // percent
  Layout::Rect area;        // where the page goes, in device units
  bool screen = true;       // the selection shows and the scroll bars take room only on screen
  bool tabHoldsSelection = false;
  std::optional<Layout::RowAddress> selectedRow;
  int offsetX = 0;          // minus the scroll positions on screen
  int offsetY = 0;
};

struct PaintedPage {
  PageFrame frame;
  Layout::Metrics metrics;
  bool yearPage = false;
  Layout::StatementPage page;  // placed; no rows on the graph page
};

// Draws the page of a workbook that has just been recalculated. The painter takes the document's
// font at the zoom; with no font named it keeps the one it has.
PaintedPage PaintStatementPage(QPainter& painter, const Database::CPERT& pert,
                               const Database::DocumentSettings& settings, const PageRequest& request);

// The floating label of a row being dragged: a rounded grey box with the row's label in red.
void PaintDragLabel(QPainter& painter, const Layout::Rect& rect, const QString& label, const Layout::Metrics& metrics);

}  // namespace View
