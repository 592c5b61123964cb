// The "Graphs" tab as drawn and clicked: the legend's colours, the chart's points probed where the
// plot puts them, switching and recolouring series, the picker and its preview, the "Offset Year"
// box, and the same page drawn for paper.
#include <QCheckBox>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "tests/view/statement_view_fixture.h"
#include "view/graph_page.h"
#include "view/page_font.h"
#include "view/layout/page_layout.h"
#include "view/statement_painter.h"

namespace {

using Layout::kGraphSeriesCount;

// Background the tests expect where nothing is painted. QColor compares exactly, so a pixel one
// shade off white already counts as painted.
const QColor kWhite(255, 255, 255);

QColor ToQColor(Layout::Colour colour) { return QColor(colour.red, colour.green, colour.blue); }

// The darkest pixel of an area: where text covers a pixel fully it shows the pen's own colour.
QColor Darkest(const QImage& image, const Layout::Rect& area) {
  // Starting from white makes a blank or empty area come back as white. Right and bottom are
  // exclusive, and nothing is clipped, so the area has to lie within the image.
  QColor darkest = kWhite;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (pixel.red() + pixel.green() + pixel.blue() < darkest.red() + darkest.green() + darkest.blue()) darkest = pixel;
    }
  return darkest;
}

::testing::AssertionResult IsAbout(const QColor& actual, const QColor& expected) {
  // The largest difference over the three channels decides, not their sum: against (200, 0, 0) a
  // pixel of (206, 5, 3) passes and (207, 0, 0) fails.
  const int off = std::max({std::abs(actual.red() - expected.red()), std::abs(actual.green() - expected.green()),
                            std::abs(actual.blue() - expected.blue())});
  if (off <= 6) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << actual.name().toStdString() << " is not about "
                                       << expected.name().toStdString();
}

// An empty area counts 0, so an expectation of 0 says something only when the rectangle has a
// size.
int CountNonWhite(const QImage& image, const Layout::Rect& area) {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) count += image.pixelColor(x, y) != kWhite;
  return count;
}

// Fixture for the graph tab. A click goes through the view to the commands set in ShowGraph, which
// write to the settings; after a draw, the tests compare pixels of the picture with the places the
// layout gives in Page() and the colours the settings hold.
class GraphPageTest : public StatementViewTest {
 protected:
  // SetMonth takes calendar months from 0, so 3 is April and 4 is May. The chart counts from the
  // first month of the year shown, so the same figures stand at points 0 and 1.
  GraphPageTest() {
    AddTaxType();
    // April: 1,234.56 of sales and 350.00 of rent, so that the net surplus falls below zero in May.
    TestSupport::LineOf(pert, 0, Database::kIncome, 0).SetMonth(3, 123456, 0, 0, 0);
    TestSupport::LineOf(pert, 0, Database::kExpense, 0).SetMonth(4, 35000, 0, 0, 0);
  }

  // The graph tab shown, with the graph's edits applied to the settings as the document applies them.
  void ShowGraph(int width = 1000, int height = 700) {
    Show(width, height);
    View::StatementCommands commands;
    commands.switchGraphSeries = [this](int series) {
      settings.graphSeriesFlags[series] = !settings.graphSeriesFlags[series];
      ++log.modified;
      // As the document announces the mark: the page is laid out with the series shown now.
      view.DocumentChanged({.display = true, .marked = true});
    };
    // Unlike the other two commands this leaves log.modified alone, which lets a test tell a
    // recolouring from an edit that marks the document. No change is announced either: the new
    // colour shows at the next draw.
    commands.setGraphSeriesColour = [this](int series, Layout::Colour colour) {
      settings.graphSeriesColours[series] = Layout::StoredColour(colour);
    };
    commands.setOffsetYear = [this](bool checked) {
      settings.offsetYear = checked;
      ++log.modified;
    };
    view.SetCommands(commands);
    // The workbook has one year, so tab 0 is that year and tab 1 is the graph page.
    view.SetYearIndex(1);
    Draw();
  }

