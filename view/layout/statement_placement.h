#pragma once
// Places a statement page on a device: column widths from measured texts, the header row, and a
// rectangle for every row, so that painting, printing and hit-testing read one layout.
#include <functional>
#include <optional>
#include <string_view>

#include "view/layout/statement_page.h"

namespace Layout {

// The width of a text in the current font, in device units.
using MeasureText = std::function<int(std::string_view)>;

// The gaps at a zoom percentage (half gap 0.5 mm, gap 1 mm, pad 1.5 mm, margin 2.5 mm at 100 %), on a
// device with the given resolution, rounded to whole device units.
Metrics MetricsAt(int zoom, double dotsPerMillimetre, int textHeight);

struct Placement {
  Rect content;     // where the grid goes, below the tabs and inside the panel
  int offsetX = 0;  // moves the value columns: minus the horizontal scroll position, or the print band's offset
  int offsetY = 0;  // moves the rows: minus the vertical scroll position, or the print page's offset
  bool taxRateColumn = true;  // paper shows it on the first band of columns only
};

// The Description column's width: room for the widest summary label.
int DescriptionWidth(const StatementPage& page, const MeasureText& measure);

// Fills the page's geometry and every row's rectangle.
void PlaceStatement(StatementPage& page, const Metrics& metrics, const MeasureText& measure, const Placement& placement);

struct RowAddress {
  int group = -1;
  int index = -1;
  friend bool operator==(const RowAddress&, const RowAddress&) = default;
};

// The row group and row index under a point; only points in the body hit, so a row scrolled under the
// header row cannot be picked there.
std::optional<RowAddress> RowAt(const StatementPage& page, int x, int y);

}  // namespace Layout
