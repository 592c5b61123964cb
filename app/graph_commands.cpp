#include "app/graph_commands.h"

#include "app/main_doc.h"
#include "app/undo_history.h"
#include "view/layout/graph_layout.h"

void InstallGraphCommands(CMainDoc& document, View::StatementCommands& commands) {
  // The view marks these outside any command: each becomes an undo step of its own name.
  commands.switchGraphSeries = [&document](int series) {
    document.History().NameLooseChange("Show Graph Series");
    document.SwitchGraphSeries(series);
  };
  commands.setGraphSeriesColour = [&document](int series, Layout::Colour colour) {
    document.SetGraphSeriesColour(series, Layout::StoredColour(colour));
  };
  commands.setOffsetYear = [&document](bool checked) {
    document.History().NameLooseChange("Offset Year");
    document.SetOffsetYear(checked);
  };
}
