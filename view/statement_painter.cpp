/*
 * Paints a laid-out statement page through a QPainter, and separately the label of a dragged row.
 * PaintStatementPage makes a PagePainter for one call and runs its steps from back to front:
 * header texts, tabs and panel, then the grid on a year page. Positions come from the layout; here
 * they are only intersected with the areas that may show them. Text goes through DrawCell, which
 * sets a clip for each cell and switches clipping off afterwards, so no step relies on a clip left
 * by an earlier one.
 */
#include "view/statement_painter.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

#include "view/layout/colour.h"
#include "view/layout/page_texts.h"

namespace View {

namespace {

using Layout::Rect;
using Layout::Span;

QColor ToQColor(Layout::Colour colour) { return QColor(colour.red, colour.green, colour.blue); }
// Right and bottom are exclusive in a Rect, while QRect takes a width and height: 10 to 30 becomes
// a width of 20.
QRect ToQRect(const Rect& rect) { return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top); }
// The length is passed because a string_view need not end in a null character.
QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Rectangles that do not overlap give a right below the left or a bottom below the top, so callers
// test the result or use it only as a limit.
Rect Intersect(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// A 1-pixel outline covers the rectangle's last column and row as well, as on the other devices.
QRect OutlineRect(const Rect& rect) { return ToQRect(rect).adjusted(0, 0, -1, -1); }

// Draws a text aligned in `cell` and cut at `bounds`.
void DrawCell(QPainter& painter, const Rect& cell, const Rect& bounds, int alignment, const QString& text,
              Layout::Colour colour) {
  // Only the clip uses the intersection; the text is aligned in the whole cell. A cell half
  // scrolled out therefore shows half its text instead of moving the text into the visible part.
  const Rect visible = Intersect(cell, bounds);
  if (visible.Empty() || text.isEmpty()) return;
  painter.setClipRect(ToQRect(visible));
  painter.setPen(ToQColor(colour));
  painter.drawText(ToQRect(cell), alignment | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, text);
  // This turns clipping off altogether, so a clip set by the caller does not outlast the first
  // text drawn.
  painter.setClipping(false);
}

Rect Cell(Span column, int top, int height) { return {column.left, top, column.right, top + height}; }

// The corner is a diameter: 10 gives radii of 5. The brush is reset so that shapes drawn later are
// not filled.
void DrawRoundedBox(QPainter& painter, const Rect& rect, int corner, Layout::Colour fill) {
  painter.setPen(Qt::black);
  painter.setBrush(ToQColor(fill));
  painter.drawRoundedRect(OutlineRect(rect), corner / 2.0, corner / 2.0);
  painter.setBrush(Qt::NoBrush);
}

// Keeps references to the painter, layout and options, so it must not outlive the call that
// supplied them.
class PagePainter {
 public:
  PagePainter(QPainter& painter, const Layout::PageLayout& layout, const PaintOptions& options)
      : painter_(painter), layout_(layout), options_(options), metrics_(layout.metrics) {}

  void HeaderLine() {
    HeaderText(layout_.frame.taxMode, Qt::AlignLeft, ToQString(layout_.taxModeText));
    HeaderText(layout_.frame.lastModified, Qt::AlignRight, ToQString(layout_.lastModifiedText));
  }

  // A header text too wide for its row ends in an ellipsis rather than running under the other.
  void HeaderText(const Rect& row, int alignment, const QString& text) {
    // Measured with the painter's current font, which has to be the one the page was laid out in
    // for the widths to agree.
    const QString shown = painter_.fontMetrics().elidedText(text, Qt::ElideRight, row.right - row.left);
    DrawCell(painter_, row, row, alignment, shown, Layout::kHeaderRed);
  }

  void TabsAndPanel() {
    const auto& tabs = layout_.frame.tabs;
    const int shownTab = layout_.view.yearIndex;
    for (int tab = 0; tab < static_cast<int>(tabs.size()); ++tab) {
      DrawRoundedBox(painter_, tabs[tab], metrics_.margin, Layout::kWhite);
      const bool selected = tab == shownTab;
      const QString label = ToQString(layout_.tabLabels[tab]);
      // The rectangle is as wide as the label itself, so the selection grey lies behind the text
      // and not across the whole tab.
      const Rect text = {tabs[tab].left + metrics_.pad, tabs[tab].top + metrics_.gap,
                         tabs[tab].left + metrics_.pad + painter_.fontMetrics().horizontalAdvance(label),
                         tabs[tab].top + metrics_.gap + metrics_.textHeight};
      if (selected && options_.tabHoldsSelection && options_.screen)
        painter_.fillRect(ToQRect(text), ToQColor(Layout::kSelectionGrey));
      DrawCell(painter_, text, text, Qt::AlignLeft, label, selected ? Layout::kHeaderRed : Layout::kUnselectedTabGrey);
    }
    const Rect& panel = layout_.frame.panel;
    // Drawn after the tabs, so that the white line below can erase the part of the panel's top
    // edge under the shown tab.
    DrawRoundedBox(painter_, panel, metrics_.margin, Layout::kWhite);
    // The shown tab opens into the panel.
    if (shownTab >= 0 && shownTab < static_cast<int>(tabs.size())) {
      const Rect& shown = tabs[shownTab];
      painter_.setPen(Qt::white);
      // Both ends of the line are painted. A tab from 10 to 30 has its outline in columns 10 and
      // 29, and the line runs from 11 to 28, leaving both sides intact.
      painter_.drawLine(shown.left + 1, panel.top, shown.right - 2, panel.top);
    }
  }

  void Grid(const Layout::StatementPage& page, const Rect& content) {
    const Layout::Columns& columns = page.geometry.columns;
    // The months, the total and the percentage scroll sideways, so they are cut at the value area
    // and cannot run over the description and tax columns.
    const Rect values = Intersect(content, {columns.valueArea.left, content.top, columns.valueArea.right, content.bottom});
    const int top = page.geometry.headerTop;
    const int h = metrics_.textHeight;
    DrawCell(painter_, Cell(columns.description, top, h), content, Qt::AlignLeft, ToQString(Layout::kDescriptionHeader),
             Layout::kHeaderRed);
    if (page.taxName)
      DrawCell(painter_, Cell(columns.taxRate, top, h), content, Qt::AlignLeft, ToQString(*page.taxName),
               Layout::kHeaderRed);
    for (int month : page.months)
      DrawCell(painter_, Cell(columns.months[month], top, h), values, Qt::AlignRight, ToQString(Layout::MonthHeading(page, month)),
               Layout::kHeaderRed);
    DrawCell(painter_, Cell(columns.total, top, h), values, Qt::AlignRight, ToQString(Layout::kTotalHeader),
             Layout::kHeaderRed);
    if (page.percentageColumn)
      DrawCell(painter_, Cell(columns.percentage, top, h), values, Qt::AlignRight,
               ToQString(Layout::kPercentageHeader), Layout::kHeaderRed);

    // Rows are cut at the body, which keeps scrolled rows from painting over the header row.
    const Rect body = Intersect(page.geometry.body, content);
    const Rect bodyValues = Intersect(body, values);
    // Filled before the rows are drawn, so their text lies on top of the grey. The group must be a
    // valid one, as only the row index is checked.
    if (options_.screen && options_.selectedRow) {
      const auto& rects = page.geometry.hitRects[options_.selectedRow->group];
      if (options_.selectedRow->index < static_cast<int>(rects.size()))
        painter_.fillRect(ToQRect(Intersect(rects[options_.selectedRow->index], body)),
                          ToQColor(Layout::kSelectionGrey));
    }
    for (const Layout::StatementRow& row : page.rows) {
      // A row that only touches an edge is outside: with the body starting at 100, a row from 80
      // to 100 is skipped, while one from 81 to 101 shows its last pixel line.
      if (row.rect.bottom <= body.top || row.rect.top >= body.bottom) continue;
      Row(page, row, Intersect(body, content), bodyValues);
    }
  }

 private:
  void Row(const Layout::StatementPage& page, const Layout::StatementRow& row, const Rect& body, const Rect& values) {
    const Layout::Columns& columns = page.geometry.columns;
    const int top = row.rect.top;
    const int height = row.rect.bottom - row.rect.top;
    // A label too long for its column ends in an ellipsis rather than being cut off unseen.
    const QString label =
        painter_.fontMetrics().elidedText(ToQString(row.label), Qt::ElideRight, columns.description.Width());
    DrawCell(painter_, Cell(columns.description, top, height), body, Qt::AlignLeft, label, row.colour);
    if (!row.taxCode.empty())
      DrawCell(painter_, Cell(columns.taxRate, top, height), body, Qt::AlignHCenter, ToQString(row.taxCode), row.colour);
    // Such a row ends after its label and tax code, and gets no rule either.
    if (!row.hasAmounts) return;
    for (int month : page.months)
      DrawCell(painter_, Cell(columns.months[month], top, height), values, Qt::AlignRight,
               ToQString(Layout::FormatAmount(row.amounts[month], page.style)),
               Layout::AmountColour(row, month));
    DrawCell(painter_, Cell(columns.total, top, height), values, Qt::AlignRight,
             ToQString(Layout::FormatAmount(row.total, page.style)),
             Layout::TotalColour(row));
    if (page.percentageColumn && row.percentage)
      DrawCell(painter_, Cell(columns.percentage, top, height), values, Qt::AlignRight,
               ToQString(Layout::FormatPercentage(*row.percentage, page.style.brackets)), Layout::TotalColour(row));
    // The rule sits on the row's top pixel line, so a row whose top has scrolled above the body
    // loses it while its lower part still shows.
    if (row.ruled && top >= body.top && top < body.bottom) Rules(page, row, values);
  }

  // The rule above a total: across the months, across "Total", and across "%" when the row has one.
  void Rules(const Layout::StatementPage& page, const Layout::StatementRow& row, const Rect& values) {
    const Layout::Columns& columns = page.geometry.columns;
    // Lines do not pass through DrawCell, so the clip is set and cleared here.
    painter_.setClipRect(ToQRect(values));
    painter_.setPen(Qt::black);
    // The right edge is exclusive but drawLine paints its end point, hence the minus one. An empty
    // span draws nothing.
    auto rule = [&](int left, int right) {
      if (right > left) painter_.drawLine(left, row.rect.top, right - 1, row.rect.top);
    };
    // Starts at the fixed left edge of the value area and ends at the last month's right edge,
    // which moves with scrolling; once that is left of the area, no line is drawn.
    rule(columns.valueArea.left, columns.months[page.LastMonth()].right);
    rule(columns.total.left, columns.total.right);
    if (page.percentageColumn && row.percentage) rule(columns.percentage.left, columns.percentage.right);
    painter_.setClipping(false);
  }

  QPainter& painter_;
  const Layout::PageLayout& layout_;
  const PaintOptions& options_;
  const Layout::Metrics& metrics_;
};

}  // namespace

void PaintStatementPage(QPainter& painter, const Layout::PageLayout& layout, const PaintOptions& options) {
  // Without tabs there is no page to paint, not even the header.
  if (layout.frame.tabs.empty()) return;
  PagePainter pagePainter(painter, layout, options);
  pagePainter.HeaderLine();
  pagePainter.TabsAndPanel();
  // Other pages get only their header, tabs and panel here.
  if (layout.yearPage) pagePainter.Grid(layout.page, layout.grid);
}

void PaintDragLabel(QPainter& painter, const Layout::Rect& rect, const QString& label, const Layout::Metrics& metrics) {
  DrawRoundedBox(painter, rect, metrics.margin, Layout::kDragGrey);
  // The text box reaches the label's right edge without padding, and a longer label is cut there.
  const Rect text = {rect.left + metrics.pad, rect.top + metrics.gap, rect.right, rect.top + metrics.gap + metrics.textHeight};
  DrawCell(painter, text, rect, Qt::AlignLeft, label, Layout::kHeaderRed);
}

}  // namespace View
