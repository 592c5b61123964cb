#include "view/layout/statement_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "view/layout/statement_sections.h"

namespace Layout {

namespace {

// The widest amount the columns always hold: -99,999,999.99 in the page's format.
constexpr Database::Money kWidestAmount = -9'999'999'999;

Database::Money Magnitude(Database::Money amount) {
  if (amount == std::numeric_limits<Database::Money>::min()) return std::numeric_limits<Database::Money>::max();
  return amount < 0 ? -amount : amount;
}

// A negative amount of nines with as many digits as the largest amount the page shows, and no fewer
// than kWidestAmount: its text is as wide as any amount of the page in either sign, digits being
// equally wide in the fonts a statement uses.
Database::Money WidestShown(const StatementPage& page) {
  Database::Money largest = Magnitude(kWidestAmount);
  for (const StatementRow& row : page.rows) {
    if (!row.hasAmounts) continue;
    for (int month : page.months) largest = std::max(largest, Magnitude(row.amounts[month]));
    largest = std::max(largest, Magnitude(row.total));
  }
  Database::Money nines = 9;
  while (nines < largest && nines <= std::numeric_limits<Database::Money>::max() / 10) nines = nines * 10 + 9;
  return -nines;
}

Span SpanAt(int left, int width) { return {left, left + width}; }

Columns PlaceColumns(const StatementPage& page, const Metrics& metrics, const MeasureText& measure,
                     const Placement& placement) {
  const int margin = metrics.margin;
  Columns columns;
  columns.description = SpanAt(placement.content.left, DescriptionWidth(page, measure));
  columns.taxRate = SpanAt(columns.description.right + margin,
                            page.taxName && placement.taxRateColumn ? measure(*page.taxName) : 0);
  const int valueLeft = columns.taxRate.right + margin;
  columns.valueArea = {valueLeft, std::max(valueLeft, placement.content.right)};
  // The amount columns widen to the page's widest amount, so that no figure is cut; "%" keeps its width.
  const int standardWidth = measure(FormatAmount(kWidestAmount, page.style));
  columns.valueWidth = std::max(standardWidth, measure(FormatAmount(WidestShown(page), page.style)));

  // Months outside the year take no room; each month after the first starts a margin further on.
  for (Span& month : columns.months) month = {valueLeft, valueLeft};
  int left = valueLeft + placement.offsetX;
  for (int month : page.months) {
    columns.months[month] = SpanAt(left, columns.valueWidth);
    left += columns.valueWidth + margin;
  }
  columns.total = SpanAt(columns.months[page.LastMonth()].right + 2 * margin, columns.valueWidth);
  columns.percentage = page.percentageColumn ? SpanAt(columns.total.right + 2 * margin, standardWidth * 2 / 3)
                                             : Span{columns.total.right, columns.total.right};
  return columns;
}

// Works from widths alone, so scrolling does not change the range. With w = 80, a margin of 10 and
// 12 months it gives 80 + 90 * 12 + 20 = 1180, one margin more than the 1170 from the first
// month's left to Total's right.
int ScrollWidth(const StatementPage& page, const Metrics& metrics, const Columns& columns) {
  const int w = columns.valueWidth;
  const int months = w + (w + metrics.margin) * page.monthCount + 2 * metrics.margin;
  return page.percentageColumn ? months + columns.percentage.Width() + 2 * metrics.margin : months;
}

}  // namespace

int DescriptionWidth(const StatementPage& page, const MeasureText& measure) {
  // The widest of the summaries' labels.
  const int width = measure(kNetSurplusBeforeInterestLabel);
  return page.taxName ? std::max(width, measure(SummaryLabel(Summary::kNetMovement, page.taxName))) : width;
}

Metrics MetricsAt(int zoom, double dotsPerMillimetre, int textHeight) {
  // Lengths are given in hundredths of a millimetre per percent of zoom.
  auto length = [&](double hundredthsPerPercent) {
    // At 100 % and 4 dots per millimetre, 2.5 becomes 100 * 2.5 * 0.01 * 4 = 10 units. The text
    // height is not scaled here, so it must already suit the zoom.
    return static_cast<int>(std::lround(zoom * hundredthsPerPercent * 0.01 * dotsPerMillimetre));
  };
  return Metrics{textHeight, length(0.5), length(1.0), length(1.5), length(2.5)};
}

void PlaceStatement(StatementPage& page, const Metrics& metrics, const MeasureText& measure,
                    const Placement& placement) {
  StatementGeometry& geometry = page.geometry;
  geometry.columns = PlaceColumns(page, metrics, measure, placement);
  geometry.scrollWidth = ScrollWidth(page, metrics, geometry.columns);
  const Rect& content = placement.content;
  geometry.headerTop = content.top;
  geometry.body = {content.left, content.top + metrics.textHeight + metrics.margin, content.right,
                   std::max(content.bottom, content.top + metrics.textHeight + metrics.margin)};
  // Every slot is reset to an empty rectangle, so no hit area survives from an earlier placement.
  // The counts must exceed the index of each row that has hitRows, since the loop below writes by
  // index unchecked.
  for (int group = 0; group < kRowGroupCount; ++group)
    geometry.hitRects[group].assign(page.groupRowCounts[group], Rect{});

  const int rowHeight = metrics.RowHeight();
  const int firstTop = geometry.body.top + placement.offsetY;
  int top = firstTop;
  int lastBottom = firstTop;
  for (StatementRow& row : page.rows) {
    row.rect = {geometry.columns.description.left, top, geometry.columns.total.right, top + rowHeight};
    // One rectangle can span a whole block: with rows 20 high, a top of 100 and hitRows of 3, it
    // runs from 100 to 160.
    if (row.hitRows > 0)
      geometry.hitRects[row.group][row.index] = {row.rect.left, top, row.rect.right, top + row.hitRows * rowHeight};
    // Blank rows still take up height, but those at the end do not lengthen the body.
    if (row.kind != RowKind::kBlank) lastBottom = row.rect.bottom;
    top += rowHeight;
  }
  // Both ends include offsetY, so it cancels out; a page with no rows gives 0.
  geometry.bodyHeight = lastBottom - firstTop;
}

std::optional<RowAddress> RowAt(const StatementPage& page, int x, int y) {
  const StatementGeometry& geometry = page.geometry;
  if (!geometry.body.Contains(x, y)) return std::nullopt;
  for (int group = 0; group < kRowGroupCount; ++group)
    for (int index = 0; index < static_cast<int>(geometry.hitRects[group].size()); ++index)
      if (geometry.hitRects[group][index].Contains(x, y)) return RowAddress{group, index};
  return std::nullopt;
}

}  // namespace Layout
