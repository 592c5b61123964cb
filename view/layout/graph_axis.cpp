#include "view/layout/graph_axis.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "view/layout/page_texts.h"

namespace Layout {

using Database::Money;

namespace {

Money CeilDiv(Money value, Money divisor) { return value <= 0 ? 0 : (value + divisor - 1) / divisor; }

// The unit of an axis reaching `value` (at least 1): 10^(ceil(log10 value) - 1), counted in whole
// cents so that the labels never repeat a value cut to the cent.
Money UnitFor(Money value) {
  Money power = 1;  // becomes the smallest power of ten that reaches the value
  while (power < value) {
    if (power > std::numeric_limits<Money>::max() / 10) return power;
    power *= 10;
  }
  return std::max<Money>(1, power / 10);
}

}  // namespace

GraphAxis ScaleAxis(Money min, Money max) {
  min = std::min<Money>(min, 0);
  max = std::max<Money>(max, 0);
  if (max == min) max = 100;  // one currency unit
  const Money largest = std::max(max, -min);
  GraphAxis axis;
  axis.unit = UnitFor(largest);
  axis.stepsUp = static_cast<int>(CeilDiv(max, axis.unit));
  axis.stepsDown = static_cast<int>(CeilDiv(-min, axis.unit));
  return axis;
}

GraphAxis ScaleAxis(const GraphData& data, const std::array<bool, kGraphSeriesCount>& shown) {
  Money min = 0, max = 0;
  for (int s = 0; s < kGraphSeriesCount; ++s) {
    if (!shown[s]) continue;
    for (Money value : data.series[s]) {
      min = std::min(min, value);
      max = std::max(max, value);
    }
  }
  return ScaleAxis(min, max);
}

std::string MonthLabel(int k, int startMonth, int firstYearNumber, bool offsetYear) {
  const int year = (offsetYear ? firstYearNumber : firstYearNumber - 1) + (k + startMonth) / 12;
  char text[32];
  // The year's last two digits, also when the axis crosses into a new century.
  std::snprintf(text, sizeof text, "%s %02d", std::string(MonthName((k + startMonth) % 12)).c_str(),
                (year % 100 + 100) % 100);
  return text;
}

int GraphPlot::ValueY(Money value) const {
  if (value > 0)
    return zeroY - static_cast<int>((zeroY - area.top) * (static_cast<double>(value) / axis.Top()));
  if (value < 0)
    return zeroY + static_cast<int>((area.bottom - zeroY) * (static_cast<double>(value) / axis.Bottom()));
  return zeroY;
}

GraphPlot PlaceGraphPlot(const Rect& chart, const GraphAxis& axis, int intervals, const GraphTextSizes& sizes,
                         int margin) {
  GraphPlot plot;
  plot.axis = axis;
  plot.intervals = std::max(1, intervals);
  const int labelWidth = std::max(sizes.topLabel, sizes.bottomLabel);
  const int h = sizes.textHeight;
  plot.labels = {chart.left, chart.top, chart.left + labelWidth, chart.bottom};
  plot.area.left = plot.labels.right + margin;
  plot.area.top = chart.top + h / 2;
  plot.area.bottom = chart.bottom - (axis.stepsDown > 0 ? h / 2 : h);
  plot.area.right = chart.right - sizes.monthLabel / 2;
  plot.zeroY = plot.GridY(axis.stepsDown);
  // The first step at which labels stand one and a half label widths apart.
  const int width = plot.area.right - plot.area.left;
  plot.labelStep = 1;
  while (plot.labelStep < plot.intervals &&
         static_cast<long long>(width) * plot.labelStep * 2 < 3LL * sizes.monthLabel * plot.intervals)
    ++plot.labelStep;
  // Below the zero line the first labels would run into the value axis's lowest labels.
  plot.firstLabel = axis.stepsDown > 0 ? (plot.labelStep + 2) / 3 : 0;
  return plot;
}

}  // namespace Layout
