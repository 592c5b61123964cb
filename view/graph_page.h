#pragma once
// The "Graphs" tab: the legend that shows and hides the sixteen series, the colour picker and its
// preview box, and the line chart. PaintGraphPage draws the page as the page layout placed it into any
// painter, for the screen and for paper; the view's part of the page (selection, picked colour) is a
// plain struct that the mouse functions below change, hit-testing the same layout.
#include <optional>

#include "view/layout/colour.h"
#include "view/layout/graph_layout.h"
#include "view/layout/page_layout.h"
#include "view/statement_view_state.h"

class QPainter;

namespace Database {
struct DocumentSettings;
}  // namespace Database

namespace View {

struct GraphPageState {
  int selectedEntry = -1;                  // the legend entry last clicked; -1 none
  Layout::Colour picked = Layout::kWhite;  // the colour under the pointer in the picker
  bool picking = false;                    // the button went down in the picker
};

struct GraphPaintRequest {
  // The metrics of the page drawn around it by PaintStatementPage, whose font the painter still holds.
  Layout::Metrics metrics;
  bool screen = true;  // paper lists only the shown series and has no picker
  bool printing = false;  // a print job runs: the screen's page draws neither legend nor chart
  int selectedEntry = -1;
  Layout::Colour picked = Layout::kWhite;
};

// Draws a laid-out graph page in the series colours of the settings.
void PaintGraphPage(QPainter& painter, const Layout::GraphPage& graph, const Database::DocumentSettings& settings,
                    const GraphPaintRequest& request);

// What a mouse action on the graph page asks of the document.
struct GraphEdit {
  std::optional<int> toggled;     // show or hide this series: the document is marked modified
  std::optional<int> recoloured;  // give this series the picked colour: not marked modified
  Damage damage;
};

// Left button: with an entry selected, a press in the picker recolours its series and starts picking,
// a press elsewhere deselects it; then a press on an entry's text or swatch switches that series and
// selects the entry.
GraphEdit PressOnGraph(GraphPageState& state, const Layout::GraphPageLayout& page, Point point);
// Over the picker the colour under the pointer is picked, and, while picking, given to the selected series.
GraphEdit MoveOnGraph(GraphPageState& state, const Layout::GraphPageLayout& page, Point point);
void ReleaseOnGraph(GraphPageState& state);

}  // namespace View
