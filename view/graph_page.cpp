/*
 * Draws the legend, the colour picker and the line chart, and turns mouse actions into edits for
 * the caller to carry out. PaintGraphPage sets up a GraphPainter for one call and decides which
 * parts are drawn. The mouse functions leave the document settings alone: they change
 * GraphPageState and return a GraphEdit naming the series to switch or recolour and the area to
 * repaint. A press in the picker starts picking, moves continue it and the release ends it.
 */
#include "view/graph_page.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "model/workbook_file.h"
#include "view/layout/graph_axis.h"
#include "view/layout/number_format.h"

namespace View {

namespace {

using Layout::Rect;

QColor ToQColor(Layout::Colour colour) { return QColor(colour.red, colour.green, colour.blue); }
QRect ToQRect(const Rect& rect) { return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top); }
// A 1-pixel outline covers the rectangle's last column and row, as the fill does.
QRect OutlineRect(const Rect& rect) { return ToQRect(rect).adjusted(0, 0, -1, -1); }

// An empty rectangle draws nothing, so callers can pass a box the layout left out.
void OutlinedBox(QPainter& painter, const Rect& rect, const QColor& fill) {
  if (rect.Empty()) return;
  painter.setPen(Qt::black);
  painter.setBrush(fill);
  painter.drawRect(OutlineRect(rect));
  painter.setBrush(Qt::NoBrush);
}

// The series number is the same index in the stored colours, the shown flags, the legend and the
// graph data.
QColor SeriesColour(const Database::DocumentSettings& settings, int series) {
  return ToQColor(Layout::ColourFromStored(settings.graphSeriesColours[series]));
}

// Holds references to the painter, settings and request, so it must not outlive the call that
// supplied them.
class GraphPainter {
 public:
  GraphPainter(QPainter& painter, const Database::DocumentSettings& settings, const GraphPaintRequest& request)
      : painter_(painter), settings_(settings), request_(request) {}

  void Legend(const Layout::GraphPageLayout& page) {
    for (int i = 0; i < Layout::kGraphSeriesCount; ++i) {
      const Layout::LegendEntry& entry = page.legend[i];
      if (entry.label.Empty()) continue;
      OutlinedBox(painter_, entry.swatch, SeriesColour(settings_, i));
      const bool selected = request_.screen && i == request_.selectedEntry;
      painter_.fillRect(ToQRect(entry.label), selected ? ToQColor(Layout::kSelectionGrey) : Qt::white);
      // The text is drawn with TextDontClip, so this clip is what keeps a long name inside its
      // label.
      painter_.setClipRect(ToQRect(entry.label));
      painter_.setPen(ToQColor(settings_.graphSeriesFlags[i] ? Layout::kLegendShownRed : Layout::kLegendHiddenGrey));
      painter_.drawText(ToQRect(entry.label), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
                        QString::fromStdString(entry.text));
      painter_.setClipping(false);
    }
  }

  void Picker(const Layout::GraphPageLayout& page) {
    const Rect& picker = page.picker;
    if (picker.Empty()) return;
    OutlinedBox(painter_, picker, Qt::white);
    // The image leaves out the one-pixel frame on each side: a picker 100 wide gives 98 columns,
    // and image pixel (0, 0) lies at left + 1, top + 1. Colours come from PickerColourAt in page
    // coordinates, the function the mouse code also asks, so the colour seen is the colour picked.
    QImage fill(picker.right - picker.left - 2, picker.bottom - picker.top - 2, QImage::Format_RGB32);
    for (int y = 0; y < fill.height(); ++y)
      for (int x = 0; x < fill.width(); ++x)
        if (const auto colour = Layout::PickerColourAt(picker, picker.left + 1 + x, picker.top + 1 + y))
          fill.setPixelColor(x, y, ToQColor(*colour));
    painter_.drawImage(picker.left + 1, picker.top + 1, fill);
    OutlinedBox(painter_, page.preview, ToQColor(request_.picked));
  }

  // Needs geometry.plot to be set, which PaintGraphPage checks. The axes go first so that the
  // series lie over them, and a later series covers an earlier one where they cross.
  void Chart(const Layout::GraphPage& graph) {
    const Layout::GraphPlot& plot = *graph.geometry.plot;
    // Must come before MonthAxis, which sets no pen of its own and draws in the black left by this
    // call.
    ValueAxis(plot, graph.style);
    MonthAxis(plot, graph.data, settings_.offsetYear != 0);
    for (int i = 0; i < Layout::kGraphSeriesCount; ++i)
      if (settings_.graphSeriesFlags[i]) Series(plot, graph.data.series[i], SeriesColour(settings_, i));
  }

 private:
  void Text(const QRect& rect, int alignment, const std::string& text) {
    painter_.drawText(rect, alignment | Qt::TextDontClip | Qt::TextSingleLine, QString::fromStdString(text));
  }

