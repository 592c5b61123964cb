// The Compare page: which copies it sets side by side, their closing balances, differences and
// findings against hand-computed cents, and where the chart, its low points and the tables' rows lie
// on screen and on paper.
#include <gtest/gtest.h>

#include <set>

#include "model/bank.h"
#include "model/errors.h"
#include "model/item.h"
#include "model/line_types.h"
#include "tests/layout/page_devices.h"
#include "tests/support/workbook_builder.h"
#include "view/layout/compare_figures.h"
#include "view/layout/compare_layout.h"
#include "view/layout/print_pages.h"
#include "view/layout/statement_builder.h"
#include "view/layout/statement_cash.h"

namespace {

using namespace Layout;
using Database::CopyAddress;
using Database::CPERT;
using Database::Money;
using TestSupport::LineOf;
using TestSupport::YearOf;

// Three scenarios (weights 1, 2, 3) of two companies over 2024 and 2025, no interest: scenario s of
// company c opens with 10,000.00 × (s + 1) and pays rent of 1,000.00 × (c + 1) + 500.00 × s a month,
// against an O/D limit of 20,000.00 × (s + 1). The computed copies keep the limit they hold, as the
// engine leaves it: here the first scenario's.
Money Opening(int s) { return 1'000'000 * (s + 1); }
// Rent in cents differs for every scenario and company: scenario 0 of company 1 pays 200,000
// cents, or 2,000.00, and scenario 2 of company 0 also pays 200,000. Changing the steps changes
// every hand-computed amount below.
Money Rent(int s, int c) { return 100'000 * (c + 1) + 50'000 * s; }
// Limits grow with the scenario, 20,000.00, 40,000.00 and 60,000.00, so a balance checked against
// another copy's limit would give a different result.
Money Limit(int s) { return 2'000'000 * (s + 1); }
// The closing balance of month k, counted from January 2024.
Money Closing(int s, int c, int k) { return Opening(s) - Rent(s, c) * (k + 1); }

// Builds the workbook the figures, page and printing tests share. Inputs go into the real copies
// only, and the closing Recalculate derives the computed ones, so the order of steps matters.
CPERT ThreeScenarios() {
  CPERT pert = TestSupport::NewWorkbook(2024, 0, 12, 3, 2);
  pert.AddLine("Rent", Database::kExpense);
  pert.AddYear(2025, 0, 12, Database::kCopyExpected);
  // Index -1 stands for the computed copy on either axis, the weighted scenario or the
  // consolidated company, so both loops start there to reach its bank as well.
  for (int s = -1; s < 3; ++s) {
    if (s >= 0) pert.SetWeight(s, s + 1);
    for (int c = -1; c < 2; ++c)
      for (int y = 0; y < 2; ++y) {
        Item::CBank& bank = *YearOf(pert, y, s, c).Bank();
        // The clamp gives scenario -1 the first scenario's 20,000.00, since Limit(-1) would be
        // zero.
        bank.odLimit.fill(Limit(std::max(s, 0)));
        // Computed copies get a limit but no opening balance or rent, because those come from the
        // real copies.
        if (s < 0 || c < 0) continue;
        bank.expectedOpeningBalance = Opening(s);
        for (int m = 0; m < 12; ++m) LineOf(pert, y, Database::kExpense, 0, s, c).SetMonth(m, Rent(s, c), 0, 0, 0);
      }
  }
  // Has to follow the last input: the balances the tests read are worked out here.
  pert.Recalculate();
  return pert;
}

// The held address fixes the index that is off the axis, and its index along the axis does not
// choose where the list starts: holding scenario 2 still lists scenarios 0, 1, 2 and then -1.
TEST(CompareFigures, ListsTheRealCopiesAlongTheAxisThenTheComputedOne) {
  const CPERT pert = ThreeScenarios();
  struct Case {
    CompareAxis axis;
    CopyAddress held;
    std::vector<std::string> names;
    std::vector<CopyAddress> copies;
    std::string heldName;
  };
  const std::vector<Case> cases = {
      {CompareAxis::kScenarios,
       {0, 0, 1},
       {"Scenario 1", "Scenario 2", "Scenario 3", "Weighted"},
       {{0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {0, -1, 1}},
       "Company 2"},
      {CompareAxis::kScenarios,
       {0, 2, -1},
       {"Scenario 1", "Scenario 2", "Scenario 3", "Weighted"},
       {{0, 0, -1}, {0, 1, -1}, {0, 2, -1}, {0, -1, -1}},
       "Consolidated"},
      {CompareAxis::kCompanies,
       {0, 1, 0},
       {"Company 1", "Company 2", "Consolidated"},
       {{0, 1, 0}, {0, 1, 1}, {0, 1, -1}},
       "Scenario 2"},
  };
  for (const Case& c : cases) {
    const CompareFigures figures = CompareCopies(pert, c.held, c.axis);
    ASSERT_EQ(figures.copies.size(), c.names.size());
    EXPECT_EQ(ComparedNames(pert, c.axis), c.names);
    // The held name is that of the copy on the other axis, the one all the compared columns have
    // in common.
    EXPECT_EQ(figures.heldName, c.heldName);
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      EXPECT_EQ(figures.copies[i].name, c.names[i]);
      EXPECT_EQ(figures.copies[i].copy.scenario, c.copies[i].scenario);
      EXPECT_EQ(figures.copies[i].copy.company, c.copies[i].company);
      // The computed copy comes last, so its position is the number of real copies: 3 along the
      // scenarios, 2 along the companies.
      EXPECT_EQ(figures.copies[i].computed, i + 1 == c.names.size());
    }
    // The held address names a single year, yet the comparison spans both, 2 × 12 months.
    EXPECT_EQ(figures.months.size(), 24u);
  }
}

TEST(CompareFigures, AWorkbookWithOneRealCopyHasNothingToCombine) {
  const CPERT one = TestSupport::NewWorkbook(2024, 0, 12, 1, 1);
  EXPECT_FALSE(HasCopiesToCompare(one, CompareAxis::kScenarios));
  EXPECT_FALSE(HasCopiesToCompare(one, CompareAxis::kCompanies));
  // With a single real copy the computed one is left out of the names too, as it would only repeat
  // that copy.
  EXPECT_EQ(ComparedNames(one, CompareAxis::kScenarios), std::vector<std::string>{"Scenario 1"});
  const CPERT companies = TestSupport::NewWorkbook(2024, 0, 12, 1, 2);
  // Each axis is judged by itself: two companies can be compared although there is only one
  // scenario.
  EXPECT_FALSE(HasCopiesToCompare(companies, CompareAxis::kScenarios));
  EXPECT_TRUE(HasCopiesToCompare(companies, CompareAxis::kCompanies));
  EXPECT_TRUE(HasCopiesToCompare(ThreeScenarios(), CompareAxis::kScenarios));
}

TEST(CompareFigures, BalancesDifferencesAndFindingsToTheCent) {
  const CPERT pert = ThreeScenarios();
  // The last argument is the base, an index into the copies and not a scenario number; here both
  // are 1, scenario 2.
  const CompareFigures figures = CompareCopies(pert, {0, 0, 1}, CompareAxis::kScenarios, 1);
  ASSERT_EQ(figures.base, 1);
  for (int k = 0; k < 24; ++k) {
    EXPECT_EQ(figures.months[k].calendarYear, 2024 + k / 12);
    EXPECT_EQ(figures.months[k].month, k % 12);
    // With scenario 2 as the base the limit is 40,000.00, not the 20,000.00 of the first copy.
    EXPECT_EQ(figures.OverdraftLimit(k), Limit(1)) << "the base's limit";
    for (int s = 0; s < 3; ++s) {
      EXPECT_EQ(figures.copies[s].months[k].closingBalance, Closing(s, 1, k)) << s << ' ' << k;
      // A balance exactly at the limit is not beyond it: scenario 1 stands at -20,000.00 in March
      // 2025, month 14, and only April's -22,000.00 counts.
      EXPECT_EQ(figures.copies[s].months[k].beyondLimit, Closing(s, 1, k) < -Limit(s)) << "each copy's own limit";
      // Differences are the copy less the base, so the base against itself gives zero. In January
      // 2024 scenario 1 closes at 8,000.00 and scenario 2 at 17,500.00, a difference of -9,500.00.
      EXPECT_EQ(figures.Difference(s, k), Closing(s, 1, k) - Closing(1, 1, k));
    }
  }
  // Scenario 1 of company 2 pays 2,000.00 a month from 10,000.00: beyond its 20,000.00 from April 2025
  // (-22,000.00) on, 9 months; lowest in December 2025.
  const Database::CashFindings& first = figures.copies[0].cash.forecast;
  // Stops here when no low point was found, as the next lines dereference it.
  ASSERT_TRUE(first.lowPoint);
  EXPECT_EQ(first.lowPoint->month.closingBalance, Closing(0, 1, 23));
  EXPECT_EQ(CashMonthText(first.lowPoint->month), "Dec 2025");
  EXPECT_EQ(first.beyondLimit.size(), 9u);
  EXPECT_EQ(CashMonthText(first.beyondLimit.front().month), "Apr 2025");
  // Findings are kept for each year as well as for the whole forecast: 2024 ends at -14,000.00,
  // within 20,000.00, so all nine months belong to 2025.
  EXPECT_EQ(figures.copies[0].cash.years[0].findings.beyondLimit.size(), 0u);
  // Opening balances do not count as movement; 2025 has only rent, 12 × 2,000.00, so the year
  // moves by -24,000.00.
  EXPECT_EQ(figures.copies[0].cash.years[1].findings.totals.netCashMovement, -12 * Rent(0, 1));
  // The weighted scenario reads as its own statement does.
  const StatementPage weighted = BuildStatement(pert, CopyAddress{0, -1, 1}, 1);
  // The comparison numbers months through all years, the statement within its own, so December
  // 2025 is 23 in one and 11 in the other.
  EXPECT_EQ(figures.copies[3].months[12 + 11].closingBalance, CashFiguresOf(weighted).months[11].closingBalance);
}

// Four copies make 0 to 3 the valid bases. Anything outside falls back to 0, while 3, the weighted
// scenario, is a base like the others.
TEST(CompareFigures, ABaseOutOfRangeIsTheFirstCopyAndAMissingCopyIsNotFound) {
  const CPERT pert = ThreeScenarios();
  EXPECT_EQ(CompareCopies(pert, {0, 0, 0}, CompareAxis::kScenarios, 4).base, 0);
  EXPECT_EQ(CompareCopies(pert, {0, 0, 0}, CompareAxis::kScenarios, -2).base, 0);
  EXPECT_EQ(CompareCopies(pert, {0, 0, 0}, CompareAxis::kScenarios, 3).base, 3);
  EXPECT_THROW(CompareCopies(pert, {0, 0, 2}, CompareAxis::kScenarios), Database::ModelError);
  EXPECT_THROW(CompareCopies(pert, {1, 0, 0}, CompareAxis::kScenarios), Database::ModelError);
  // Along the companies the scenario is the held index, so scenario 3 of three is not found; the
  // first check does the same for company 2 of two along the scenarios.
  EXPECT_THROW(CompareCopies(pert, {0, 3, 0}, CompareAxis::kCompanies), Database::ModelError);
}

// Texts 7 units a character, 20 high; half gap 2, gap 4, pad 6, margin 10.
class CompareLayoutTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so pert has to stand before figures,
  // which is computed from it.
  CompareLayoutTest() : pert(ThreeScenarios()), figures(CompareCopies(pert, {0, 0, 0}, CompareAxis::kScenarios)) {}
  ComparePageLayout LayOut(const CompareView& view, Rect content = {0, 0, 1400, 900}) const {
    // Only figures is read here. A test that changes pert has to recalculate it and call
    // CompareCopies again before the layout shows the change.
    return LayOutComparePage(figures, content, metrics, measure, view);
  }
  const Metrics metrics{20, 2, 4, 6, 10};
  // A fixed width for each character lets expected widths be counted by hand: "May 2025" is 8 × 7
  // = 56.
  const MeasureText measure = [](std::string_view text) { return 7 * static_cast<int>(text.size()); };
  CPERT pert;
  CompareFigures figures;
};

