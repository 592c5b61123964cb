#pragma once
// The "Graphs" tab: the legend that shows and hides the sixteen series, the colour picker and its
// preview box, and the line chart. PaintGraphPage draws the page into any painter, for the screen
// and for paper; the view's part of the page (selection, picked colour) is a plain struct that the
// mouse functions below change.
#include <optional>

#include "view/layout/colour.h"
#include "view/layout/graph_layout.h"
#include "view/statement_view_state.h"

class QPainter;

namespace Database {
class CPERT;
struct DocumentSettings;
}  // namespace Database

namespace View {

struct GraphPageState {
  int selectedEntry = -1;                  // the legend entry last clicked; -1 none
  Layout::Colour picked = Layout::kWhite;  // the colour under the pointer in the picker
  bool picking = false;                    // the button went down in the picker
  Layout::GraphPageLayout geometry;        // of the last draw, in device units
};

struct GraphPaintRequest {
  // The frame's content rectangle and the metrics of the page drawn around it by PaintStatementPage,
  // whose font the painter still holds.
  Layout::Rect content;
  Layout::Metrics metrics;
  bool screen = true;  // paper lists only the shown series and has no picker
  bool printing = false;  // a print job runs: the screen's page draws neither legend nor chart
  int selectedEntry = -1;
  Layout::Colour picked = Layout::kWhite;
};

// Draws the graph page of a workbook that has just been recalculated; the series are computed afresh.
Layout::GraphPageLayout PaintGraphPage(QPainter& painter, const Database::CPERT& pert,
                                       const Database::DocumentSettings& settings, const GraphPaintRequest& request);

// What a mouse action on the graph page asks of the document.
struct GraphEdit {
  std::optional<int> toggled;     // show or hide this series: the document is marked modified
  std::optional<int> recoloured;  // give this series the picked colour: not marked modified
  Damage damage;
};

// Left button: with an entry selected, a press in the picker recolours its series and starts picking,
// a press elsewhere deselects it; then a press on an entry's text or swatch switches that series and
// selects the entry.
GraphEdit PressOnGraph(GraphPageState& state, Point point);
// Over the picker the colour under the pointer is picked, and, while picking, given to the selected series.
GraphEdit MoveOnGraph(GraphPageState& state, Point point);
void ReleaseOnGraph(GraphPageState& state);

}  // namespace View
