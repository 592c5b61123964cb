#pragma once
// What the statement view asks of the frame, the document and the editing commands. An entry left
// empty does nothing, and an entry that reports success reports none.
#include <QPoint>
#include <functional>

#include "model/object_address.h"
#include "view/layout/colour.h"
#include "view/row_selection.h"

namespace View {

// The line the item editor opens on: a year of company `company` of scenario `scenario` of view `view`.
struct ItemEditorRequest {
  int view = 0, scenario = 0, company = 0, year = 0;
  int lineType = 0, position = 0;
};

struct StatementCommands {
  std::function<void()> markModified;                    // the document changed under the view
  std::function<void(int yearIndex)> editYear;           // "Edit Year" for a double-clicked tab
  std::function<void(const ItemEditorRequest&)> openItemEditor;  // runs the item editor modally
  std::function<void(StatementMenu menu, QPoint globalPosition)> showContextMenu;
  std::function<void()> zoomNext;                        // the frame's zoom list, one entry on
  std::function<void()> zoomPrevious;                    // ... and one entry back
  std::function<void()> addItem;                         // the Add Item dialog
  std::function<bool(int lineType, int position)> deleteLine;     // true when the line was deleted
  std::function<bool(const Database::CObjectAddress& line)> hideLine;  // true when it was hidden
  std::function<void(int yearIndex)> unhideItems;        // the Unhide dialog for a year
  std::function<bool(int lineType, int position)> mergeItem;      // true when the dialog ended with OK
  std::function<void()> setupTax;                        // the Tax Setup dialog
  std::function<void(int series)> switchGraphSeries;     // shows a hidden graph series or hides a shown one
  std::function<void(int series, Layout::Colour colour)> setGraphSeriesColour;  // the document is not marked
  std::function<void(bool checked)> setOffsetYear;       // the graph page's "Offset Year" box was clicked
};

}  // namespace View
