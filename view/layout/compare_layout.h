#pragma once
// Where the Compare page's parts lie inside the panel: the chart of every copy's closing bank balance
// with its legend, the overdraft band, zero line, year labels and low points; below it the month and
// year tables, every cell's text and colour. Painting, printing and scrolling read it; nothing is laid
// out while painting.
#include <optional>
#include <string>
#include <vector>

#include "view/layout/colour.h"
#include "view/layout/compare_figures.h"
#include "view/layout/geometry.h"
#include "view/layout/graph_axis.h"
#include "view/layout/statement_page.h"
#include "view/layout/statement_placement.h"
#include "view/layout/text_table.h"

namespace Layout {

inline constexpr Colour kOverdraftBand{250, 218, 218};

// A copy's line through its closing balances, month by month.
struct CompareTrace {
  Colour colour;
  int width = 1;  // the computed copy's line is drawn thicker
  std::vector<Point> points;
};

// A copy's lowest closing balance: the point and its label, "(12,345.67) Mar 2025".
struct CompareMark {
  Point point;
  int radius = 1;
  Rect label;
  std::string text;
  Colour colour;
};

struct CompareText {
  Rect rect;
  std::string text;
};

struct CompareLegendEntry {
  Rect swatch;
  CompareText label;
  Colour colour;
};

struct CompareChart {
  Rect area;                             // legend and plot; empty when the page shows no chart
  std::optional<GraphPlot> plot;         // with the value axis and the zero line
  std::vector<CompareText> valueLabels;  // one per grid line, right-aligned in the labels' column
  std::vector<Point> band;               // from the zero line down to the negated O/D limit; empty without a limit
  std::vector<int> yearTicks;            // x of every year's first month: a faint line across the plot
  std::vector<CompareText> yearLabels;   // "Apr 2025" under the ticks that have room
  std::vector<CompareTrace> traces;
  std::vector<CompareMark> lows;
  std::vector<CompareLegendEntry> legend;  // each copy, then "O/D limit" for the band
};

struct CompareColumn {
  Span span;
  Align align = Align::kRight;
};

// A row of one of the two tables, placed.
struct ComparePlacedRow {
  int table = 0;        // 0 the month table, 1 the year table
  bool header = false;  // the table's header row, drawn in the header colour
  bool ruled = false;   // a rule along its top: a new year starts
  Rect rect;
  std::vector<std::string> texts;
  std::vector<Colour> colours;
};

struct CompareView {
  bool chart = true;   // on screen always; on paper on the job's first page of the Compare page
  int firstRow = 0;    // paper: the row of the tables the page starts at, its table's header repeated
  int offsetY = 0;     // screen: minus the vertical scroll position
  bool screen = true;  // paper places only the rows that fit whole
  int offsetX = 0;     // screen: minus the horizontal scroll position of the tables
};

struct ComparePageLayout {
  CompareChart chart;
  Rect body;  // where the tables show, below the chart
  std::vector<CompareColumn> columns[2];
  std::vector<ComparePlacedRow> rows;
  int bodyHeight = 0;          // every row from the first one's top: the vertical scroll range
  int width = 0;               // from the content's left to the widest table's right
  std::optional<int> nextRow;  // paper: the first row that did not fit, for the next page
};

// Lays out the page in `content` (the panel's content rectangle less a margin at its right and bottom).
ComparePageLayout LayOutComparePage(const CompareFigures& figures, const Rect& content, const Metrics& metrics,
                                    const MeasureText& measure, const CompareView& view);

// The colour of copy c's line and legend entry: the computed copy is black, the others take distinct colours.
Colour CompareColour(const CompareFigures& figures, int c);

}  // namespace Layout
