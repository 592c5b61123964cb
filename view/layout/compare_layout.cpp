/*
 * Turns the compared copies' figures into the rectangles, points, texts and colours of one page or
 * panel. The rows of both tables are built first, since a column's width depends on every text in
 * it, and the row rectangles in turn take their sides from the finished columns. The chart, when
 * the view asks for one, takes the top of the content: its legend is placed first, then the value
 * axis and plot, and the remaining parts are positioned on that plot. The tables get the height
 * left over. On screen every row is placed, shifted by the scroll offsets; on paper placing stops
 * at the page's bottom and reports the row to continue with.
 */
#include "view/layout/compare_layout.h"

#include <algorithm>

#include "view/layout/compare_table.h"
#include "view/layout/number_format.h"
#include "view/layout/statement_cash.h"

namespace Layout {

namespace {

using Database::Money;

// The widest amount a column holds, as the statement's value columns do: -99,999,999.99.
constexpr Money kWidestAmount = -9'999'999'999;
constexpr std::string_view kBandLegend = "O/D limit";
// Only measured, never drawn: its width is what the plot's placing is told a label along the
// bottom needs.
constexpr std::string_view kWidestYearLabel = "Nov 9999";

constexpr Colour kPalette[] = {{0, 90, 200},  {220, 110, 0},  {0, 150, 70},  {150, 60, 180},
                               {0, 160, 170}, {180, 40, 100}, {120, 100, 0}, {90, 90, 90}};

// An amount without the space that lines positive amounts up under bracketed ones.
std::string Trimmed(std::string text) {
  // For a text of spaces only, find_last_not_of returns npos, and npos + 1 wraps to 0, so the
  // whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The rows of both tables in order, their texts and colours, before they are placed.
struct TableRows {
  // The month table's header and rows come first, then the year table's. Paper pages address rows
  // by their index in this joint list, so its order must stay the same from one page to the next.
  std::vector<ComparePlacedRow> rows;
  std::vector<bool> amountColumns[2];  // the columns as wide as the widest amount
};

// The texts and colours of a placed row run in parallel, one colour per cell, here all the header
// colour.
ComparePlacedRow HeaderRow(int table, const CompareTable& source) {
  ComparePlacedRow row;
  row.table = table;
  row.header = true;
  row.texts = source.header;
  row.colours.assign(row.texts.size(), kHeaderRed);
  return row;
}

// Appends one table's header and rows and notes which columns hold amounts. A column counts as
// soon as one cell in it is an amount, so a low balance column with some empty cells still gets
// the standard width. A limitColumn of -1 matches no index and leaves the table without a grey
// column.
void AddTable(TableRows& out, int table, const CompareTable& source, const CompareFigures& figures, int limitColumn) {
  out.rows.push_back(HeaderRow(table, source));
  std::vector<bool>& amounts = out.amountColumns[table];
  amounts.assign(source.header.size(), false);
  const auto amount = [&](Money value) { return FormatAmount(value, figures.style); };
  for (const CompareTableRow& from : source.rows) {
    // The reference stays valid because nothing else is appended to the list before this row is
    // finished.
    ComparePlacedRow& row = out.rows.emplace_back();
    row.table = table;
    row.ruled = from.startsSpan;
    row.texts = CellTexts(from, amount, CashMonthText);
    for (std::size_t i = 0; i < from.cells.size(); ++i) {
      const CompareCell& cell = from.cells[i];
      if (cell.kind == CompareCell::Kind::kAmount) amounts[i] = true;
      const bool limit = static_cast<int>(i) == limitColumn;
      // Red for a balance beyond its limit goes before the grey of the limit column.
      row.colours.push_back(cell.beyondLimit ? kOverdrawnRed : limit ? kLineGrey : kBlack);
    }
  }
}

// The month table's O/D limit column is grey, as the statement's "O/D Limit" row is.
TableRows BuildRows(const CompareFigures& figures, const CompareTable (&tables)[2]) {
  TableRows rows;
  // Column 0 is the month and columns 1 to n are the copies, so the limit follows at n + 1: with
  // three copies it is column 4. This must stay in step with the column order of MonthTable.
  AddTable(rows, 0, tables[0], figures, static_cast<int>(figures.copies.size()) + 1);
  AddTable(rows, 1, tables[1], figures, -1);
  return rows;
}

// Each column as wide as its widest cell, and amounts no narrower than the standard amount, so that
// no figure is cut however large; a margin apart, two after the first.
std::vector<CompareColumn> PlaceColumns(const TableRows& rows, int table, const CompareTable& source, int left,
                                        const Metrics& metrics, const MeasureText& measure, int amountWidth) {
  // Expects no row to have more cells than the header, as the widths are sized by the header. With
  // a left of 10, a margin of 8 and a first column 60 wide, the first span is 10 to 70 and the
  // second starts at 86; later columns start 8 after the one before.
  const std::vector<bool>& amounts = rows.amountColumns[table];
  std::vector<int> widths(amounts.size(), 0);
  for (const ComparePlacedRow& row : rows.rows) {
    if (row.table != table) continue;
    for (std::size_t i = 0; i < row.texts.size(); ++i) widths[i] = std::max(widths[i], measure(row.texts[i]));
  }
  std::vector<CompareColumn> columns;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    // Only a minimum: an amount wider than the standard one has already raised widths[i] and keeps
    // its full width.
    const int width = amounts[i] ? std::max(widths[i], amountWidth) : widths[i];
    columns.push_back({{left, left + width}, source.aligns[i]});
    left += width + (i == 0 ? 2 : 1) * metrics.margin;
  }
  return columns;
}

// Builds the chart in one pass over the figures. It keeps references to the figures, the metrics
// and the measuring function, so it must not outlive them; the layout uses it as a temporary
// within a single statement.
class ChartBuilder {
 public:
  ChartBuilder(const CompareFigures& figures, const Metrics& metrics, const MeasureText& measure)
      : figures_(figures), metrics_(metrics), measure_(measure) {}