  // Valid only while the graph page is the one laid out. The reference points into the view's
  // current layout, so the tests call this again after each change rather than keep the result.
  const Layout::GraphPageLayout& Page() const { return view.State().layout.graph->geometry; }
  const Layout::LegendEntry& Entry(int series) const { return Page().legend.at(series); }
  QColor SeriesColour(int series) const {
    return ToQColor(Layout::ColourFromStored(settings.graphSeriesColours[series]));
  }
  // The centre of the dot of a series' point in month k.
  QPoint PointOf(int series, int k) const {
    // Needs a plot, so at least one series must be shown. The values come from the workbook and
    // not from the flags, so the place of a hidden series can be worked out too, as long as
    // another one is shown.
    const Layout::GraphPlot& plot = *Page().plot;
    const Layout::GraphData data = Layout::BuildGraphSeries(pert, {});
    return {plot.MonthX(k), plot.ValueY(data.series[series][k])};
  }
  // A point inside the picker's fill, by fractions of its width and height.
  QPoint InPicker(double across, double down) const {
    // The one-pixel border is left out on each side. In a picker 122 wide, 0.5 gives left + 1 +
    // 60. Fractions must stay below 1, since 1.0 would land on the right or bottom border.
    const Layout::Rect& picker = Page().picker;
    return {picker.left + 1 + static_cast<int>((picker.right - picker.left - 2) * across),
            picker.top + 1 + static_cast<int>((picker.bottom - picker.top - 2) * down)};
  }
  // The result is dereferenced unchecked, so the point must lie inside the picker, as those from
  // InPicker do.
  Layout::Colour PickerColourAt(QPoint point) const {
    return *Layout::PickerColourAt(Page().picker, point.x(), point.y());
  }
  void Move(QPoint point) {
    QTest::mouseMove(&view, point);
    Draw();
  }
};

TEST_F(GraphPageTest, AllHiddenShowsSixteenGreyEntriesAndAnEmptyChart) {
  ShowGraph();
  const QImage picture = Picture();
  for (int series = 0; series < kGraphSeriesCount; ++series) {
    SCOPED_TRACE(Entry(series).text);
    EXPECT_TRUE(IsAbout(Darkest(picture, Entry(series).label), QColor(170, 170, 170)));
    const QPoint swatch = Centre(Entry(series).swatch);
    EXPECT_EQ(picture.pixelColor(swatch), SeriesColour(series));
    // The leftmost column of the swatch belongs to its outline, while the centre shows the series'
    // colour even when the series is hidden.
    EXPECT_EQ(picture.pixelColor(Entry(series).swatch.left, swatch.y()), QColor(Qt::black)) << "outlined";
  }
  EXPECT_FALSE(Page().plot);
  const Layout::Rect& chart = Page().chart;
  EXPECT_EQ(CountNonWhite(picture, {chart.left, chart.top, chart.right - 40, chart.bottom - 40}), 0);
}

