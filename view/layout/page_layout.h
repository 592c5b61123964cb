#pragma once
// The layout of a whole page, screen or paper: the header line, the tabs and the panel, on a year
// page the statement with every column and row placed, and on the graph page its legend, picker and
// chart with the series drawn. It is made once per change of the workbook, the copy or tab shown, the
// font, the zoom, the series shown or the page's size, and read by painting, hit-testing, the
// keyboard, scrolling and printing; nothing is laid out while painting.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/shown_copy.h"
#include "view/layout/compare_figures.h"
#include "view/layout/compare_layout.h"
#include "view/layout/figure_set.h"
#include "view/layout/graph_layout.h"
#include "view/layout/number_format.h"
#include "view/layout/page_frame.h"
#include "view/layout/statement_page.h"
#include "view/layout/text_measure.h"

namespace Database {
class CPERT;
}

namespace Layout {

// The screen's scroll bars stand one unit clear of the grid, at the right and bottom of a year page,
// where the grid keeps room for them.
inline constexpr int kScrollBarThickness = 20;
inline constexpr int kScrollBarGap = 1;
inline constexpr int kScrollBarRoom = kScrollBarThickness + kScrollBarGap;

// The device a page is laid out for.
struct PageDevice {
  Rect area;                       // the page, in device units
  double dotsPerMillimetre = 96 / 25.4;
  int zoom = 100;                  // percent; paper is laid out at 100
  bool screen = true;              // on screen the scroll bars take room at the right and bottom
};

// Room at the top of the Compare page on screen for its base list and its choice of scenarios or companies.
inline constexpr int kCompareControlsHeight = 24;

// What the Compare page sets side by side, and on paper where a page of it starts.
struct CompareChoice {
  CompareAxis axis = CompareAxis::kScenarios;  // the other one when the workbook has only that
  int base = 0;      // the copy the differences are taken from, by its place in the list
  int firstRow = 0;  // paper: the row of the tables the page starts at; the chart is on its first page
};

// The graph series a page draws, as the document's settings have them.
using ShownSeries = std::array<bool, kGraphSeriesCount>;

// What the page shows: the copy and the tab, and how far the grid is moved (minus the scroll positions
// on screen, the band's offset on paper).
struct PageView {
  int yearIndex = 0;  // the year count asks for the graph page
  int offsetX = 0;
  int offsetY = 0;
  FigureSet figures = FigureSet::kExpected;
  bool taxRateColumn = true;  // false on paper after the first band of columns
  Database::CopyAddress copy{};
  ShownSeries series{};
  CompareChoice compare{};
};

// The graph page as laid out: where its parts lie, the series of every month and how amounts are written.
struct GraphPage {
  GraphPageLayout geometry;
  GraphData data;
  NumberStyle style;
};

// The Compare page as laid out: the figures it sets side by side and where they lie. Paper draws the
// page scaled by `scale` about the content's top-left corner, so that the tables fit the page's width.
struct ComparePage {
  CompareFigures figures;
  ComparePageLayout geometry;
  Rect content;   // where the chart and the tables go, in the units they are laid out in
  Rect controls;  // screen only: the base list and the choice of scenarios or companies
  double scale = 1;
};

struct PageLayout {
  PageDevice device;
  PageView view;
  Metrics metrics;
  std::string taxModeText;       // the header line's left text: the tax mode, then the copy shown where
                                 // the workbook offers a choice; empty without either
  std::string lastModifiedText;  // its right text
  std::vector<std::string> tabLabels;
  PageFrame frame;
  bool yearPage = false;         // false on the graph page, and for a year the statement cannot show
  Rect grid;                     // where the statement goes: the content less the scroll bars' room
  Rect menuBody;                 // where the Item menu opens: below the header row, 2 units in from the left
  StatementPage page;            // placed; no rows unless yearPage
  std::optional<GraphPage> graph;  // on the graph page only
  std::optional<ComparePage> compare;  // on the Compare page only
};

// The Compare tab's index, after "Graphs"; none when the workbook has one real scenario and one real
// company, and no Compare tab.
std::optional<int> CompareTab(const Database::CPERT& pert, const Database::CopyAddress& copy);

// Lays out a page of a workbook that has just been recalculated; `lastModified` is the document's
// time stamp. A workbook that lacks the copy asked for gives an empty layout (no tabs), which shows
// nothing; a year short of a line the statement is built on gives a year page without rows.
PageLayout LayOutPage(const Database::CPERT& pert, std::int64_t lastModified, const PageDevice& device,
                      const TextMeasure& measure, const PageView& view);

// Moves the grid of a laid-out page to new offsets without building it again.
void MovePage(PageLayout& layout, const TextMeasure& measure, int offsetX, int offsetY);

}  // namespace Layout