  void ValueAxis(const Layout::GraphPlot& plot, Layout::NumberStyle style) {
    const Layout::Metrics& m = request_.metrics;
    painter_.setPen(Qt::black);
    painter_.drawLine(plot.area.left, plot.area.top, plot.area.left, plot.area.bottom);
    // The end is included, since n intervals have n + 1 grid values.
    for (int i = 0; i <= plot.axis.Intervals(); ++i) {
      const int y = plot.GridY(i);
      painter_.drawLine(plot.area.left - m.gap, y, plot.area.left - 1, y);
      // Centres the label on its tick: with y at 100 and text 14 high, the label starts at 93.
      const QRect label(plot.labels.left, y - m.textHeight / 2, plot.labels.right - plot.labels.left, m.textHeight);
      Text(label, Qt::AlignRight | Qt::AlignTop, Layout::FormatAmount(plot.axis.GridValue(i), style));
    }
    painter_.drawLine(plot.area.left, plot.zeroY, plot.area.right, plot.zeroY);
  }

  void MonthAxis(const Layout::GraphPlot& plot, const Layout::GraphData& data, bool offsetYear) {
    const Layout::Metrics& m = request_.metrics;
    for (int k = 0; k <= plot.intervals; ++k) {
      const int x = plot.MonthX(k);
      const bool labelled = plot.Labelled(k);
      // The tick crosses the zero line and reaches further down where the month has a label.
      painter_.drawLine(x, plot.zeroY - m.halfGap, x, plot.zeroY + (labelled ? m.gap : m.halfGap));
      if (!labelled) continue;
      const std::string text = Layout::MonthLabel(k, data.startMonth, data.firstYearNumber, offsetYear);
      const int textWidth = painter_.fontMetrics().horizontalAdvance(QString::fromStdString(text));
      // A box twice the text's width centres it on the tick: for x at 200 and text 30 wide it runs
      // from 170 to 230. The labels hang below the zero line, so they move with it and not with
      // the bottom of the plot.
      Text(QRect(x - textWidth, plot.zeroY + m.pad, 2 * textWidth, m.textHeight), Qt::AlignHCenter | Qt::AlignTop,
           text);
    }
  }

  void Series(const Layout::GraphPlot& plot, const std::vector<Database::Money>& values, const QColor& colour) {
    // With a gap of 4 the dot is 5: the ellipse starts 2 pixels before the point with size 4, and
    // its outline adds the fifth pixel, which centres it on the point.
    const int dot = request_.metrics.gap + 1;
    painter_.setPen(colour);
    painter_.setBrush(colour);
    QPoint previous;
    for (int k = 0; k < static_cast<int>(values.size()); ++k) {
      const QPoint point(plot.MonthX(k), plot.ValueY(values[k]));
      // The first value has no predecessor and gets only its dot.
      if (k > 0) painter_.drawLine(previous, point);
      painter_.drawEllipse(point.x() - dot / 2, point.y() - dot / 2, dot - 1, dot - 1);
      previous = point;
    }
    painter_.setBrush(Qt::NoBrush);
    painter_.setPen(Qt::black);
  }

  QPainter& painter_;
  const Database::DocumentSettings& settings_;
  const GraphPaintRequest& request_;
};

}  // namespace

void PaintGraphPage(QPainter& painter, const Layout::GraphPage& graph, const Database::DocumentSettings& settings,
                    const GraphPaintRequest& request) {
  GraphPainter painted(painter, settings, request);
  // While a job prints, the screen's page keeps only its picker; the paper's own call has screen
  // false and so still draws everything else.
  const bool drawsSeries = !(request.screen && request.printing);
  if (drawsSeries) painted.Legend(graph.geometry);
  if (request.screen) painted.Picker(graph.geometry);
  if (drawsSeries && graph.geometry.plot) painted.Chart(graph);
}

GraphEdit PressOnGraph(GraphPageState& state, const Layout::GraphPageLayout& page, Point point) {
  GraphEdit edit;
  // The picker reacts to a press only while an entry is selected.
  if (state.selectedEntry >= 0) {
    if (const auto colour = Layout::PickerColourAt(page.picker, point.x, point.y)) {
      state.picked = *colour;
      edit.recoloured = state.selectedEntry;
      state.picking = true;
      edit.damage.all = true;
    } else {
      state.selectedEntry = -1;
      edit.damage.all = true;
    }
  }
  // Reached after a deselection too, so one press moves the selection: with entry 3 selected, a
  // press on entry 5 takes selectedEntry from 3 to -1 to 5 and switches series 5. Pressing the
  // selected entry again switches its series back and leaves it selected.
  const int entry = page.EntryAt(point.x, point.y);
  if (entry >= 0) {
    edit.toggled = entry;
    state.selectedEntry = entry;
    edit.damage.all = true;
  }
  return edit;
}

GraphEdit MoveOnGraph(GraphPageState& state, const Layout::GraphPageLayout& page, Point point) {
  GraphEdit edit;
  const std::optional<Layout::Colour> colour = Layout::PickerColourAt(page.picker, point.x, point.y);
  // Off the picker nothing changes: the last colour stays picked and picking stays on, so a drag
  // that comes back goes on recolouring.
  if (!colour) return edit;
  state.picked = *colour;
  edit.damage.Add(page.preview);
  if (state.selectedEntry >= 0 && state.picking) {
    edit.recoloured = state.selectedEntry;
    // Hovering alters only the preview box, but a recoloured series also changes its swatch and
    // its line.
    edit.damage.all = true;
  }
  return edit;
}

// The selection stays, so another press in the picker recolours the same series.
void ReleaseOnGraph(GraphPageState& state) { state.picking = false; }

}  // namespace View
