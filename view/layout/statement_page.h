#pragma once
// A statement page: one year of company 0 of scenario 0 of the first view, as rows in display order,
// and, once placed, its columns and rectangles in device units.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/money.h"
#include "view/layout/figure_set.h"
#include "view/layout/geometry.h"
#include "view/layout/number_format.h"
#include "view/layout/row_groups.h"
#include "view/layout/statement_row.h"

namespace Layout {

// Lengths in device units: the measured text height and the four gaps at the current zoom.
struct Metrics {
  int textHeight = 0;
  int halfGap = 0, gap = 0, pad = 0, margin = 0;
  int RowHeight() const { return textHeight + halfGap; }
};

struct Columns {
  Span description;
  Span taxRate;                    // no width without a tax type
  Database::Months<Span> months;   // by calendar month; no width outside the year
  Span total;
  Span percentage;                 // no width without the "%" column
  // Month, "Total" and "%" columns show only inside the value area; they scroll, it does not.
  Span valueArea;
  int valueWidth = 0;              // the width every value column shares
};

// Where the page lies, filled by PlaceStatement. Columns and row rectangles are not clipped: painting
// clips Description and the tax-rate column to the content rectangle, value columns to the value area,
// and rows to the body.
struct StatementGeometry {
  Columns columns;
  int headerTop = 0;  // the grid's header row
  Rect body;          // below the header row, where rows show
  // For every row group and row index, the rectangle that hit-testing uses; empty for hidden lines and
  // for groups that are not shown.
  std::array<std::vector<Rect>, kRowGroupCount> hitRects;
  int bodyHeight = 0;   // from the first row's top to the last non-blank row's bottom
  int scrollWidth = 0;  // the value columns with their gaps: the horizontal scroll range
};

struct StatementPage {
  int yearNumber = 0;
  int startMonth = 0;                 // s
  int monthCount = 12;                // n
  std::vector<int> months;            // calendar months in year order
  std::optional<std::string> taxName; // T, the first tax type's name, when there is one
  bool taxExclusive = true;
  NumberStyle style;
  bool percentageColumn = false;
  FigureSet figures = FigureSet::kExpected;
  Database::Months<bool> actualMonths{};  // by calendar month: the months whose actual figures are in
  Database::Money percentageBase = 0;  // the year's income total: actual for the actual set, else expected
  std::array<int, kRowGroupCount> groupRowCounts{};  // GroupRowCount of every group
  std::vector<StatementRow> rows;
  StatementGeometry geometry;

  int LastMonth() const { return months.back(); }  // l
};

}  // namespace Layout
