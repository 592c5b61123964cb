// What the view paints, probed pixel by pixel: outlines, text colours of every kind of row, the
// overdrawn bank balance, the selection, rule lines, clipping, zoom and font.
#include <QFontMetrics>
#include <algorithm>
#include <cstdlib>

#include "tests/view/statement_view_fixture.h"

namespace {

const QColor kRed(200, 0, 0);
const QColor kGrey(130, 130, 130);
const QColor kBlue(100, 100, 255);
const QColor kBlack(0, 0, 0);
// White is also the background: Darkest starts from it and CountNonWhite counts whatever differs
// from it.
const QColor kWhite(255, 255, 255);
const QColor kSelection(205, 205, 205);

// The darkest pixel of an area: where text covers a pixel fully it shows the pen's own colour.
QColor Darkest(const QImage& image, const QRect& area) {
  // Starting from white, an area without ink comes back white. QRect's bottom() and right() are
  // the last pixels inside, hence the "<=" in the loops.
  QColor darkest = kWhite;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      // Darkness is the sum of the three channels: black 0, red 200, grey 390, blue 455. A single
      // black outline pixel would therefore beat coloured text, so the probed areas have to leave
      // outlines and rule lines out.
      if (pixel.red() + pixel.green() + pixel.blue() < darkest.red() + darkest.green() + darkest.blue()) darkest = pixel;
    }
  return darkest;
}

// Text is smoothed at its edges, so its darkest pixel may miss the pen's colour by a little.
::testing::AssertionResult IsAbout(const QColor& actual, const QColor& expected) {
  // The channel that is furthest off decides: (204, 3, 3) is 4 away from red and passes, (210, 0,
  // 0) is 10 away and fails.
  const int off = std::max({std::abs(actual.red() - expected.red()), std::abs(actual.green() - expected.green()),
                            std::abs(actual.blue() - expected.blue())});
  // A pixel outside the image has an invalid colour whose channels read 0, so without the validity
  // check a probe beside the picture would pass as black.
  if (actual.isValid() && off <= 6) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << actual.name().toStdString() << " is not about "
                                       << expected.name().toStdString();
}

// The comparison is exact, so even a faint smoothed edge pixel counts. That suits checks that an
// area is blank.
int CountNonWhite(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) count += image.pixelColor(x, y) != kWhite;
  return count;
}

// The tax type is added in the constructor, ahead of the first Show, so that the recalculation
// there already includes it. Tests likewise set up their lines before they call Show or ShowWide.
class PaintingTest : public StatementViewTest {
 protected:
  PaintingTest() { AddTaxType(); }
  // Wide enough for every column, so that the vertical bar covers none.
  void ShowWide(int height = 900) { Show(1700, height); }

  // Finds the first row with this label in the page as last laid out. A missing label throws,
  // which fails the test by name instead of probing a wrong place.
  const Layout::StatementRow& Row(const std::string& label) const {
    for (const Layout::StatementRow& row : State().layout.page.rows)
      if (row.label == label) return row;
    throw std::runtime_error("no row " + label);
  }
  const Layout::Columns& Columns() const { return State().layout.page.geometry.columns; }
  QRect Cell(const std::string& label, Layout::Span column) const {
    const Layout::Rect& row = Row(label).rect;  // below a rule line, if the row has one
    // Skips the row's top pixel, where a total has its rule line, since that black would win in
    // Darkest. A row from 100 to 115 is probed from 101 to 114.
    return QRect(column.left, row.top + 1, column.Width(), row.bottom - row.top - 1);
  }
  QRect LabelCell(const std::string& label) const { return Cell(label, Columns().description); }
  // Where a tab's label is drawn, inside its outline.
  QRect TabLabel(int tab) const {
    const Layout::Rect& rect = State().layout.frame.tabs.at(tab);
    const Layout::Metrics& metrics = State().layout.metrics;
    // The inset by a pad at the sides and a gap at the top keeps the tab's black outline out of
    // the probe.
    return QRect(rect.left + metrics.pad, rect.top + metrics.gap, rect.right - rect.left - 2 * metrics.pad,
                 metrics.textHeight);
  }
  Item::CItem& Line(int type, int position) { return TestSupport::LineOf(pert, 0, type, position); }
};