  // The order matters: Legend decides how much width the plot gets, and Plot must have set
  // chart.plot before the later steps dereference it. Without months the chart comes back with its
  // legend but no plot, so a user of the result has to check the optional.
  CompareChart Build(const Rect& area) {
    CompareChart chart;
    chart.area = area;
    const Rect plotRect = Legend(chart, area);
    if (figures_.months.empty()) return chart;
    Plot(chart, plotRect);
    Band(chart);
    YearLabels(chart);
    Traces(chart);
    Lows(chart);
    return chart;
  }

 private:
  int MonthCount() const { return static_cast<int>(figures_.months.size()); }

  // The legend down the chart's right side; the plot takes the rest.
  Rect Legend(CompareChart& chart, const Rect& area) {
    // Each entry is a square swatch as high as the text, a gap and the name. With a text height of
    // 16, a gap of 4, a widest name of 80 and a right edge at 800, the legend starts at 700 and
    // the plot's area ends one margin before that.
    const int h = metrics_.textHeight;
    int widest = measure_(kBandLegend);
    for (const ComparedCopy& copy : figures_.copies) widest = std::max(widest, measure_(copy.name));
    const int left = std::max(area.left, area.right - (h + metrics_.gap + widest));
    int top = area.top;
    auto add = [&](const std::string& text, Colour colour) {
      const int bottom = std::min(top + h, area.bottom);
      chart.legend.push_back(
          {{left, top, left + h, bottom}, {{left + h + metrics_.gap, top, area.right, bottom}, text}, colour});
      top += h + metrics_.gap;
    };
    for (int c = 0; c < static_cast<int>(figures_.copies.size()); ++c)
      add(figures_.copies[c].name, CompareColour(figures_, c));
    add(std::string(kBandLegend), kOverdraftBand);
    return {area.left, area.top, left - metrics_.margin, area.bottom};
  }