TEST_F(GraphPageTest, ClickingAnEntrySwitchesItsSeriesAndDrawsItsPoints) {
  ShowGraph();
  // One click does two things: it switches the series on and selects its entry, which later
  // decides what the picker recolours.
  Click(Centre(Entry(Layout::kGraphNetSurplus).label));
  EXPECT_TRUE(settings.graphSeriesFlags[Layout::kGraphNetSurplus]);
  EXPECT_EQ(log.modified, 1) << "switching marks the document modified";
  EXPECT_EQ(view.GraphState().selectedEntry, Layout::kGraphNetSurplus);
  const QImage picture = Picture();
  EXPECT_TRUE(IsAbout(Darkest(picture, Entry(Layout::kGraphNetSurplus).label), QColor(200, 0, 0)));
  // The top right corner of the label is probed because the background shows there, clear of the
  // text.
  EXPECT_EQ(picture.pixelColor(Entry(Layout::kGraphNetSurplus).label.right - 1, Entry(Layout::kGraphNetSurplus).label.top),
            QColor(205, 205, 205))
      << "the selected entry's background";

  // 1,234.56 in April and -350.00 in May: the axis runs from -1,000.00 to 2,000.00.
  ASSERT_TRUE(Page().plot);
  const Layout::GraphPlot& plot = *Page().plot;
  // Amounts are in hundredths. The lowest value, -35000, is taken down to -100000 and the highest,
  // 123456, up to 200000, so both ends fall on whole thousands.
  EXPECT_EQ(plot.axis.Bottom(), -100000);
  EXPECT_EQ(plot.axis.Top(), 200000);
  const QColor colour = SeriesColour(Layout::kGraphNetSurplus);
  // Points 2 and 11 have no figures and lie on the zero line, so the series' dot must show on top
  // of it.
  for (int k : {0, 1, 2, 11}) EXPECT_EQ(picture.pixelColor(PointOf(Layout::kGraphNetSurplus, k)), colour) << "month " << k;
  // Pixel rows grow downwards, so a positive value has the smaller y.
  EXPECT_LT(PointOf(Layout::kGraphNetSurplus, 0).y(), plot.zeroY);
  EXPECT_GT(PointOf(Layout::kGraphNetSurplus, 1).y(), plot.zeroY);
  EXPECT_EQ(picture.pixelColor(plot.area.left, (plot.area.top + plot.area.bottom) / 2), QColor(Qt::black))
      << "the value axis";
  EXPECT_EQ(picture.pixelColor(plot.MonthX(0) + 3, plot.zeroY), QColor(Qt::black))
      << "the zero line, where the series runs high above it";

  // A second click hides it again.
  Click(Centre(Entry(Layout::kGraphNetSurplus).swatch));
  EXPECT_FALSE(settings.graphSeriesFlags[Layout::kGraphNetSurplus]);
  EXPECT_EQ(log.modified, 2);
  // With its last series hidden the chart has no plot again, so PointOf must not be called from
  // here on.
  EXPECT_FALSE(Page().plot);
}

TEST_F(GraphPageTest, OnlyShownSeriesAreDrawnInTheirOwnColours) {
  // The flags are set before the view is shown and not by clicks, so no command runs and the
  // modified count must stay at 0.
  settings.graphSeriesFlags[Layout::kGraphIncome] = true;
  settings.graphSeriesFlags[Layout::kGraphExpenses] = true;
  ShowGraph();
  const QImage picture = Picture();
  EXPECT_EQ(picture.pixelColor(PointOf(Layout::kGraphIncome, 0)), SeriesColour(Layout::kGraphIncome));
  // The rent falls in May, point 1, so the expenses are probed there and the income at point 0.
  EXPECT_EQ(picture.pixelColor(PointOf(Layout::kGraphExpenses, 1)), SeriesColour(Layout::kGraphExpenses));
  EXPECT_NE(picture.pixelColor(PointOf(Layout::kGraphGrossSurplus, 1)), SeriesColour(Layout::kGraphGrossSurplus))
      << "hidden";
  EXPECT_EQ(log.modified, 0);
}

TEST_F(GraphPageTest, ThePickerShowsItsGradientAndThePreviewFollowsThePointer) {
  ShowGraph();
  QImage picture = Picture();
  for (auto [across, down] : {std::pair{0.1, 0.5}, {0.3, 0.2}, {0.55, 0.5}, {0.9, 0.8}}) {
    const QPoint point = InPicker(across, down);
    EXPECT_EQ(picture.pixelColor(point), ToQColor(PickerColourAt(point))) << across << "," << down;
  }
  EXPECT_EQ(picture.pixelColor(Centre(Page().preview)), kWhite) << "nothing picked yet";

  const QPoint yellowish = InPicker(0.3, 0.5);
  Move(yellowish);
  picture = Picture();
  EXPECT_EQ(view.GraphState().picked, PickerColourAt(yellowish));
  EXPECT_EQ(picture.pixelColor(Centre(Page().preview)), ToQColor(PickerColourAt(yellowish)));
  // Moving over the picker changes the picked colour and the preview, but the stored colours must
  // still equal the defaults.
  EXPECT_EQ(settings.graphSeriesColours, Database::DocumentSettings().graphSeriesColours) << "no series selected";
}