TEST_F(CompareLayoutTest, TablesListEveryMonthThenEveryYearInTheStatementsFormatAndColours) {
  // In the resulting rows, 0 is the months' header, 1 to 24 the months, 25 the years' header, and
  // 26 to 37 hold four copies each for 2024, 2025 and all years.
  const ComparePageLayout page = LayOut({});
  // Header, 24 months, header, (2 years + all years) × 4 copies.
  ASSERT_EQ(page.rows.size(), 1u + 24 + 1 + 12);
  const ComparePlacedRow& header = page.rows[0];
  EXPECT_TRUE(header.header);
  EXPECT_EQ(header.texts, (Cells{"Month", "Scenario 1", "Scenario 2", "Scenario 3", "Weighted", "O/D Limit",
                                 "Scenario 2 - Scenario 1", "Scenario 3 - Scenario 1", "Weighted - Scenario 1"}));
  EXPECT_EQ(header.colours[3], kHeaderRed);
  // May 2025, month 16: scenario 1 at 10,000 - 17 × 1,000 = -7,000.00.
  const ComparePlacedRow& may = page.rows[1 + 16];
  EXPECT_EQ(may.texts[0], "May 2025");
  EXPECT_EQ(may.texts[1], "(7,000.00)");
  // Positive amounts end in a blank where negative ones have their closing bracket, which keeps
  // the digits aligned.
  EXPECT_EQ(may.texts[5], "20,000.00 ");
  EXPECT_EQ(may.colours[5], kLineGrey) << "the limit is grey, as on the statement";
  EXPECT_EQ(may.texts[6], "1,500.00 ") << "scenario 2's -5,500.00 against scenario 1's";
  // Row 13 is January 2025, the first month of the second year.
  EXPECT_TRUE(page.rows[1 + 12].ruled) << "a new year starts";
  EXPECT_FALSE(may.ruled);
  // Company 1's balances stay within their limits: at the end -14,000.00, -16,000.00, -18,000.00 and
  // the weighted one's against 20,000.00.
  for (std::size_t r = 1; r <= 24; ++r)
    for (std::size_t i = 1; i <= 4; ++i) EXPECT_EQ(page.rows[r].colours[i], kBlack);
  const ComparePlacedRow& years = page.rows[25];
  EXPECT_TRUE(years.header);
  EXPECT_EQ(years.texts, (Cells{"Year", "Scenario", "Net Surplus", "Net Cash Movement", "Lowest Balance", "Lowest In",
                                "Months Over Limit"}));
  EXPECT_EQ(page.rows[26].texts[0], "2024");
  EXPECT_EQ(page.rows[34].texts[0], "All years");
  EXPECT_EQ(page.rows[34].texts[5], "Dec 2025");
  EXPECT_GE(years.rect.top, page.rows[24].rect.bottom + metrics.RowHeight()) << "a row's space between the tables";
}

