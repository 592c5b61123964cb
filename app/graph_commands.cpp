#include "app/graph_commands.h"

#include "app/main_doc.h"
#include "view/layout/graph_layout.h"

void InstallGraphCommands(CMainDoc& document, View::StatementCommands& commands) {
  // Display settings of the graph page: saved with the workbook, no undo steps.
  commands.switchGraphSeries = [&document](int series) {
    document.SwitchGraphSeries(series);
  };
  commands.setGraphSeriesColour = [&document](int series, Layout::Colour colour) {
    document.SetGraphSeriesColour(series, Layout::StoredColour(colour));
  };
  commands.setOffsetYear = [&document](bool checked) {
    document.SetOffsetYear(checked);
  };
}