  // The axis holds every balance and every negated limit; the year labels go below the plot.
  void Plot(CompareChart& chart, const Rect& plotRect) {
    // Both ends start at 0, so the range handed to the axis includes zero even when every balance
    // is positive or every one is negative. A limit of 5,000.00 is held as 500000 and pulls the
    // minimum down to -500000 or lower, which keeps the band within the range.
    Money min = 0, max = 0;
    for (int k = 0; k < MonthCount(); ++k) {
      min = std::min(min, -figures_.OverdraftLimit(k));
      for (const ComparedCopy& copy : figures_.copies) {
        min = std::min(min, copy.months[k].closingBalance);
        max = std::max(max, copy.months[k].closingBalance);
      }
    }
    const GraphAxis axis = ScaleAxis(min, max);
    GraphTextSizes sizes;
    sizes.textHeight = metrics_.textHeight;
    sizes.topLabel = measure_(FormatAmount(axis.Top(), figures_.style));
    sizes.bottomLabel = measure_(FormatAmount(axis.Bottom(), figures_.style));
    sizes.monthLabel = measure_(kWidestYearLabel);
    // Takes off the strip that YearLabels fills later: a pad, then one line of text under the
    // plot.
    Rect above = plotRect;
    above.bottom -= metrics_.textHeight + metrics_.pad;
    // A line through n months has n - 1 steps, so 12 months give 11. A single month would give 0
    // and is raised to 1.
    const GraphPlot plot = PlaceGraphPlot(above, axis, std::max(1, MonthCount() - 1), sizes, metrics_.margin);
    for (int i = 0; i <= axis.Intervals(); ++i) {
      // Centres the label's height on its grid line.
      const int y = plot.GridY(i) - metrics_.textHeight / 2;
      chart.valueLabels.push_back({{plot.labels.left, y, plot.labels.right, y + metrics_.textHeight},
                                   FormatAmount(axis.GridValue(i), figures_.style)});
    }
    chart.plot = plot;
  }

  // Builds a closed outline: along the negated limits from the first month to the last, then back
  // along the zero line through two corner points. Twelve months give 14 points. When no month has
  // a limit above zero the band stays empty, though the legend still lists it.
  void Band(CompareChart& chart) {
    const GraphPlot& plot = *chart.plot;
    bool any = false;
    for (int k = 0; k < MonthCount(); ++k) any = any || figures_.OverdraftLimit(k) > 0;
    if (!any) return;
    for (int k = 0; k < MonthCount(); ++k)
      chart.band.push_back({plot.MonthX(k), plot.ValueY(-figures_.OverdraftLimit(k))});
    chart.band.push_back({plot.MonthX(MonthCount() - 1), plot.zeroY});
    chart.band.push_back({plot.MonthX(0), plot.zeroY});
  }

  // A tick at every year's first month; a label under it where it does not run into the one before.
  void YearLabels(CompareChart& chart) {
    const GraphPlot& plot = *chart.plot;
    const ComparedCopy& first = figures_.copies.front();
    // Starts far to the left of the plot so that no imagined neighbour holds back the first label.
    int lastRight = plot.area.left - metrics_.margin * 100;
    for (int k = 0; k < MonthCount(); ++k) {
      // A year begins where the year index differs from the month before; month 0 has no
      // predecessor and counts as a beginning.
      if (k > 0 && figures_.months[k].yearIndex == figures_.months[k - 1].yearIndex) continue;
      const int x = plot.MonthX(k);
      chart.yearTicks.push_back(x);
      const std::string text = CashMonthText(first.months[k]);
      const int width = measure_(text);
      const int left = std::max(chart.area.left, x - width / 2);
      // The tick is already recorded, so a year without room loses only its label. lastRight moves
      // only when a label is placed, so a skipped label does not block the next one.
      if (left < lastRight + metrics_.margin || left + width > chart.area.right) continue;
      const int top = plot.area.bottom + metrics_.pad;
      chart.yearLabels.push_back({{left, top, left + width, top + metrics_.textHeight}, text});
      lastRight = left + width;
    }
  }

  // Grows with the gap but never drops below 1: a gap of 4 gives 6 / 4 = 1, a gap of 8 gives 10 /
  // 4 = 2. The computed copy's line is three times that, 3 or 6.
  int ThinWidth() const { return std::max(1, (metrics_.gap + 2) / 4); }

  // Adds one trace per copy in the order of the copies, so a trace's index is its copy's index.
  // Every copy must hold a balance for each month of the figures.
  void Traces(CompareChart& chart) {
    const GraphPlot& plot = *chart.plot;
    for (int c = 0; c < static_cast<int>(figures_.copies.size()); ++c) {
      const ComparedCopy& copy = figures_.copies[c];
      CompareTrace& trace = chart.traces.emplace_back();
      trace.colour = CompareColour(figures_, c);
      trace.width = copy.computed ? 3 * ThinWidth() : ThinWidth();
      for (int k = 0; k < MonthCount(); ++k)
        trace.points.push_back({plot.MonthX(k), plot.ValueY(copy.months[k].closingBalance)});
    }
  }