TEST_F(CompareLayoutTest, ABalanceBeyondItsLimitIsRed) {
  // The weighted copy's limit is cleared along with scenario 1's, as a computed copy keeps the
  // limit it holds.
  for (int s : {-1, 0})
    for (int y = 0; y < 2; ++y) YearOf(pert, y, s, 0).Bank()->odLimit.fill(0);
  pert.Recalculate();
  figures = CompareCopies(pert, {0, 0, 0}, CompareAxis::kScenarios);
  const ComparePageLayout page = LayOut({});
  // Scenario 1 goes below zero in November 2024 (10,000 - 11 × 1,000 = -1,000.00).
  EXPECT_EQ(page.rows[1 + 9].colours[1], kBlack);
  EXPECT_EQ(page.rows[1 + 10].colours[1], kOverdrawnRed);
  EXPECT_EQ(page.rows[1 + 10].colours[2], kBlack) << "scenario 2 keeps its own limit";
  // Row 34 is scenario 1 over all years, whose lowest balance of -14,000.00 is beyond a limit of
  // zero.
  EXPECT_EQ(page.rows[34].colours[4], kOverdrawnRed) << "the lowest balance of all years";
}

// An amount column is as wide as the larger of its header and a standard amount. The standard is
// 15 characters, 105 units, and a two-name header of 23 characters takes 161.
TEST_F(CompareLayoutTest, ColumnsHoldTheWidestAmountAndTheirHeaders) {
  const ComparePageLayout page = LayOut({});
  const int widestAmount = 7 * static_cast<int>(std::string("(99,999,999.99)").size());
  const std::vector<CompareColumn>& months = page.columns[0];
  ASSERT_EQ(months.size(), 9u);
  EXPECT_EQ(months[0].span, (Span{0, 7 * 8})) << "\"May 2025\"";
  // The gap after the month column is two margins, between amount columns one: the first amount
  // column runs from 76 to 181 and the next starts at 191.
  EXPECT_EQ(months[1].span.left, months[0].span.right + 2 * metrics.margin);
  EXPECT_EQ(months[1].span.Width(), widestAmount);
  EXPECT_EQ(months[6].span.Width(), 7 * 23) << "\"Scenario 2 - Scenario 1\" is wider than any amount";
  EXPECT_EQ(months[2].span.left, months[1].span.right + metrics.margin);
  EXPECT_EQ(page.width, months.back().span.right);
}

