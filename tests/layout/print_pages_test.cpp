// Printing's page arithmetic: the drawing rectangle from the margins and the printer's border, the
// bands of value columns, the pages of rows with their keep-together rules, and the order of a job's
// pages, with a fixed font so that every edge can be worked out by hand.
#include "view/layout/print_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "page_devices.h"
#include "statement_fixture.h"
#include "tests/support/workbook_builder.h"

using namespace Database;
using namespace Layout;

namespace {

using LayoutTest::FixedMeasure;
using LayoutTest::Paper;

constexpr int kRowHeight = 18;
constexpr int kBodyTop = 78;  // header line 16, gap 4, tab 28 less pad 6, margin 10, header row 16, margin 10

// --- the drawing rectangle ---------------------------------------------------------------------

struct AreaCase {
  const char* name;
  PageMargins margins;
  Rect expected;
};

class PrintableAreaTable : public ::testing::TestWithParam<AreaCase> {};

// A4 landscape at 10 dots per millimetre on a printer with a 5 mm unprintable border all round.
TEST_P(PrintableAreaTable, MeasuresMarginsFromThePapersEdges) {
  const Layout::Paper paper{50, 50, 2870, 2000, 2970, 2100, 10};
  EXPECT_EQ(PrintableArea(paper, GetParam().margins), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Margins, PrintableAreaTable,
    ::testing::Values(AreaCase{"ZeroOnABorderPrintsAtTheBorder", {0, 0, 0, 0}, {0, 0, 2870, 2000}},
                      AreaCase{"WithinTheBorderPrintsAtTheBorder", {3, 4, 2, 5}, {0, 0, 2870, 2000}},
                      AreaCase{"BeyondTheBorderMovesIn", {10, 20, 30, 40}, {150, 50, 2870 - 350, 2000 - 250}},
                      AreaCase{"ExactlyTheBorder", {5, 5, 5, 5}, {0, 0, 2870, 2000}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(PrintableArea, APrinterWithoutABorderTakesTheMarginsAsTheyAre) {
  const Layout::Paper paper{0, 0, 1000, 800, 1000, 800, 4};
  EXPECT_EQ(PrintableArea(paper, {10, 20, 5, 0}), (Rect{80, 40, 1000, 780}));
}

// --- what a page shows -------------------------------------------------------------------------

// The months (by calendar month) whose columns show whole inside the page's value area.
std::vector<int> ShownMonths(const PageLayout& page) {
  std::vector<int> shown;
  const Columns& columns = page.page.geometry.columns;
  for (int month : page.page.months) {
    const Span& span = columns.months[month];
    if (span.left >= columns.valueArea.left && span.right <= columns.valueArea.right) shown.push_back(month);
  }
  return shown;
}

bool TotalShown(const PageLayout& page) {
  const Columns& columns = page.page.geometry.columns;
  return columns.total.left >= columns.valueArea.left && columns.total.right <= columns.valueArea.right;
}

// The labels of the rows drawn whole inside the body.
std::vector<std::string> ShownRows(const PageLayout& page) {
  std::vector<std::string> shown;
  const Rect& body = page.page.geometry.body;
  for (const StatementRow& row : page.page.rows)
    if (row.rect.top >= body.top && row.rect.bottom <= body.bottom) shown.push_back(row.label);
  return shown;
}

std::vector<PageLayout> AllPages(PrintJob& job) {
  std::vector<PageLayout> pages;
  for (int number = 1; auto page = job.Page(number); ++number) pages.push_back(std::move(*page));
  return pages;
}

class PrintPagesTest : public LayoutTest::StatementFixture {
 protected:
  PrintJob Job(const PageDevice& device, PrintChoice choice = {}, int savedYear = 0) {
    pert.Recalculate();
    return PrintJob(pert, 1'300'000'000, device, measure, choice, savedYear);
  }
  FixedMeasure measure;
};

// --- bands of columns --------------------------------------------------------------------------

// With the tax column (3 bytes wide) the value area starts at 270 on the first band, at 246 on the
// later ones; months are 120 wide and a margin of 10 apart, "Total" 20 after the last month.
struct BandCase {
  const char* name;
  int glyphWidth;
  int paperWidth;
  std::vector<std::vector<int>> bands;  // the months each band shows, calendar months from April
  int totalBand;                        // the band that shows "Total"
};

class Bands : public PrintPagesTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(Bands, MonthsThatDoNotFitGoToTheNextBandAfterItsPages) {
  pert.percentageColumn = 0;
  AddTax();
  AddLine("Sales", kIncome).SetMonth(3, 100000, 0, 0, 0);
  measure.width = GetParam().glyphWidth;
  PrintJob job = Job(Paper(GetParam().paperWidth, 2000));
  const std::vector<PageLayout> pages = AllPages(job);
  ASSERT_EQ(pages.size(), GetParam().bands.size());
  for (std::size_t band = 0; band < pages.size(); ++band) {
    const PageLayout& page = pages[band];
    SCOPED_TRACE("band " + std::to_string(band));
    EXPECT_EQ(ShownMonths(page), GetParam().bands[band]);
    EXPECT_EQ(TotalShown(page), static_cast<int>(band) == GetParam().totalBand);
    // Every band repeats the Description column; the tax column shows on the first only.
    EXPECT_EQ(page.page.geometry.columns.description.left, page.grid.left);
    EXPECT_EQ(page.page.geometry.columns.taxRate.Width() > 0, band == 0);
    // A later band starts with the first month the band before could not show.
    if (band > 0 && !GetParam().bands[band].empty()) {
      EXPECT_EQ(page.page.geometry.columns.months[GetParam().bands[band].front()].left,
                page.page.geometry.columns.valueArea.left);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Widths, Bands,
    ::testing::Values(BandCase{"AllFit", 8, 2000, {{3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2}}, 0},
                      BandCase{"TwelveMonthsInTwoBands", 8, 1200, {{3, 4, 5, 6, 7, 8, 9}, {10, 11, 0, 1, 2}}, 1},
                      // Twice the font on twice the paper: the same two bands.
                      BandCase{"LargeFontInTwoBands", 16, 2400, {{3, 4, 5, 6, 7, 8, 9}, {10, 11, 0, 1, 2}}, 1},
                      BandCase{"TotalAloneOnTheLastBand", 8, 1100, {{3, 4, 5, 6, 7, 8}, {9, 10, 11, 0, 1, 2}, {}}, 2}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PrintPagesTest, AColumnWiderThanAWholeBandIsPrintedCutAndTheNextBandGoesOn) {
  pert.percentageColumn = 0;
  AddLine("Sales", kIncome);
  PrintJob job = Job(Paper(300, 2000));  // the value area is 54 wide, a month 120
  const std::vector<PageLayout> pages = AllPages(job);
  EXPECT_EQ(pages.size(), 13u) << "one band for each month and one for Total";
  EXPECT_EQ(pages[1].page.geometry.columns.months[4].left, pages[1].page.geometry.columns.valueArea.left);
}

// --- pages of rows -----------------------------------------------------------------------------

// The page height that leaves room for `rows` rows from the top of the row `label` of `kind`.
int HeightWithRoomAfter(const StatementPage& page, const std::string& label, RowKind kind, int rows) {
  for (std::size_t i = 0; i < page.rows.size(); ++i)
    if (page.rows[i].label == label && page.rows[i].kind == kind)
      return kBodyTop + static_cast<int>(i + rows) * kRowHeight;
  ADD_FAILURE() << "no row " << label;
  return 0;
}

struct KeepCase {
  const char* name;
  int room;         // rows of room from the header's top to the foot
  bool movesWhole;  // the header starts the second page
};

class GroupHeader : public PrintPagesTest, public ::testing::WithParamInterface<KeepCase> {};

// Ten expense lines: their header keeps five of them with it, and the total row, or moves.
TEST_P(GroupHeader, MovesWithItsRowsOrStays) {
  AddLine("Sales", kIncome);
  AddLine("Fees", kIncome);
  for (int i = 0; i < 10; ++i) AddLine("Cost " + std::to_string(i), kExpense);
  const int height = HeightWithRoomAfter(Page(), "EXPENSES", RowKind::kGroupHeader, GetParam().room);
  PrintJob job = Job(Paper(2000, height));
  const auto first = job.Page(1);
  const auto second = job.Page(2);
  ASSERT_TRUE(first && second);
  const std::vector<std::string> rows = ShownRows(*first);
  EXPECT_EQ(std::find(rows.begin(), rows.end(), "EXPENSES") != rows.end(), !GetParam().movesWhole);
  EXPECT_EQ(ShownRows(*second).front(),
            GetParam().movesWhole ? "EXPENSES" : "Cost " + std::to_string(GetParam().room - 1));
  EXPECT_EQ(second->page.geometry.body.top, kBodyTop);
}

INSTANTIATE_TEST_SUITE_P(Room, GroupHeader,
                         ::testing::Values(KeepCase{"SixRowsOfRoomMoveIt", 6, true},
                                           KeepCase{"SevenRowsKeepIt", 7, false}),
                         [](const auto& test) { return std::string(test.param.name); });

class BalanceBlock : public PrintPagesTest, public ::testing::WithParamInterface<KeepCase> {};

// Two investments: the last block keeps its seven rows, a blank and "Total Investments" together.
TEST_P(BalanceBlock, MovesWholeOrStays) {
  AddBalance("Bonds", kInvestment);
  AddBalance("Shares", kInvestment);
  const int height = HeightWithRoomAfter(Page(), "Shares", RowKind::kName, GetParam().room);
  PrintJob job = Job(Paper(2000, height));
  const auto first = job.Page(1);
  const auto second = job.Page(2);
  ASSERT_TRUE(first);
  const std::vector<std::string> shown = ShownRows(*first);
  if (GetParam().movesWhole) {
    ASSERT_TRUE(second);
    EXPECT_EQ(shown.back(), "") << "the blank after Bonds";
    const std::vector<std::string> next = ShownRows(*second);
    ASSERT_GE(next.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(next.begin(), next.begin() + 7),
              (std::vector<std::string>{"Shares", "   Opening Balance", "   Advance", "   Interest", "   Payments",
                                        "   Adjustments", "   Closing Balance"}));
  } else {
    EXPECT_EQ(shown.back(), "Total Investments");
  }
}

INSTANTIATE_TEST_SUITE_P(Room, BalanceBlock,
                         ::testing::Values(KeepCase{"FourRowsOfRoomMoveIt", 4, true},
                                           KeepCase{"EightRowsMoveIt", 8, true}, KeepCase{"NineRowsKeepIt", 9, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PrintPagesTest, ARowCutAtTheFootStartsTheNextPageAndEveryRowPrintsOnce) {
  pert.percentageColumn = 0;  // one band
  for (int i = 0; i < 30; ++i) AddLine("Sale " + std::to_string(i), kIncome);
  // Room for 10.5 rows: the eleventh would be cut.
  PrintJob job = Job(Paper(2000, kBodyTop + 10 * kRowHeight + kRowHeight / 2));
  std::vector<std::string> printed;
  for (const PageLayout& page : AllPages(job)) {
    EXPECT_EQ(page.page.geometry.body.top, kBodyTop);
    for (const std::string& label : ShownRows(page)) printed.push_back(label);
  }
  std::vector<std::string> expected;
  for (const StatementRow& row : Page().rows) expected.push_back(row.label);
  // Blank rows at the end of the statement make no page of their own.
  while (printed.size() < expected.size() && expected.back().empty()) expected.pop_back();
  // Joined, so that a failure shows the whole order.
  auto joined = [](const std::vector<std::string>& labels) {
    std::string text;
    for (const std::string& label : labels) text += "|" + label;
    return text;
  };
  EXPECT_EQ(joined(printed), joined(expected));
}

TEST_F(PrintPagesTest, APageTooShortForAGroupStillMovesOn) {
  for (int i = 0; i < 4; ++i) AddLine("Sale " + std::to_string(i), kIncome);
  // Room for three rows: no group keeps together, and no row fits twice.
  PrintJob job = Job(Paper(2000, kBodyTop + 3 * kRowHeight));
  const int pages = job.PageCount();
  EXPECT_GT(pages, 5);
  EXPECT_LE(pages, static_cast<int>(Page().rows.size()));
}

// --- the order of a job's pages ----------------------------------------------------------------

struct OrderCase {
  const char* name;
  PrintChoice choice;
  int savedYear;
  std::vector<int> yearIndexes;  // of the pages in order; 2 is the graph page
};

class JobOrder : public PrintPagesTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(JobOrder, PrintsTheChosenYearsBandByBandThenTheGraph) {
  AddLine("Sales", kIncome);
  ASSERT_EQ(pert.AddYear(2011, 3, 12, kCopyExpected), 0);
  PrintJob job = Job(Paper(1200, 2000), GetParam().choice, GetParam().savedYear);  // two bands a year
  std::vector<int> order;
  for (const PageLayout& page : AllPages(job)) {
    order.push_back(page.view.yearIndex);
    EXPECT_EQ(IsGraphPage(page), page.view.yearIndex == 2);
    EXPECT_EQ(page.yearPage, page.view.yearIndex < 2);
  }
  EXPECT_EQ(order, GetParam().yearIndexes);
}

INSTANTIATE_TEST_SUITE_P(Choices, JobOrder,
                         ::testing::Values(OrderCase{"AllWithGraph", {true, true, true}, 1, {0, 0, 1, 1, 2}},
                                           OrderCase{"AllWithoutGraph", {true, true, false}, 0, {0, 0, 1, 1}},
                                           OrderCase{"CurrentWithGraph", {false, true, true}, 1, {1, 1, 2}},
                                           OrderCase{"GraphOnlyWhateverTheYears", {true, false, true}, 0, {2}},
                                           OrderCase{"Neither", {true, false, false}, 0, {}},
                                           OrderCase{"CurrentOnTheGraphPage", {false, true, false}, 2, {}},
                                           OrderCase{"CurrentOnTheGraphPageWithGraph", {false, true, true}, 2, {2}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PrintPagesTest, GoingBackLaysTheJobOutAgainAndGivesTheSamePage) {
  for (int i = 0; i < 30; ++i) AddLine("Sale " + std::to_string(i), kIncome);
  PrintJob job = Job(Paper(1200, kBodyTop + 12 * kRowHeight), {true, true, true});
  const int count = job.PageCount();
  ASSERT_GT(count, 4);
  PrintJob fresh = Job(Paper(1200, kBodyTop + 12 * kRowHeight), {true, true, true});
  const std::vector<PageLayout> inOrder = AllPages(fresh);
  for (int number : {count, 3, 1, count - 1, 2}) {
    const auto page = job.Page(number);
    ASSERT_TRUE(page) << number;
    EXPECT_EQ(page->view.offsetX, inOrder[number - 1].view.offsetX) << number;
    EXPECT_EQ(page->view.offsetY, inOrder[number - 1].view.offsetY) << number;
    EXPECT_EQ(ShownRows(*page), ShownRows(inOrder[number - 1])) << number;
  }
  EXPECT_FALSE(job.Page(count + 1));
  EXPECT_FALSE(job.Page(0));
}

TEST_F(PrintPagesTest, EveryStatementPageShowsTheChosenFigureSet) {
  AddLine("Sales", kIncome);
  PrintChoice choice{true, true, false};
  choice.figures = FigureSet::kVariance;
  PrintJob job = Job(Paper(1200, 2000), choice);
  const std::vector<PageLayout> pages = AllPages(job);
  ASSERT_FALSE(pages.empty());
  for (const PageLayout& page : pages) {
    EXPECT_EQ(page.view.figures, FigureSet::kVariance);
    EXPECT_EQ(page.taxModeText.rfind("Variance (actual - expected) figures", 0), 0u) << page.taxModeText;
  }
}

TEST_F(PrintPagesTest, PagesAreLaidOutOnPaperAtFullSize) {
  PageDevice device = Paper(1200, 800);
  device.zoom = 50;
  device.screen = true;
  PrintJob job = Job(device);
  const auto page = job.Page(1);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->metrics.margin, 10);
  EXPECT_EQ(page->grid.right, 1200) << "no room kept for scroll bars";
}

// Paper shows the copy the window shows: its figures, with the header line naming it.
TEST(PrintedCopy, EveryPageShowsTheCopyChosenAndNamesIt) {
  Database::CPERT pert = TestSupport::CopiesWorkbook();
  pert.Recalculate();
  const FixedMeasure measure;
  PageDevice device;
  device.area = {0, 0, 4000, 3000};
  PrintChoice choice;
  choice.allYears = true;
  choice.copy = {0, 2, 0};
  PrintJob job(pert, -1, device, measure, choice, 0);
  const std::vector<PageLayout> pages = AllPages(job);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].taxModeText, "Scenario: Best case (weight 1) \u00b7 Company: Cafe 1");
  EXPECT_EQ(pages[0].page.rows.at(1).amounts[3], 160001);
}

}  // namespace