  // The month's position on the chart from its year and place in the year.
  int ChartMonthOf(const Database::CashPoint& point) const {
    // The calendar month alone would be ambiguous, as it recurs in every year, so the year index
    // has to match too. A point that matches no month falls back to the first one.
    for (int k = 0; k < MonthCount(); ++k)
      if (figures_.months[k].yearIndex == point.yearIndex && figures_.months[k].month == point.month.month) return k;
    return 0;
  }

  // Each low point's label above its mark, or below it where the plot's top leaves no room; a label
  // that would cover one placed before moves further away from its mark.
  void Lows(CompareChart& chart) {
    const GraphPlot& plot = *chart.plot;
    const int h = metrics_.textHeight;
    const int radius = std::max(2, metrics_.gap);
    for (int c = 0; c < static_cast<int>(figures_.copies.size()); ++c) {
      // A copy without a low point gets no mark, so an index into the lows need not be the copy's
      // index.
      const std::optional<Database::CashPoint>& low = figures_.copies[c].cash.forecast.lowPoint;
      if (!low) continue;
      CompareMark mark;
      mark.point = {plot.MonthX(ChartMonthOf(*low)), plot.ValueY(low->month.closingBalance)};
      mark.radius = radius;
      mark.colour = CompareColour(figures_, c);
      // The trailing space is dropped so that exactly one space parts the amount from the month,
      // also for positive balances.
      mark.text = Trimmed(FormatAmount(low->month.closingBalance, figures_.style)) + " " + CashMonthText(low->month);
      const int width = measure_(mark.text);
      // Centres the label on its point and keeps it within the plot's width. The inner max is
      // needed because std::clamp requires its upper bound not to lie below the lower: a label
      // wider than the plot simply starts at the plot's left.
      const int left =
          std::clamp(mark.point.x - width / 2, plot.area.left, std::max(plot.area.left, plot.area.right - width));
      // Room is measured up to the top of the chart's area. With a point at y 100, a radius of 4
      // and a text height of 16 the label's top is 80, and each step to avoid another label moves
      // it up by 16, to 64 and so on.
      const bool above = mark.point.y - radius - h >= chart.area.top;
      int top = above ? mark.point.y - radius - h : mark.point.y + radius;
      const int step = above ? -h : h;
      // Compares with strict inequalities, so labels that merely touch do not count as
      // overlapping. Only labels of earlier copies are in the list, as this mark is added after
      // its label is settled.
      auto overlaps = [&](const Rect& rect) {
        for (const CompareMark& other : chart.lows)
          if (rect.left < other.label.right && other.label.left < rect.right && rect.top < other.label.bottom &&
              other.label.top < rect.bottom)
            return true;
        return false;
      };
      mark.label = {left, top, left + width, top + h};
      // The number of copies bounds the steps, so the search ends however crowded the labels are.
      for (std::size_t tries = 0; tries < figures_.copies.size() && overlaps(mark.label); ++tries) {
        top += step;
        mark.label = {left, top, left + width, top + h};
      }
      chart.lows.push_back(std::move(mark));
    }
  }