// January's balance, the opening less 1,500.00 of rent, is 28,839,773,533.00. With its trailing
// blank it takes 18 characters, 126 units against the standard 105.
TEST_F(CompareLayoutTest, AnAmountWiderThanTheStandardWidensItsColumn) {
  YearOf(pert, 0, 1, 0).Bank()->expectedOpeningBalance = 2'883'977'503'300;  // 28,839,775,033.00
  pert.Recalculate();
  figures = CompareCopies(pert, {0, 0, 0}, CompareAxis::kScenarios);
  const ComparePageLayout page = LayOut({});
  const std::vector<CompareColumn>& months = page.columns[0];
  for (const ComparePlacedRow& row : page.rows) {
    // Rows of both tables share one list, but each table has its own columns, so the years' rows
    // cannot be measured against these widths.
    if (row.table != 0) continue;
    for (std::size_t i = 0; i < row.texts.size(); ++i)
      EXPECT_LE(measure(row.texts[i]), months[i].span.Width()) << row.texts[0] << " column " << i;
  }
  EXPECT_GT(months[2].span.Width(), 7 * static_cast<int>(std::string("(99,999,999.99)").size()));
}

TEST_F(CompareLayoutTest, ChartDrawsEveryCopyTheBandAndTheLowPoints) {
  const ComparePageLayout page = LayOut({});
  const CompareChart& chart = page.chart;
  ASSERT_TRUE(chart.plot);
  const GraphPlot& plot = *chart.plot;
  ASSERT_EQ(chart.traces.size(), 4u);
  EXPECT_EQ(chart.traces[3].colour, kBlack);
  EXPECT_GT(chart.traces[3].width, chart.traces[0].width) << "the weighted scenario is drawn thicker";
  // June 2024 closes at 10,000 - 6 × 1,000 = 4,000.00; the trace must place it by the same plot
  // functions that place the axis.
  EXPECT_EQ(chart.traces[0].points[5], (Point{plot.MonthX(5), plot.ValueY(Closing(0, 0, 5))}));
  // The lowest balance is only -18,000.00, so the axis has to take in the limit of -20,000.00 too,
  // or the band would run out of the plot.
  EXPECT_LE(plot.axis.Bottom(), -Limit(0)) << "the band fits";
  EXPECT_LE(plot.axis.Bottom(), Closing(2, 0, 23));
  // The highest closing balance is 28,000.00, after January's rent, so the axis has to reach past
  // the data here.
  EXPECT_GE(plot.axis.Top(), Opening(2));
  // The band runs along the negated limit of every month and back along the zero line.
  ASSERT_EQ(chart.band.size(), 26u);
  EXPECT_EQ(chart.band[0], (Point{plot.MonthX(0), plot.ValueY(-Limit(0))}));
  // Of the 26 points 24 follow the limit, one for each month, and the last two are the zero line's
  // ends, which bring the outline back under the first month.
  EXPECT_EQ(chart.band[25], (Point{plot.MonthX(0), plot.zeroY}));
  EXPECT_EQ(chart.yearTicks, (std::vector<int>{plot.MonthX(0), plot.MonthX(12)}));
  ASSERT_EQ(chart.yearLabels.size(), 2u);
  EXPECT_EQ(chart.yearLabels[1].text, "Jan 2025");
  EXPECT_GE(chart.yearLabels[1].rect.top, plot.area.bottom) << "below the plot";
  // Each copy's low point, December 2025, labelled with its amount and month; no label covers another.
  ASSERT_EQ(chart.lows.size(), 4u);
  // All four copies are lowest in December 2025, between -14,000.00 and -18,000.00, so their
  // labels compete for the same corner of the plot.
  EXPECT_EQ(chart.lows[0].text, "(14,000.00) Dec 2025");
  EXPECT_EQ(chart.lows[0].point, chart.traces[0].points[23]);
  for (std::size_t i = 0; i < chart.lows.size(); ++i)
    for (std::size_t j = i + 1; j < chart.lows.size(); ++j) {
      const Rect& a = chart.lows[i].label;
      const Rect& b = chart.lows[j].label;
      // Two rectangles overlap only if they do so in both directions. The strict comparisons let
      // labels share an edge.
      EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) << i << ' ' << j;
    }
  // The legend names every copy and the band, right of the plot.
  ASSERT_EQ(chart.legend.size(), 5u);
  EXPECT_EQ(chart.legend[3].label.text, "Weighted");
  EXPECT_EQ(chart.legend[4].label.text, "O/D limit");
  EXPECT_EQ(chart.legend[4].colour, kOverdraftBand);
  EXPECT_GT(chart.legend[0].swatch.left, plot.area.right);
  EXPECT_GE(page.body.top, chart.area.bottom);
}