TEST_F(PaintingTest, TabsAndPanelAreOutlinedAndTheShownTabOpensIntoThePanel) {
  pert.AddYear(2011, 3, 12, Database::kCopyExpected);
  Show();
  const QImage picture = Picture();
  const auto& tabs = State().layout.frame.tabs;
  ASSERT_EQ(tabs.size(), 3u);
  // The panel overlaps the tabs by one pad, so its top edge runs that far above their lower edge.
  const int panelTop = tabs[0].bottom - State().layout.metrics.pad;
  for (const Layout::Rect& tab : tabs) {
    const int x = (tab.left + tab.right) / 2;
    EXPECT_EQ(picture.pixelColor(x, tab.top), kBlack);
    // The left edge is probed halfway between the tab's top and the panel's, clear of both
    // corners.
    EXPECT_EQ(picture.pixelColor(tab.left, (tab.top + panelTop) / 2), kBlack);
  }
  // The panel's top edge is broken under the shown tab and unbroken under the next one, which is
  // what makes the shown tab look open.
  EXPECT_EQ(picture.pixelColor((tabs[0].left + tabs[0].right) / 2, panelTop), kWhite);
  EXPECT_EQ(picture.pixelColor((tabs[1].left + tabs[1].right) / 2, panelTop), kBlack);
  EXPECT_EQ(picture.pixelColor(view.width() / 2, panelTop), kBlack);
  // Labels: the shown tab's in red, the others grey.
  EXPECT_TRUE(IsAbout(Darkest(picture, TabLabel(0)), kRed));
  EXPECT_TRUE(IsAbout(Darkest(picture, TabLabel(1)), QColor(170, 170, 170)));
}

TEST_F(PaintingTest, TheHeaderLineAndTheColumnHeadersAreRed) {
  ShowWide();
  const QImage picture = Picture();
  const Layout::Rect& line = State().layout.frame.headerLine;
  EXPECT_EQ(line, (Layout::Rect{0, 0, view.width(), State().layout.metrics.textHeight}));
  // The two texts sit at opposite ends of the line, so its left and right thirds are probed apart;
  // one probe over the whole line would pass with either text missing.
  EXPECT_TRUE(IsAbout(Darkest(picture, QRect(0, 0, view.width() / 3, line.bottom)), kRed));               // "Figures are GST EXCLUSIVE"
  EXPECT_TRUE(IsAbout(Darkest(picture, QRect(2 * view.width() / 3, 0, view.width() / 3, line.bottom)), kRed));  // "Last Modified: ..."
  const int headerTop = State().layout.page.geometry.headerTop;
  const int h = State().layout.metrics.textHeight;
  for (Layout::Span column : {Columns().description, Columns().taxRate, Columns().months[3], Columns().total})
    EXPECT_TRUE(IsAbout(Darkest(picture, QRect(column.left, headerTop, column.Width(), h)), kRed)) << column.left;
}

TEST_F(PaintingTest, InANarrowWindowLastModifiedTakesARowBelowTheTaxMode) {
  Show(300, 500);
  const QImage picture = Picture();
  const Layout::Rect& line = State().layout.frame.headerLine;
  const int h = State().layout.metrics.textHeight;
  EXPECT_EQ(line, (Layout::Rect{0, 0, view.width(), 2 * h}));
  // "Figures are GST EXCLUSIVE" on the first row, "Last Modified: ..." right-aligned on the second.
  EXPECT_TRUE(IsAbout(Darkest(picture, QRect(0, 0, view.width() / 3, h)), kRed));
  // The right third of the first row must be blank. Red on the second row alone would not show
  // that the text had moved there.
  EXPECT_EQ(CountNonWhite(picture, QRect(view.width() * 2 / 3, 0, view.width() / 3, h)), 0);
  EXPECT_TRUE(IsAbout(Darkest(picture, QRect(view.width() * 2 / 3, h, view.width() / 3, h)), kRed));
  EXPECT_GT(State().layout.frame.tabs.at(0).top, 2 * h) << "the tabs move down under both rows";
}