  const CompareFigures& figures_;
  const Metrics& metrics_;
  const MeasureText& measure_;
};

// The chart's height: on screen nearly half the panel, with room for a dozen rows at least; on paper
// half the page.
int ChartHeight(const Rect& content, const Metrics& metrics, bool screen) {
  // With rows 20 high, a panel of 600 gives max(240, 270) = 270, and one of 400 gives max(240,
  // 180) = 240. A panel of 200 is lower than the dozen rows, and the chart takes all of it.
  const int height = content.bottom - content.top;
  if (!screen) return height / 2;
  return std::min(height, std::max(12 * metrics.RowHeight(), height * 45 / 100));
}

// Gives rows their rectangles and moves them into the layout. The columns and the body of the
// layout must already be set, since each row spans from its table's first column to its last.
void PlaceRows(ComparePageLayout& layout, std::vector<ComparePlacedRow> rows, const CompareView& view,
               const Metrics& metrics) {
  const int h = metrics.RowHeight();
  auto place = [&](ComparePlacedRow& row, int top) {
    const std::vector<CompareColumn>& columns = layout.columns[row.table];
    const int left = columns.empty() ? layout.body.left : columns.front().span.left;
    row.rect = {left, top, columns.empty() ? left : columns.back().span.right, top + h};
  };
  int top = layout.body.top + view.offsetY;
  if (view.screen) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // A row's height of space parts the year table from the month table.
      if (i > 0 && rows[i].header) top += h;
      place(rows[i], top);
      top += h;
    }
    // The scroll offset is taken out again, so the scroll range stays the same wherever the view
    // is scrolled to.
    layout.bodyHeight = top - (layout.body.top + view.offsetY);
    layout.rows = std::move(rows);
    return;
  }
  // Paper: the rows from the page's first one that fit whole, after their table's header.
  const std::size_t first = std::min<std::size_t>(static_cast<std::size_t>(std::max(view.firstRow, 0)), rows.size());
  // A page that starts in the middle of a table looks backwards for that table's header and
  // repeats it. The header is copied and does not count as progress; a page that starts at a
  // header needs no copy.
  if (first < rows.size() && !rows[first].header) {
    for (std::size_t i = first; i-- > 0;)
      if (rows[i].header && rows[i].table == rows[first].table) {
        layout.rows.push_back(rows[i]);
        place(layout.rows.back(), top);
        top += h;
        break;
      }
  }
  for (std::size_t i = first; i < rows.size(); ++i) {
    // The gap before a table applies only when its header is not the page's first row, and it
    // counts towards the room the row needs.
    const int gap = i > first && rows[i].header ? h : 0;
    // A page takes at least one row, so that every page makes progress.
    if (top + gap + h > layout.body.bottom && i > first) {
      // The next page is laid out with this index as its firstRow. It stays unset when the
      // remaining rows all fit, which marks the last page.
      layout.nextRow = static_cast<int>(i);
      break;
    }
    top += gap;
    layout.rows.push_back(std::move(rows[i]));
    place(layout.rows.back(), top);
    top += h;
  }
  layout.bodyHeight = top - layout.body.top;
}

}  // namespace

Colour CompareColour(const CompareFigures& figures, int c) {
  if (figures.copies[c].computed) return kBlack;
  // The palette has eight colours and then starts over, so copy 8 takes the colour of copy 0.
  return kPalette[c % std::size(kPalette)];
}

// The tables are placed from a left edge shifted by offsetX, while the chart and the body
// rectangle use the content's own edges and stay put when the tables scroll.
ComparePageLayout LayOutComparePage(const CompareFigures& figures, const Rect& content, const Metrics& metrics,
                                    const MeasureText& measure, const CompareView& view) {
  ComparePageLayout layout;
  const CompareTable tables[2] = {MonthTable(figures), YearTable(figures)};
  TableRows rows = BuildRows(figures, tables);
  const int amountWidth = measure(FormatAmount(kWidestAmount, figures.style));
  const int left = content.left + view.offsetX;
  for (int table = 0; table < 2; ++table)
    layout.columns[table] = PlaceColumns(rows, table, tables[table], left, metrics, measure, amountWidth);
  // Measured from the shifted left edge, so the width does not depend on the scroll position.
  for (const std::vector<CompareColumn>& columns : layout.columns)
    if (!columns.empty()) layout.width = std::max(layout.width, columns.back().span.right - left);

  int bodyTop = content.top;
  if (view.chart) {
    const Rect area{content.left, content.top, content.right, content.top + ChartHeight(content, metrics, view.screen)};
    layout.chart = ChartBuilder(figures, metrics, measure).Build(area);
    bodyTop = area.bottom + 2 * metrics.margin;
  }
  // The max keeps the body from turning inside out when the chart and its margin reach past the
  // content's bottom; the body is then empty.
  layout.body = {content.left, bodyTop, content.right, std::max(bodyTop, content.bottom)};
  PlaceRows(layout, std::move(rows.rows), view, metrics);
  return layout;
}

}  // namespace Layout
