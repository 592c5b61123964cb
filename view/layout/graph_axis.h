#pragma once
// The graph's axes: the value axis scaled in round units over the shown series, the month axis with
// its labels, and where the plot, its grid lines, month ticks and points fall in device units.
#include <array>
#include <string>
#include <vector>

#include "model/money.h"
#include "view/layout/geometry.h"
#include "view/layout/graph_series.h"

namespace Layout {

struct GraphAxis {
  Database::Money unit = 10;  // cents between two grid lines
  int stepsUp = 10, stepsDown = 0;

  Database::Money Top() const { return unit * stepsUp; }
  Database::Money Bottom() const { return -unit * stepsDown; }
  int Intervals() const { return stepsUp + stepsDown; }
  // The value at grid line i, counted up from the bottom.
  Database::Money GridValue(int i) const { return Bottom() + (Top() - Bottom()) * i / Intervals(); }
};

// The axis for values between `min` and `max`; both are taken with 0, so the axis always holds 0.
GraphAxis ScaleAxis(Database::Money min, Database::Money max);
// The axis over the shown series.
GraphAxis ScaleAxis(const GraphData& data, const std::array<bool, kGraphSeriesCount>& shown);

// "Apr 09": the month name of month k of the chart and the last two digits of a year: the year before
// the first year's number, or that number itself when the year is offset, plus the years since the
// chart's first month.
std::string MonthLabel(int k, int startMonth, int firstYearNumber, bool offsetYear);

// What the chart's texts measure, in device units.
struct GraphTextSizes {
  int textHeight = 0;
  int topLabel = 0, bottomLabel = 0;  // the axis's top and bottom values as formatted
  int monthLabel = 0;                 // "Nov 99"
};

struct GraphPlot {
  Rect labels;       // the value labels' column, right-aligned
  Rect area;         // left: the value axis; the month axis runs along the zero line
  GraphAxis axis;
  int intervals = 1;  // month axis
  int zeroY = 0;
  int labelStep = 1;   // every labelStep-th month tick carries a label ...
  int firstLabel = 0;  // ... starting at this one

  int GridY(int i) const { return area.bottom - (area.bottom - area.top) * i / axis.Intervals(); }
  int MonthX(int k) const { return area.left + (area.right - area.left) * k / intervals; }
  bool Labelled(int k) const { return k >= firstLabel && (k - firstLabel) % labelStep == 0; }
  // Where a value lies: above the zero line in proportion to the axis top, below it to the bottom.
  int ValueY(Database::Money value) const;
};

// Places the plot in the chart rectangle for an axis and a month axis of `intervals` intervals.
GraphPlot PlaceGraphPlot(const Rect& chart, const GraphAxis& axis, int intervals, const GraphTextSizes& sizes,
                         int margin);

}  // namespace Layout