TEST_F(CompareLayoutTest, WithoutALimitThereIsNoBand) {
  // Starts at -1 because a limit left on the weighted copy would be one of the compared copies'
  // limits. Company 2 keeps its limits, as it is not compared here.
  for (int s = -1; s < 3; ++s)
    for (int y = 0; y < 2; ++y) YearOf(pert, y, s, 0).Bank()->odLimit.fill(0);
  pert.Recalculate();
  figures = CompareCopies(pert, {0, 0, 0}, CompareAxis::kScenarios);
  EXPECT_TRUE(LayOut({}).chart.band.empty());
}

TEST_F(CompareLayoutTest, ScrollingMovesTheRowsAndNotTheChart) {
  const ComparePageLayout still = LayOut({});
  // The third value of the view shifts the rows, and a negative one moves them up.
  const ComparePageLayout moved = LayOut({true, 0, -100, true});
  EXPECT_EQ(moved.rows[3].rect.top, still.rows[3].rect.top - 100);
  EXPECT_EQ(moved.chart.traces[0].points, still.chart.traces[0].points);
  // The body's height covers the rows down to the last one, even past the visible area, which
  // gives the full extent to scroll through.
  EXPECT_EQ(still.bodyHeight, still.rows.back().rect.bottom - still.body.top);
}

