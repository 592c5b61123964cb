// Columns from measured texts, row rectangles, hit rectangles and the scroll ranges of a placed page.
#include <gtest/gtest.h>

#include "statement_fixture.h"
#include "view/layout/page_layout.h"
#include "view/layout/statement_placement.h"

using namespace Database;
using namespace Layout;
using LayoutTest::RowOf;

namespace {

// Seven device units per byte of text.
int Measure(std::string_view text) { return 7 * static_cast<int>(text.size()); }

// The header row takes one text height and one margin, 16 + 10 = 26 units, so a content area
// starting at 50 has its body at 76. The row height is the 16 units of text plus the gap of 2.
constexpr Metrics kMetrics{16, 2, 4, 6, 10};  // row height 18
constexpr Rect kContent{100, 50, 2000, 1000};  // body from y = 76

class Placed : public LayoutTest::StatementFixture {
 protected:
  // Builds the page anew on each call, so a test can change the workbook between two calls and
  // compare the results. Nothing is recalculated here; a test that needs computed figures calls
  // Recalculate first. The last two numbers of a placement are the horizontal and vertical scroll
  // offsets.
  StatementPage Place(Placement placement = {kContent, 0, 0}) {
    StatementPage page = Page();
    PlaceStatement(page, kMetrics, Measure, placement);
    return page;
  }
};

// One margin of 10 separates Description, the rate and the months: 289 + 10 = 299, then 320 + 10 =
// 330. A month is 105 wide, so the next one starts 115 further on. Two margins stand before Total
// and before the percentage, which start at 1720 and 1845. The widest label is measured even
// though this empty year has no row that shows it.
TEST_F(Placed, ColumnsFollowTheMeasuredTextsAndMargins) {
  AddTax();
  const Columns columns = Place().geometry.columns;
  EXPECT_EQ(columns.description, (Span{100, 100 + 7 * 27})) << "NET SURPLUS BEFORE INTEREST is the wider";
  EXPECT_EQ(columns.taxRate, (Span{299, 299 + 21}));
  EXPECT_EQ(columns.valueWidth, 7 * 15) << "(99,999,999.99)";
  EXPECT_EQ(columns.valueArea, (Span{330, 2000}));
  EXPECT_EQ(columns.months[3], (Span{330, 435})) << "April first";
  EXPECT_EQ(columns.months[4], (Span{445, 550}));
  EXPECT_EQ(columns.months[2], (Span{330 + 11 * 115, 330 + 11 * 115 + 105})) << "March last";
  EXPECT_EQ(columns.total.left, columns.months[2].right + 20);
  EXPECT_EQ(columns.percentage, (Span{columns.total.right + 20, columns.total.right + 20 + 70}));
}

// Every amount column of the page takes the width of its widest amount, so that none is cut; the
// "%" column keeps its width.
TEST_F(Placed, AmountsOfBillionsWidenEveryAmountColumnOfThePage) {
  // Amounts are in cents, so 9'999'999'999 is 99,999,999.99. The width is that of an amount of
  // nines with as many digits, in brackets whatever the sign: the positive 1,500,000,000.00 gets
  // 18 characters.
  struct Case {
    const char* what;
    Money sales;
    Money opening;
    int width;
  };
  const Case cases[] = {
      {"up to 99,999,999.99", 9'999'999'999, 0, 7 * 15},
      {"1,500,000,000.00 in a month", 150'000'000'000, 0, 7 * 18},  // (9,999,999,999.99)
      {"a bank balance of -29,577,956,974.20", 0, -2'957'795'697'420, 7 * 19},  // (99,999,999,999.99)
  };
  for (const Case& c : cases) {
    // A new workbook for each case keeps the large figures of one case from widening the columns
    // of the next.
    pert = TestSupport::NewWorkbook(2010, 3, 12);
    AddLine("Sales", kIncome).SetMonth(5, c.sales, 0, 0, 0);
    bank().expectedOpeningBalance = c.opening;
    // The opening balance reaches the bank rows of each month through this calculation; without it
    // the last case would have no wide amount to measure.
    pert.Recalculate();
    const Columns columns = Place().geometry.columns;
    EXPECT_EQ(columns.valueWidth, c.width) << c.what;
    EXPECT_EQ(columns.months[3].Width(), c.width) << c.what;
    EXPECT_EQ(columns.total.Width(), c.width) << c.what;
    EXPECT_EQ(columns.percentage.Width(), 70) << c.what;
  }
}

// "NET MOVEMENT BEFORE " has 20 characters and the tax name 22. With no capital group the page has
// no row of that label, but the column still leaves room for it.
TEST_F(Placed, ALongTaxNameWidensTheDescriptionColumn) {
  AddTax("GOODS AND SERVICES TAX");
  EXPECT_EQ(Place().geometry.columns.description.Width(), 7 * 42) << "NET MOVEMENT BEFORE GOODS AND SERVICES TAX";
}

// The empty rate column keeps a margin on either side, hence the 20 units. In whole units
// 99,999,999.99 rounds up to 100,000,000, so the amount has nine digits and 13 characters with its
// separators and brackets.
TEST_F(Placed, WithoutTaxOrPercentageTheirColumnsTakeNoRoom) {
  pert.percentageColumn = 0;
  pert.cents = 0;
  const Columns columns = Place().geometry.columns;
  EXPECT_EQ(columns.taxRate.Width(), 0);
  EXPECT_EQ(columns.valueArea.left, columns.description.right + 20) << "two margins after Description";
  EXPECT_EQ(columns.valueWidth, 7 * 13) << "(100,000,000)";
  EXPECT_EQ(columns.percentage.Width(), 0);
}

// Two months leave April and May, indexes 3 and 4. The columns stay indexed by calendar month, so
// June and March still have entries, with a width of zero.
TEST_F(Placed, MonthsOutsideAShortYearTakeNoRoomAndTotalFollowsTheLastMonth) {
  pert.SetLastYearMonthCount(2);
  const Columns columns = Place().geometry.columns;
  EXPECT_EQ(columns.months[5].Width(), 0);
  EXPECT_EQ(columns.months[2].Width(), 0);
  EXPECT_EQ(columns.total.left, columns.months[4].right + 20);
}

// The offsets move the months 200 units left and the rows 36 units, two rows, up. The value area
// and the body are the fixed windows they move behind.
TEST_F(Placed, ScrollingMovesValueColumnsAndRowsButNotDescription) {
  const StatementPage still = Place();
  const StatementPage moved = Place({kContent, -200, -36});
  EXPECT_EQ(moved.geometry.columns.months[3].left, still.geometry.columns.months[3].left - 200);
  EXPECT_EQ(moved.geometry.columns.description, still.geometry.columns.description);
  EXPECT_EQ(moved.geometry.columns.valueArea, still.geometry.columns.valueArea);
  EXPECT_EQ(moved.rows[0].rect.top, still.rows[0].rect.top - 36);
  EXPECT_EQ(moved.geometry.body, still.geometry.body);
}

// A row's rectangle ends at the right of Total, so the percentage column lies outside it.
TEST_F(Placed, RowsStackOneRowHighBelowTheHeaderRow) {
  const StatementPage page = Place();
  EXPECT_EQ(page.geometry.headerTop, 50);
  EXPECT_EQ(page.geometry.body, (Rect{100, 76, 2000, 1000}));
  for (std::size_t i = 0; i < page.rows.size(); ++i) {
    const Rect& rect = page.rows[i].rect;
    EXPECT_EQ(rect.top, 76 + 18 * static_cast<int>(i));
    EXPECT_EQ(rect.bottom - rect.top, 18);
    EXPECT_EQ(rect.left, page.geometry.columns.description.left);
    EXPECT_EQ(rect.right, page.geometry.columns.total.right);
  }
}

TEST_F(Placed, BodyHeightEndsAtTheLastRowThatIsNotBlank) {
  const StatementPage page = Place({kContent, 0, -50});
  ASSERT_EQ(page.rows.back().kind, RowKind::kBlank);
  const int rows = static_cast<int>(page.rows.size());
  EXPECT_EQ(page.geometry.bodyHeight, 18 * (rows - 1)) << "the scroll position does not change it";
}

// Twelve months take 12 × 105 + 11 × 10 = 1370, Total 20 + 105, the percentage 20 + 70, and one
// margin of 10 closes the range: 1595. Without the percentage it is 1505.
TEST_F(Placed, ScrollWidthCoversEveryValueColumn) {
  EXPECT_EQ(Place().geometry.scrollWidth, 105 + 115 * 12 + 20 + 70 + 20);
  pert.percentageColumn = 0;
  EXPECT_EQ(Place().geometry.scrollWidth, 105 + 115 * 12 + 20);
}

TEST_F(Placed, HitRectanglesCoverLinesAndWholeBlocks) {
  AddTax();
  AddLine("Sales", kIncome);
  AddLine("Hidden", kIncome).SetHidden(true);
  AddLine("Fees", kIncome);
  AddBalance("Deposit", kInvestment);
  const StatementPage page = Place();
  const auto& hits = page.geometry.hitRects;
  ASSERT_EQ(hits[kIncomeGroup].size(), 4u);
  EXPECT_EQ(hits[kIncomeGroup][0], RowOf(page, "Sales").rect);
  EXPECT_TRUE(hits[kIncomeGroup][1].Empty()) << "a hidden line keeps its index with an empty rectangle";
  EXPECT_EQ(hits[kIncomeGroup][2], RowOf(page, "Fees").rect);
  EXPECT_EQ(hits[kIncomeGroup][3], RowOf(page, "Deposit").rect);

  const Rect onSales = RowOf(page, "on Sales").rect;
  // One rectangle spans the five rows from "on Sales" to "Adjustments"; the total row below them
  // is not part of it.
  EXPECT_EQ(hits[kTaxGroup][0], (Rect{onSales.left, onSales.top, onSales.right, onSales.top + 5 * 18}));
  const Rect opening = RowOf(page, "Opening Balance").rect;
  EXPECT_EQ(hits[kBankGroup][0], (Rect{opening.left, opening.top, opening.right, opening.top + 3 * 18}));
  // Counted from zero, 3 is the fourth "Deposit" row: the first three stand in income, capital
  // receipts and capital payments. The block is this name row and the six balance rows below it.
  const Rect name = RowOf(page, "Deposit", 3).rect;
  EXPECT_EQ(hits[kInvestmentGroup][0], (Rect{name.left, name.top, name.right, name.top + 7 * 18}));
  EXPECT_EQ(hits[kInterestGroup].size(), 1u);
  EXPECT_EQ(hits[kCapitalReceiptGroup].size(), 1u) << "the investment's row";
}

TEST_F(Placed, RowsOfSkippedGroupsHaveEmptyHitRectangles) {
  AddLine("Rent", kExpense).SetHidden(true);
  AddBalance("Car", kLoan).SetHidden(true);
  const StatementPage page = Place();
  // The hidden loan has a place in three of these groups: its own, capital payments and capital
  // receipts. The interest group is not in the list because O/D Interest still shows there.
  for (int group : {kExpenseGroup, kLoanGroup, kCapitalPaymentGroup, kCapitalReceiptGroup}) {
    ASSERT_EQ(page.geometry.hitRects[group].size(), 1u) << group;
    EXPECT_TRUE(page.geometry.hitRects[group][0].Empty()) << group;
  }
}

TEST_F(Placed, RowAtFindsRowsAndBlocksOnlyInsideTheBody) {
  AddTax();
  AddBalance("Deposit", kInvestment);
  const StatementPage page = Place();
  const Rect adjustments = RowOf(page, "Adjustments").rect;  // fifth row of the tax block
  // A point in any row of a block gives the address of the whole block, so the fifth row still has
  // index 0.
  EXPECT_EQ(RowAt(page, adjustments.left + 1, adjustments.top), (RowAddress{kTaxGroup, 0}));
  const Rect closing = RowOf(page, "   Closing Balance").rect;
  // The right and bottom edges are already outside a rectangle, since the next row starts at this
  // one's bottom. One unit less on both is the last point that hits.
  EXPECT_EQ(RowAt(page, closing.right - 1, closing.bottom - 1), (RowAddress{kInvestmentGroup, 0}));
  const Rect interest = RowOf(page, "Total Interest").rect;
  EXPECT_EQ(RowAt(page, interest.left + 1, interest.top + 1), std::nullopt) << "total rows are not hit";
  const Rect odLimit = RowOf(page, "O/D Limit").rect;
  EXPECT_EQ(RowAt(page, odLimit.left + 1, odLimit.top + 1), std::nullopt) << "beyond the bank block's three rows";

  const StatementPage scrolled = Place({kContent, 0, -18});
  const Rect underHeader = scrolled.rows[0].rect;
  ASSERT_LT(underHeader.top, scrolled.geometry.body.top);
  EXPECT_EQ(RowAt(scrolled, underHeader.left + 1, underHeader.top + 1), std::nullopt);
}

// At 96 dots per inch a millimetre is 3.78 units, so the gaps are 0.5, 1, 1.5 and 2.5 mm, rounded
// to the nearest unit. Zoom is applied before rounding: the margin at 200 % is 18.9 and gives 19,
// not twice 9.
TEST(Metrics, GapsScaleWithZoomOnTheDevice) {
  const double screen = 96 / 25.4;
  const Metrics normal = MetricsAt(100, screen, 16);
  EXPECT_EQ(normal.halfGap, 2);  // 1.89 device units
  EXPECT_EQ(normal.gap, 4);      // 3.78
  EXPECT_EQ(normal.pad, 6);      // 5.67
  EXPECT_EQ(normal.margin, 9);   // 9.45
  EXPECT_EQ(normal.RowHeight(), 18);
  const Metrics doubled = MetricsAt(200, screen, 32);
  EXPECT_EQ(doubled.gap, 8);
  EXPECT_EQ(doubled.margin, 19);
  EXPECT_EQ(MetricsAt(100, 600 / 25.4, 100).margin, 59) << "a 600 dpi printer";
}

TEST(LayOut, BuildsAndPlacesInOnePass) {
  CPERT pert = TestSupport::NewWorkbook();
  pert.Recalculate();
  // A page whose grid lands on kContent: the frame above it is a text row, a gap, a tab and a margin.
  struct Fixed : TextMeasure {
    int TextHeight() const override { return 16; }
    int TextWidth(std::string_view text) const override { return Measure(text); }
  } measure;
  PageDevice paper;
  paper.area = {100 - 10, 0, 2000, 1000};
  paper.dotsPerMillimetre = 4;  // gaps of 2, 4, 6 and 10 units at 100 %
  paper.screen = false;
  const PageLayout layout = LayOutPage(pert, -1, paper, measure, {0, 0, 0});
  // The left edge is the paper's 90 plus a margin of 10, and the top adds up to 52; right and
  // bottom are the paper's own. The first row then starts a header row of 26 lower, at 78.
  ASSERT_EQ(layout.grid, (Rect{100, 16 + 4 + 16 + 2 * 6 - 6 + 10, 2000, 1000}));
  EXPECT_EQ(layout.page.rows.front().label, "INTEREST");
  EXPECT_EQ(layout.page.rows.front().rect.top, layout.grid.top + 16 + 10);
}

}  // namespace