TEST_F(GraphPageTest, PressingInThePickerRecoloursTheSelectedSeriesWithoutMarkingTheDocument) {
  ShowGraph();
  // The click both selects the income entry, giving the picker something to recolour, and shows
  // the series, so that its dot can be probed later. It accounts for the single modification
  // counted.
  Click(Centre(Entry(Layout::kGraphIncome).label));
  ASSERT_EQ(log.modified, 1);
  const QPoint cyan = InPicker(4.0 / 6, 0.5);
  // A bare press, not Click, keeps the button down so that the picking state and the drag can be
  // observed.
  QTest::mousePress(&view, Qt::LeftButton, {}, cyan);
  Draw();
  EXPECT_EQ(Layout::ColourFromStored(settings.graphSeriesColours[Layout::kGraphIncome]), PickerColourAt(cyan));
  EXPECT_TRUE(view.GraphState().picking);

  // While the button is held, the colour follows the pointer.
  const QPoint dark = InPicker(0.05, 0.9);
  Move(dark);
  EXPECT_EQ(Layout::ColourFromStored(settings.graphSeriesColours[Layout::kGraphIncome]), PickerColourAt(dark));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, dark);
  EXPECT_FALSE(view.GraphState().picking);
  Draw();
  const QImage picture = Picture();
  EXPECT_EQ(picture.pixelColor(Centre(Entry(Layout::kGraphIncome).swatch)), ToQColor(PickerColourAt(dark)));
  EXPECT_EQ(picture.pixelColor(PointOf(Layout::kGraphIncome, 0)), ToQColor(PickerColourAt(dark)));
  EXPECT_EQ(log.modified, 1) << "recolouring alone does not mark the document";

  // Released, the pointer picks without recolouring; a press outside the picker deselects.
  Move(InPicker(0.5, 0.5));
  EXPECT_EQ(Layout::ColourFromStored(settings.graphSeriesColours[Layout::kGraphIncome]), PickerColourAt(dark));
  // A point in the chart lies outside both legend and picker, so the click clears the selection.
  // The next press in the picker then has no series to change.
  Click(QPoint(Page().chart.left + 50, Page().chart.top + 50));
  EXPECT_EQ(view.GraphState().selectedEntry, -1);
  Click(InPicker(0.2, 0.2));
  EXPECT_EQ(Layout::ColourFromStored(settings.graphSeriesColours[Layout::kGraphIncome]), PickerColourAt(dark))
      << "no entry selected";
}

TEST_F(GraphPageTest, OffsetYearBoxShowsOnTheGraphPageAndMarksTheDocument) {
  ShowGraph();
  QCheckBox* box = view.OffsetYearBox();
  ASSERT_TRUE(box->isVisible());
  const Layout::Rect& place = Page().offsetYear;
  // The layout gives the box its left and top; its size is fixed at 95 by 20.
  EXPECT_EQ(box->geometry(), QRect(place.left, place.top, 95, 20));
  EXPECT_GE(place.top, Page().preview.bottom);
  // The point is in the box's own coordinates: near the left edge, where the check mark is, and
  // halfway down its height of 20.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 10));
  EXPECT_EQ(settings.offsetYear, 1);
  EXPECT_EQ(log.modified, 1);
  view.SetYearIndex(0);
  Draw();
  EXPECT_FALSE(box->isVisible()) << "year pages hide it";
}