// Walking the printed pages from the first: the chart on the first only, every row once, whole, inside
// the body, and each later page opened by its table's header.
TEST_F(CompareLayoutTest, PrintedPagesTakeEveryRowOnceWithTheirTablesHeader) {
  // The screen layout holds all rows whether they fit or not, so it serves as the list the printed
  // pages must add up to.
  const ComparePageLayout screen = LayOut({});
  std::vector<std::string> all;
  // The first two texts tell rows apart: a month with its balance, or a year with its scenario,
  // where the year alone would occur four times.
  for (const ComparePlacedRow& row : screen.rows) all.push_back(row.texts[0] + "|" + row.texts[1]);
  std::vector<std::string> seen;
  // The first value marks the page that carries the chart, the second the row to start from.
  CompareView view{true, 0, 0, false};
  int pages = 0;
  while (true) {
    const ComparePageLayout page = LayOut(view, {0, 0, 1400, 500});
    ++pages;
    EXPECT_EQ(page.chart.plot.has_value(), pages == 1);
    // Ends the walk if a page takes no row, and guards the access to the first row below.
    ASSERT_FALSE(page.rows.empty());
    EXPECT_TRUE(page.rows.front().header) << "page " << pages;
    // A page that starts inside a table repeats its header first.
    const bool repeated = !screen.rows[view.firstRow].header;
    for (std::size_t i = 0; i < page.rows.size(); ++i) {
      const ComparePlacedRow& row = page.rows[i];
      EXPECT_GE(row.rect.top, page.body.top);
      EXPECT_LE(row.rect.bottom, page.body.bottom);
      // A repeated header is not a new row, so it is left out of the tally; a header that is
      // itself the starting row is counted.
      if (i > 0 || !repeated) seen.push_back(row.texts[0] + "|" + row.texts[1]);
    }
    if (!page.nextRow) break;
    // Each page has to take at least one new row, as the walk ends only when the last row is
    // placed.
    EXPECT_GT(*page.nextRow, view.firstRow);
    view = {false, *page.nextRow, 0, false};
  }
  EXPECT_GE(pages, 3);
  // Comparing the lists in order finds rows that are lost, doubled or out of place.
  EXPECT_EQ(seen, all);
}

using LayoutTest::FixedMeasure;
using LayoutTest::Paper;

// Takes the choice by value and sets the one flag the short three-value lists leave at its
// default, which is off.
PrintChoice WithCompare(PrintChoice choice) {
  choice.compare = true;
  return choice;
}