TEST_F(PaintingTest, EachKindOfRowHasItsColour) {
  // Gives the April cells digits to probe, as a zero shows just a thin "-" without a fully covered
  // pixel. Sales is also the whole income, which makes its percentage 100.
  Line(Database::kIncome, 0).SetMonth(3, 123456, 0, 0, 0);
  ShowWide();
  const QImage picture = Picture();
  const std::vector<std::pair<std::string, QColor>> rows = {
      {"INCOME", kBlack},      {"Sales", kGrey},         {"Total Income", kBlack},
      {"NET SURPLUS", kBlue},  {"Payments", kGrey},      {"NET CASH MOVEMENT", kBlue}};
  for (const auto& [label, colour] : rows) EXPECT_TRUE(IsAbout(Darkest(picture, LabelCell(label)), colour)) << label;
  EXPECT_TRUE(IsAbout(Darkest(picture, Cell("Sales", Columns().months[3])), kGrey));
  EXPECT_TRUE(IsAbout(Darkest(picture, Cell("Sales", Columns().total)), kGrey));
  EXPECT_TRUE(IsAbout(Darkest(picture, Cell("NET SURPLUS", Columns().months[3])), kBlue));
  EXPECT_TRUE(IsAbout(Darkest(picture, Cell("Sales", Columns().percentage)), kGrey));  // 100.00 of the income
}

TEST_F(PaintingTest, AVarianceIsBlueInTheBusinesssFavourAndRedAgainstIt) {
  // The first figure is the expected one, the second the actual one. Sales come out 23456 above
  // expectation, which is good for the business; the rent below is 10000 above it, which is not.
  // The sign of the difference alone cannot give the colour.
  Line(Database::kIncome, 0).SetMonth(3, 100000, 123456, 0, 0);  // more came in than expected
  Line(Database::kExpense, 0).SetMonth(3, 50000, 60000, 0, 0);   // more went out
  ShowWide();
  view.SetFigureSet(Layout::FigureSet::kVariance);
  const QImage picture = Picture();
  EXPECT_TRUE(IsAbout(Darkest(picture, Cell("Sales", Columns().months[3])), kBlue));
  EXPECT_TRUE(IsAbout(Darkest(picture, Cell("Rent", Columns().months[3])), kRed));
  EXPECT_TRUE(IsAbout(Darkest(picture, Cell("Rent", Columns().total)), kRed));
  EXPECT_TRUE(IsAbout(Darkest(picture, LabelCell("Rent")), kGrey));
  // No difference, and the overdraft limit, keep the row's grey: the thin "-" shows no colour at all.
  for (const QColor& plain : {Darkest(picture, Cell("Sales", Columns().months[4])),
                              Darkest(picture, Cell("O/D Limit", Columns().months[3]))}) {
    // Proves that the "-" was drawn; blank white would pass the test for equal channels below.
    EXPECT_NE(plain, kWhite);
    EXPECT_TRUE(plain.red() == plain.green() && plain.green() == plain.blue()) << plain.name().toStdString();
  }

  view.SetFigureSet(Layout::FigureSet::kActual);
  EXPECT_TRUE(IsAbout(Darkest(Picture(), Cell("Rent", Columns().months[3])), kGrey)) << "only a variance is judged";
}

// One overdraft limit with the colour expected for the closing balance's amounts; the name becomes
// part of the test's name.
struct OverdraftCase {
  const char* name;
  Database::Money limit;
  QColor amounts;
};

class OverdrawnBalance : public PaintingTest, public ::testing::WithParamInterface<OverdraftCase> {};

TEST_P(OverdrawnBalance, IsRedOnlyBeyondTheLimit) {
  Item::CBank& bank = *Year().Bank();
  // The year opens 500000 overdrawn. A limit of 400000 leaves 100000 beyond it, so red is
  // expected; a limit of 500000 is just reached, so the amounts stay black.
  bank.expectedOpeningBalance = -500000;
  bank.odLimit.fill(GetParam().limit);
  // Taller than usual so that the bank rows lie inside the picture; a cell below its edge would
  // have no valid pixels to probe.
  ShowWide(1400);
  const QImage picture = Picture();
  EXPECT_TRUE(IsAbout(Darkest(picture, Cell("Closing Bank Balance", Columns().months[3])), GetParam().amounts));
  EXPECT_TRUE(IsAbout(Darkest(picture, Cell("Closing Bank Balance", Columns().total)), GetParam().amounts));
  // The label stays black in both cases: the colour of an overdraft belongs to the amounts.
  EXPECT_TRUE(IsAbout(Darkest(picture, LabelCell("Closing Bank Balance")), kBlack));
  EXPECT_TRUE(IsAbout(Darkest(picture, Cell("O/D Limit", Columns().months[3])), kGrey));
}