TEST_F(GraphPageTest, TabsStillWorkFromTheGraphPage) {
  ShowGraph();
  Click(OnTab(0));
  EXPECT_EQ(State().yearIndex, 0);
  // Changing tabs is not an edit.
  EXPECT_EQ(log.modified, 0);
  EXPECT_TRUE(view.VerticalBar()->isVisible());
}

// The page drawn for paper into an image: the frame, then only the shown series in the legend, no
// picker, and the chart.
TEST_F(GraphPageTest, PaperListsOnlyShownSeriesAndHasNoPicker) {
  // No view is shown in this test, so the workbook is recalculated here before the layout and the
  // series read its totals.
  pert.Recalculate();
  settings.graphSeriesFlags[Layout::kGraphBank] = true;
  QImage paper(900, 600, QImage::Format_RGB32);
  paper.fill(Qt::white);
  // The font is made and measured for the image itself, so that the text sizes used in the layout
  // match those painted.
  const QFont font = View::PageFont(settings, 100, QFont(), &paper);
  Layout::PageDevice device;
  device.area = {0, 0, 900, 600};
  device.screen = false;
  const Layout::PageLayout frame =
      Layout::LayOutPage(pert, settings.lastModified, device, View::FontMeasure(font, &paper),
                         {.yearIndex = 1, .series = settings.graphSeriesFlags});
  QPainter painter(&paper);
  painter.setFont(font);
  View::PaintOptions onPaper;
  onPaper.screen = false;
  // The frame is painted first and the graph over it, both from the same layout and metrics.
  // Painting has to end before the pixels are read.
  View::PaintStatementPage(painter, frame, onPaper);
  View::GraphPaintRequest request;
  request.metrics = frame.metrics;
  request.screen = false;
  ASSERT_TRUE(frame.graph);
  View::PaintGraphPage(painter, *frame.graph, settings, request);
  painter.end();
  const Layout::GraphPageLayout& printed = frame.graph->geometry;
  // Hidden series take no room on paper: their labels are empty and the bank's entry moves up to
  // the top of the content.
  EXPECT_EQ(printed.legend[Layout::kGraphBank].label.top, frame.frame.content.top) << "the only entry, first";
  EXPECT_TRUE(IsAbout(Darkest(paper, printed.legend[Layout::kGraphBank].label), QColor(200, 0, 0)));
  EXPECT_TRUE(printed.legend[Layout::kGraphIncome].label.Empty());
  EXPECT_TRUE(printed.picker.Empty());
  ASSERT_TRUE(printed.plot);
  const Layout::GraphData data = Layout::BuildGraphSeries(pert, {});
  const QPoint point(printed.plot->MonthX(3), printed.plot->ValueY(data.series[Layout::kGraphBank][3]));
  EXPECT_EQ(paper.pixelColor(point), QColor(Qt::black)) << "the bank's default colour";
}

// While a print or preview job runs, the screen's graph page keeps its picker but draws neither legend
// nor chart; it comes back when the job ends.
TEST_F(GraphPageTest, WhilePrintingTheScreensGraphPageDrawsNoLegendOrChart) {
  // A series has to be shown first; otherwise the chart would be blank whether or not a job was
  // running.
  settings.graphSeriesFlags[Layout::kGraphIncome] = true;
  ShowGraph();
  view.SetPrinting(true);
  Draw();
  QImage picture = Picture();
  EXPECT_EQ(CountNonWhite(picture, Entry(Layout::kGraphIncome).label), 0);
  EXPECT_EQ(CountNonWhite(picture, Page().chart), 0);
  EXPECT_GT(CountNonWhite(picture, Page().picker), 0);
  view.SetPrinting(false);
  Draw();
  picture = Picture();
  EXPECT_TRUE(IsAbout(Darkest(picture, Entry(Layout::kGraphIncome).label), QColor(200, 0, 0)));
  ASSERT_TRUE(Page().plot);
  EXPECT_EQ(picture.pixelColor(PointOf(Layout::kGraphIncome, 0)), SeriesColour(Layout::kGraphIncome));
}

}  // namespace