// What a job prints: "year" for a statement page, "graph", "compare+chart" or "compare".
std::vector<std::string> PagesOf(PrintJob& job) {
  std::vector<std::string> pages;
  // Pages are numbered from 1, and the loop stops at the first number for which the job has no
  // page.
  for (int n = 1; const std::optional<PageLayout> page = job.Page(n); ++n) {
    if (page->compare)
      pages.push_back(page->compare->geometry.chart.plot ? "compare+chart" : "compare");
    else
      pages.push_back(page->graph ? "graph" : "year");
  }
  return pages;
}

TEST(ComparePrinting, TheComparePageComesLastOverAsManyPagesAsItsRowsNeed) {
  const CPERT pert = ThreeScenarios();
  const FixedMeasure measure;
  struct Case {
    const char* name;
    PrintChoice choice;
    std::vector<std::string> pages;
  };
  const std::vector<Case> cases = {
      {"every year, the graph, then Compare",
       WithCompare({true, true, true}),
       {"year", "year", "year", "year", "graph", "compare+chart", "compare", "compare"}},
      {"Compare alone", WithCompare({false, false, false}), {"compare+chart", "compare", "compare"}},
      {"without Compare, as before", {true, true, true}, {"year", "year", "year", "year", "graph"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintJob job(pert, -1, Paper(1400, 500), measure, c.choice, 0);
    EXPECT_EQ(PagesOf(job), c.pages);
  }
  // The preview going back lays the job out again and shows the same page.
  PrintJob job(pert, -1, Paper(1400, 500), measure, WithCompare({false, false, false}), 0);
  // Page 3 is asked for first, then 2, then 3 again, so the job has to go back and find anew the
  // row where the third page starts.
  const std::optional<PageLayout> third = job.Page(3);
  ASSERT_TRUE(job.Page(2) && third);
  const std::optional<PageLayout> again = job.Page(3);
  ASSERT_TRUE(again && again->compare);
  // The last row depends on where the page began and how many rows it took, so equal texts there
  // show the same cut.
  EXPECT_EQ(again->compare->geometry.rows.back().texts, third->compare->geometry.rows.back().texts);
  EXPECT_EQ(again->tabLabels.back(), "Compare");
}

// Choosing Compare for a single copy adds no page at all, not even an empty one, and leaves the
// other choices' pages as they were.
TEST(ComparePrinting, AWorkbookWithNothingToCompareHasNoComparePage) {
  CPERT pert = TestSupport::NewWorkbook(2024, 0, 12);
  pert.Recalculate();
  const FixedMeasure measure;
  PrintJob alone(pert, -1, Paper(1400, 700), measure, WithCompare({false, false, false}), 0);
  EXPECT_EQ(alone.PageCount(), 0);
  PrintJob all(pert, -1, Paper(1400, 700), measure, WithCompare({true, true, true}), 0);
  PrintJob before(pert, -1, Paper(1400, 700), measure, {true, true, true}, 0);
  EXPECT_EQ(PagesOf(all), PagesOf(before));
  EXPECT_EQ(PagesOf(all).back(), "graph");
}

TEST(ComparePrinting, TablesWiderThanThePaperAreScaledToItsWidth) {
  const CPERT pert = ThreeScenarios();
  const FixedMeasure measure;
  // One width that holds the tables and one that does not, to cover both the unscaled and the
  // scaled case.
  for (const int width : {1400, 600}) {
    PrintJob job(pert, -1, Paper(width, 900), measure, WithCompare({false, false, false}), 0);
    const std::optional<PageLayout> page = job.Page(1);
    ASSERT_TRUE(page && page->compare);
    const ComparePage& compare = *page->compare;
    // A margin is kept free on the right, so the tables have less than the full content width.
    const int room = page->frame.content.right - page->metrics.margin - page->frame.content.left;
    // The geometry's width is before scaling; one unit is allowed for rounding.
    EXPECT_LE(compare.geometry.width * compare.scale, room + 1) << width;
    // Scaling only ever shrinks: tables that fit keep a scale of exactly 1 and are not stretched
    // to fill the paper.
    EXPECT_EQ(compare.scale<1, compare.geometry.width> room) << width;
    EXPECT_EQ(compare.scale == 1, width == 1400);
  }
}

}  // namespace
