/*
 * Prints a workbook by measuring, laying out and drawing for the same printer. The sheet's
 * geometry and the workbook's margins give the drawing area, the print job lays out pages one at a
 * time within it, and each page goes to the statement painter, then to the compare or graph
 * painter if it carries such content. The font measured with must also be the one drawn with, or
 * text would not fit its layout.
 */
#include "view/print_job.h"

#include <QPainter>
#include <QPrinter>

#include "model/pert.h"
#include "model/workbook_file.h"
#include "view/compare_page.h"
#include "view/graph_page.h"
#include "view/page_font.h"
#include "view/statement_painter.h"

namespace View {

Layout::Paper PaperOf(const QPrinter& printer) {
  const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
  const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
  Layout::Paper sheet;
  // The offsets are the unprintable strip at the left and top: the printable area's corner
  // measured from the paper's corner.
  sheet.offsetX = page.left() - paper.left();
  sheet.offsetY = page.top() - paper.top();
  sheet.printableWidth = page.width();
  sheet.printableHeight = page.height();
  sheet.paperWidth = paper.width();
  sheet.paperHeight = paper.height();
  // Resolution is in dots per inch and an inch is 25.4 mm, so 600 dpi gives about 23.6 dots per
  // millimetre.
  sheet.dotsPerMillimetre = printer.resolution() / 25.4;
  return sheet;
}

namespace {

// Scaled about the content's corner, so that the tables fit the paper's width.
void PaintScaledComparePage(QPainter& painter, const Layout::ComparePage& page) {
  painter.save();
  // The transforms apply to a point in reverse order. With the corner at 100 and a scale of 0.5, x
  // = 300 becomes 200, then 100, then 200, while the corner itself stays at 100.
  painter.translate(page.content.left, page.content.top);
  painter.scale(page.scale, page.scale);
  painter.translate(-page.content.left, -page.content.top);
  PaintComparePage(painter, page.geometry);
  painter.restore();
}

}  // namespace

void PaintPrintedPage(QPainter& painter, const Layout::PageLayout& page, const Database::DocumentSettings& settings) {
  PaintOptions options;
  options.screen = false;
  PaintStatementPage(painter, page, options);
  if (page.compare) PaintScaledComparePage(painter, *page.compare);
  if (!page.graph) return;
  GraphPaintRequest request;
  request.metrics = page.metrics;
  request.screen = false;
  PaintGraphPage(painter, *page.graph, settings, request);
}

std::optional<int> PrintWorkbook(QPrinter& printer, const Database::CPERT& pert,
                                 const Database::DocumentSettings& settings, const Layout::PrintChoice& choice,
                                 int savedYear) {
  const QFont font = PageFont(settings, 100, QFont(), &printer);
  const FontMeasure measure(font, &printer);
  Layout::PageDevice device;
  device.area = Layout::PrintableArea(
      PaperOf(printer), {pert.marginTop, pert.marginLeft, pert.marginBottom, pert.marginRight});
  device.dotsPerMillimetre = printer.resolution() / 25.4;
  device.zoom = 100;
  device.screen = false;
  // The graph series come from the document's settings, replacing those in the caller's choice.
  Layout::PrintChoice withSeries = choice;
  withSeries.series = settings.graphSeriesFlags;
  Layout::PrintJob job(pert, settings.lastModified, device, measure, withSeries, savedYear);
  // Laid out before the painter begins, so that a choice with no pages returns 0 without starting
  // a print.
  std::optional<Layout::PageLayout> page = job.Page(1);
  if (!page) return 0;
  QPainter painter;
  if (!painter.begin(&printer)) return std::nullopt;
  painter.setFont(font);
  int printed = 0;
  while (page) {
    // Beginning the painter already supplies the first sheet, so a new one is asked for only from
    // the second page on.
    if (printed > 0 && !printer.newPage()) return std::nullopt;
    PaintPrintedPage(painter, *page, settings);
    // Pages are numbered from 1: after the first is drawn the count becomes 1 and page 2 is
    // requested, until the job has none left.
    page = job.Page(++printed + 1);
  }
  if (!painter.end()) return std::nullopt;
  return printed;
}

}  // namespace View