INSTANTIATE_TEST_SUITE_P(Limits, OverdrawnBalance,
                         ::testing::Values(OverdraftCase{"BelowTheLimit", 400000, kRed},
                                           OverdraftCase{"AtTheLimit", 500000, kBlack}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PaintingTest, TheSelectedRowAndTheSelectedTabAreShaded) {
  Show();
  Click(OnRow(Layout::kIncomeGroup, 0));
  QImage picture = Picture();
  const Layout::Rect row = RowRect(Layout::kIncomeGroup, 0);
  // Two pixels right of the Description column no text is drawn, so the pixel shows the row's
  // background.
  const int gapX = Columns().description.right + 2;
  EXPECT_EQ(picture.pixelColor(gapX, (row.top + row.bottom) / 2), kSelection);
  EXPECT_EQ(picture.pixelColor(gapX, row.bottom + 2), kWhite);

  Click(OnTab(0));
  // A grabbed image does not follow the view, so a new one is needed after each click.
  picture = Picture();
  EXPECT_EQ(picture.pixelColor(gapX, (row.top + row.bottom) / 2), kWhite);
  const Layout::Rect& tab = State().layout.frame.tabs[0];
  const Layout::Metrics& metrics = State().layout.metrics;
  // The top left corner of the label's area, inside the outline, shows the shading of the tab.
  EXPECT_EQ(picture.pixelColor(tab.left + metrics.pad, tab.top + metrics.gap), kSelection);
}

TEST_F(PaintingTest, RulesRunAboveTotalsAcrossTheMonthsTheTotalAndThePercentage) {
  Line(Database::kIncome, 0).SetMonth(3, 123456, 0, 0, 0);  // a percentage base, so that totals show a "%"
  ShowWide();
  const QImage picture = Picture();
  const int totalTop = Row("Total Income").rect.top;
  const int salesTop = Row("Sales").rect.top;
  // Samples the rule from the start of the value area to just before the end of the percentage
  // column, so a rule that stops early is caught.
  for (int x : {Columns().valueArea.left, Columns().months[9].left + 3, Columns().total.left + 3,
                Columns().percentage.right - 2})
    EXPECT_EQ(picture.pixelColor(x, totalTop), kBlack) << x;
  // An ordinary row has no rule, so the same column is white at its top.
  EXPECT_EQ(picture.pixelColor(Columns().months[9].left + 3, salesTop), kWhite);
  EXPECT_EQ(picture.pixelColor(Columns().description.left + 1, totalTop - 1), kWhite);  // not under the label
}

TEST_F(PaintingTest, ALongLabelIsCutAtTheDescriptionColumn) {
  Year().GetLine(Database::kIncome, 0).name = "Sales of every widget and gadget to every customer in every town";
  Show();
  const QImage picture = Picture();
  const Layout::Rect row = RowRect(Layout::kIncomeGroup, 0);
  const Layout::Span description = Columns().description;
  const QRect inside(description.left, row.top, description.Width(), row.bottom - row.top);
  // The strip between the Description column and the tax rate column, where a label that is not
  // cut would run on.
  const QRect beyond(description.right, row.top, Columns().taxRate.left - description.right, row.bottom - row.top);
  // Without this check a label that was not drawn at all would pass the next one.
  EXPECT_GT(CountNonWhite(picture, inside), 0);
  EXPECT_EQ(CountNonWhite(picture, beyond), 0);
  // It ends in an ellipsis, whose dots sit on the baseline: no letter is cut at the column's end.
  const int dots = QFontMetrics(view.font()).horizontalAdvance(QChar(0x2026));
  // Covers the last half of the ellipsis's width and the upper half of the row. With an ellipsis
  // 12 pixels wide that is the last 6: dots leave the area blank, while a letter cut off there
  // would put ink in it.
  const QRect end(description.right - dots / 2, row.top + 1, dots / 2, (row.bottom - row.top) / 2);
  EXPECT_EQ(CountNonWhite(picture, end), 0);
}

TEST_F(PaintingTest, ZoomScalesGapsTabsFontAndColumns) {
  Show();
  // Copied, not referenced, because the state holds the metrics of the new zoom after Changed.
  const Layout::Metrics at100 = State().layout.metrics;
  const int valueWidth100 = Columns().valueWidth;
  settings.zoom = 200;
  Changed();
  const Layout::Metrics at200 = State().layout.metrics;
  // Gaps are whole pixels, so rounding may cost one. Text does not scale exactly with its font's
  // size, so the height and the value width below may be a fifth of the old size off: 15 pixels
  // may become 27 to 33.
  EXPECT_NEAR(at200.gap, 2 * at100.gap, 1);
  EXPECT_NEAR(at200.pad, 2 * at100.pad, 1);
  EXPECT_NEAR(at200.margin, 2 * at100.margin, 1);
  EXPECT_NEAR(at200.textHeight, 2 * at100.textHeight, at100.textHeight / 5);
  EXPECT_NEAR(Columns().valueWidth, 2 * valueWidth100, valueWidth100 / 5);
  const Layout::Rect& tab = State().layout.frame.tabs[0];
  // These relations are exact at any zoom: a tab is its text and two pads high, starts a margin
  // in, and lies a gap below a header line of one row.
  EXPECT_EQ(tab.bottom - tab.top, at200.textHeight + 2 * at200.pad);
  EXPECT_EQ(tab.left, at200.margin);
  EXPECT_EQ(tab.top, at200.textHeight + at200.gap);
}

TEST_F(PaintingTest, WithoutAFontNameTheDefaultFontStaysWhateverTheZoom) {
  settings.fontName.clear();
  settings.zoom = 150;
  Show();
  // QFont() is the application's default font, so its height is the one expected without zoom.
  EXPECT_EQ(State().layout.metrics.textHeight, QFontMetrics(QFont()).height());
  EXPECT_FALSE(State().layout.page.rows.empty());
}

TEST_F(PaintingTest, AChangeOfTheWorkbookRunsTheEngineBeforeItIsShown) {
  Line(Database::kIncome, 0).SetMonth(3, 100000, 0, 0, 0);  // April
  Show();
  EXPECT_EQ(Row("Opening Balance").amounts[4], 100000);  // May opens with April's takings
  Line(Database::kIncome, 0).SetMonth(3, 250000, 0, 0, 0);
  Changed();
  // The new takings replace the old, so May opens with 250000 and not with 350000. Changed
  // recalculates before it tells the view, and the row shows the figure without a second Show.
  EXPECT_EQ(Row("Opening Balance").amounts[4], 250000);
}

TEST_F(PaintingTest, TheGraphsTabShowsNoStatementAndAnEmptyChartWhileNoSeriesIsShown) {
  Show();
  Click(OnTab(1));
  const QImage picture = Picture();
  const Layout::Rect& tab = State().layout.frame.tabs[1];
  const int panelTop = tab.bottom - State().layout.metrics.pad;
  const Layout::Rect& chart = State().layout.graph->geometry.chart;
  ASSERT_GT(chart.left, 5) << "the legend takes the panel's left";
  // The area stays 5 pixels off the panel's edges, so the panel's own outline does not count as
  // ink.
  EXPECT_EQ(CountNonWhite(picture, QRect(chart.left, panelTop + 5, view.width() - 5 - chart.left,
                                         view.height() - panelTop - 10)),
            0);
  EXPECT_TRUE(State().layout.page.rows.empty());
  EXPECT_TRUE(IsAbout(Darkest(picture, TabLabel(1)), kRed));
}

TEST_F(PaintingTest, AYearWithoutItsBankLineShowsAnEmptyPanel) {
  Database::CObjectAddress bank;
  bank.lineType = Database::kBankAccount;
  bank.linePosition = 0;
  // Removed before Show, so both the recalculation and the layout meet a year without a bank
  // account. The page then has no rows, while the tabs are still drawn.
  pert.RemoveObject(bank);
  Show();
  EXPECT_TRUE(State().layout.page.rows.empty());
  EXPECT_TRUE(IsAbout(Darkest(Picture(), TabLabel(0)), kRed));
}

}  // namespace
