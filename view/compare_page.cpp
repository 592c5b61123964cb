/*
 * Paints a compare page whose positions the layout has already worked out. The chart comes first,
 * clipped to its own area, then the legend, then the table rows clipped to the page body. The
 * helpers share only the painter, so each sets the pen it draws with, and those that fill a shape
 * set the brush back to none for whatever is drawn next.
 */
#include "view/compare_page.h"

#include <QPainter>
#include <QPolygon>

#include "view/layout/compare_layout.h"
#include "view/paint_conversions.h"

namespace View {

namespace {

using Layout::Rect;

constexpr Layout::Colour kBandEdge{200, 120, 120};
constexpr Layout::Colour kYearLine{225, 225, 225};

// kRight leaves the switch by its break, so the final return also covers a value outside the
// enumeration.
int Alignment(Layout::Align align) {
  switch (align) {
    case Layout::Align::kLeft: return Qt::AlignLeft;
    case Layout::Align::kCentre: return Qt::AlignHCenter;
    case Layout::Align::kRight: break;
  }
  return Qt::AlignRight;
}

// Text wider than its rectangle runs on past it; only the clip set by the caller cuts it.
void Text(QPainter& painter, const Rect& rect, int alignment, const std::string& text, Layout::Colour colour) {
  if (text.empty()) return;
  painter.setPen(ToQColor(colour));
  painter.drawText(ToQRect(rect), alignment | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, ToQString(text));
}

QPolygon PolygonOf(const std::vector<Layout::Point>& points) {
  QPolygon polygon;
  for (const Layout::Point& point : points) polygon << ToQPoint(point);
  return polygon;
}

// The fill is drawn without a pen and the edge separately, so that the side along the zero line
// gets no edge colour.
void Band(QPainter& painter, const Layout::CompareChart& chart) {
  if (chart.band.empty()) return;
  painter.setPen(Qt::NoPen);
  painter.setBrush(ToQColor(Layout::kOverdraftBand));
  painter.drawPolygon(PolygonOf(chart.band));
  painter.setBrush(Qt::NoBrush);
  // The negated limit itself: every point of the band but the two back along the zero line.
  painter.setPen(ToQColor(kBandEdge));
  // A band of six points gives an edge through the first four.
  painter.drawPolyline(PolygonOf({chart.band.begin(), chart.band.end() - 2}));
}

// Needs chart.plot to be set, which PaintComparePage checks. The pale year lines go first so that
// the black axes and the zero line lie over them.
void Axes(QPainter& painter, const Layout::CompareChart& chart) {
  const Layout::GraphPlot& plot = *chart.plot;
  painter.setPen(ToQColor(kYearLine));
  for (int x : chart.yearTicks) painter.drawLine(x, plot.area.top, x, plot.area.bottom);
  painter.setPen(Qt::black);
  painter.drawLine(plot.area.left, plot.area.top, plot.area.left, plot.area.bottom);
  painter.drawLine(plot.area.left, plot.area.bottom, plot.area.right, plot.area.bottom);
  for (const Layout::CompareText& label : chart.valueLabels) {
    // The tick points at the middle of its label: a label from 40 to 54 puts it at 47.
    const int y = (label.rect.top + label.rect.bottom) / 2;
    painter.setPen(Qt::black);
    painter.drawLine(plot.area.left - 3, y, plot.area.left, y);
    Text(painter, label.rect, Qt::AlignRight, label.text, Layout::kBlack);
  }
  for (const Layout::CompareText& label : chart.yearLabels)
    Text(painter, label.rect, Qt::AlignLeft, label.text, Layout::kBlack);
  painter.setPen(Qt::black);
  painter.drawLine(plot.area.left, plot.zeroY, plot.area.right, plot.zeroY);
}

// Smoothing is on for the lines and circles only and is switched off again before the text.
void Traces(QPainter& painter, const Layout::CompareChart& chart) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  for (const Layout::CompareTrace& trace : chart.traces) {
    painter.setPen(QPen(ToQColor(trace.colour), trace.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(PolygonOf(trace.points));
  }
  for (const Layout::CompareMark& mark : chart.lows) {
    // The ring's width is half the radius in whole pixels but at least one: radius 5 gives 2,
    // radius 1 gives 1. The white fill hides the trace inside the ring.
    painter.setPen(QPen(ToQColor(mark.colour), std::max(1, mark.radius / 2)));
    painter.setBrush(Qt::white);
    painter.drawEllipse(ToQPoint(mark.point), mark.radius, mark.radius);
    painter.setBrush(Qt::NoBrush);
  }
  painter.setRenderHint(QPainter::Antialiasing, false);
  // A second pass, so that no ring is drawn over another mark's label.
  for (const Layout::CompareMark& mark : chart.lows) Text(painter, mark.label, Qt::AlignLeft, mark.text, mark.colour);
}

void Legend(QPainter& painter, const Layout::CompareChart& chart) {
  for (const Layout::CompareLegendEntry& entry : chart.legend) {
    painter.setPen(Qt::black);
    painter.setBrush(ToQColor(entry.colour));
    // A one-pixel outline reaches one column and one row beyond the rectangle's size, so the
    // rectangle is made smaller by that much.
    painter.drawRect(ToQRect(entry.swatch).adjusted(0, 0, -1, -1));
    painter.setBrush(Qt::NoBrush);
    Text(painter, entry.label.rect, Qt::AlignLeft, entry.label.text, Layout::kBlack);
  }
}

void Rows(QPainter& painter, const Layout::ComparePageLayout& page) {
  painter.setClipRect(ToQRect(page.body));
  for (const Layout::ComparePlacedRow& row : page.rows) {
    // Only rows wholly outside the body are skipped. With a body from 100 to 300, a row from 90 to
    // 100 is left out, while one from 95 to 110 is drawn and cut at 100 by the clip.
    if (row.rect.bottom <= page.body.top || row.rect.top >= page.body.bottom) continue;
    const std::vector<Layout::CompareColumn>& columns = page.columns[row.table];
    if (row.ruled) {
      painter.setPen(Qt::black);
      painter.drawLine(row.rect.left, row.rect.top, row.rect.right - 1, row.rect.top);
    }
    // Stops at the shorter of texts and columns; the row must have a colour for each text drawn.
    for (std::size_t i = 0; i < row.texts.size() && i < columns.size(); ++i) {
      const Rect cell{columns[i].span.left, row.rect.top, columns[i].span.right, row.rect.bottom};
      Text(painter, cell, Alignment(columns[i].align), row.texts[i], row.colours[i]);
    }
  }
  painter.setClipping(false);
}

}  // namespace

void PaintComparePage(QPainter& painter, const Layout::ComparePageLayout& page) {
  const Layout::CompareChart& chart = page.chart;
  // Without a plot the legend and the tables are still drawn.
  if (chart.plot) {
    painter.setClipRect(ToQRect(chart.area));
    Band(painter, chart);
    Axes(painter, chart);
    Traces(painter, chart);
    painter.setClipping(false);
  }
  Legend(painter, chart);
  Rows(painter, page);
}

}  // namespace View
