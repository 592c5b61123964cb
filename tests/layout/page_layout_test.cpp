// The page layout that painting, hit-testing and printing read: laid out from the workbook and a
// measured font alone, with no device to draw on, and from the one copy of the workbook it shows.
#include <gtest/gtest.h>

#include "model/shown_copy.h"
#include "statement_fixture.h"
#include "tests/support/workbook_builder.h"
#include "view/layout/copy_names.h"
#include "view/layout/graph_series.h"
#include "view/layout/page_layout.h"
#include "view/layout/page_texts.h"
#include "view/layout/statement_cash.h"
#include "view/layout/statement_placement.h"

using namespace Database;
using namespace Layout;

namespace {

// Eight units per byte, rows sixteen units high.
struct FixedMeasure : TextMeasure {
  int TextHeight() const override { return 16; }
  // size() counts bytes, not characters, so a character stored in two bytes measures 16 units
  // here.
  int TextWidth(std::string_view text) const override { return 8 * static_cast<int>(text.size()); }
};

// Members not set here keep PageDevice's defaults, so the test that compares screen with paper
// sets the screen flag itself.
PageDevice Screen(int width = 1200, int height = 800) {
  PageDevice device;
  device.area = {0, 0, width, height};
  device.dotsPerMillimetre = 4;
  return device;
}

class PageLayoutTest : public LayoutTest::StatementFixture {
 protected:
  // Fees must stay the second income line: the hit-testing test looks for it at row 1 of the
  // income group. Recalculate runs once the lines are in and before a page is laid out.
  PageLayoutTest() {
    AddLine("Sales", kIncome).SetMonth(3, 100000, 0, 0, 0);
    AddLine("Fees", kIncome);
    AddLine("Rent", kExpense);
    pert.Recalculate();
  }
  PageLayout LayOut(const PageDevice& device, PageView view = {}) const {
    // The modification time is a fixed value, so a test can format the same number itself and
    // compare the header text with it.
    return LayOutPage(pert, 1'300'000'000, device, measure, view);
  }
  FixedMeasure measure;
};

TEST_F(PageLayoutTest, AYearPageHoldsTheFrameTheTextsAndThePlacedStatement) {
  const PageLayout layout = LayOut(Screen());
  EXPECT_TRUE(layout.yearPage);
  EXPECT_EQ(layout.tabLabels, (std::vector<std::string>{"2010", "Graphs"}));
  ASSERT_EQ(layout.frame.tabs.size(), 2u);
  EXPECT_EQ(layout.lastModifiedText, LastModifiedText(1'300'000'000));
  EXPECT_EQ(layout.metrics.margin, 10);
  EXPECT_EQ(layout.page.yearNumber, 2010);
  EXPECT_EQ(layout.page.rows.front().label, "INCOME");
  // The rows start below the grid's header row: one text height of 16 plus the margin of 10
  // checked above, so 26 units under the grid's top.
  EXPECT_EQ(layout.page.geometry.body.top, layout.grid.top + 16 + 10);
  // The right and bottom are the device area's own 1200 and 800, not the grid's edges, which can
  // end earlier to leave room for scroll bars.
  EXPECT_EQ(layout.menuBody, (Rect{2, layout.page.geometry.body.top, 1200, 800}));
}

// On screen the scroll bars take room at the right and bottom of the grid; paper keeps it all.
struct DeviceCase {
  const char* name;
  bool screen;
  int roomTaken;
};

// The fixture is a plain test class, so WithParamInterface adds the parameter that TEST_P needs
// while the three lines and LayOut stay available.
class GridRoom : public PageLayoutTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(GridRoom, FollowsTheDevice) {
  PageDevice device = Screen();
  device.screen = GetParam().screen;
  const PageLayout layout = LayOut(device);
  // Comparing with the frame's content rectangle, not with fixed numbers, keeps the check on the
  // room taken alone; a change in the frame's own edges does not disturb it.
  EXPECT_EQ(layout.grid.right, layout.frame.content.right - GetParam().roomTaken);
  EXPECT_EQ(layout.grid.bottom, layout.frame.content.bottom - GetParam().roomTaken);
  EXPECT_EQ(layout.page.geometry.body.right, layout.grid.right);
}

INSTANTIATE_TEST_SUITE_P(Devices, GridRoom,
                         ::testing::Values(DeviceCase{"Screen", true, kScrollBarRoom}, DeviceCase{"Paper", false, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PageLayoutTest, PagesWithoutAStatementHaveTheFrameAndNoRows) {
  // The workbook has one year at index 0, so view index 1, one past the last year, is the Graphs
  // tab.
  const PageLayout graphs = LayOut(Screen(), {1, 0, 0});
  EXPECT_FALSE(graphs.yearPage);
  EXPECT_EQ(graphs.frame.tabs.size(), 2u);
  EXPECT_TRUE(graphs.page.rows.empty());
  EXPECT_FALSE(RowAt(graphs.page, 50, 200).has_value());

  // The bank account line is taken out of the same workbook, so the layout after it differs from a
  // normal year page by that line alone.
  CObjectAddress bankLine;
  bankLine.lineType = kBankAccount;
  bankLine.linePosition = 0;
  pert.RemoveObject(bankLine);
  const PageLayout noBank = LayOut(Screen());
  EXPECT_FALSE(noBank.yearPage) << "a year short of its bank line shows an empty panel";
  EXPECT_TRUE(noBank.page.rows.empty());

  const PageLayout empty = LayOutPage(CPERT{}, -1, Screen(), measure, {});
  EXPECT_TRUE(empty.frame.tabs.empty()) << "a workbook without the shown copy shows nothing";
}

TEST_F(PageLayoutTest, HitTestingReadsTheLayoutAlone) {
  const PageLayout layout = LayOut(Screen());
  const Rect fees = layout.page.geometry.hitRects[kIncomeGroup][1];
  // An empty rectangle would make the points worked out from it below meaningless, so the test
  // stops here.
  ASSERT_FALSE(fees.Empty());
  EXPECT_EQ(RowAt(layout.page, fees.left + 3, fees.top + 1), (RowAddress{kIncomeGroup, 1}));
  // One unit below the grid's top lies within the 16-unit header row, well above the first row at
  // 26; the horizontal position is the one that just found Fees.
  EXPECT_FALSE(RowAt(layout.page, fees.left + 3, layout.grid.top + 1).has_value()) << "the header row is no row";
}

TEST_F(PageLayoutTest, MovingTheGridShiftsRowsAndValueColumnsButNotTheFrame) {
  PageLayout layout = LayOut(Screen());
  // MovePage changes the layout in place, so a copy is kept to compare the old positions with the
  // new.
  const PageLayout before = layout;
  MovePage(layout, measure, -30, -40);
  EXPECT_EQ(layout.view.offsetX, -30);
  EXPECT_EQ(layout.view.offsetY, -40);
  EXPECT_EQ(layout.frame.tabs, before.frame.tabs);
  EXPECT_EQ(layout.page.geometry.body, before.page.geometry.body) << "the body stays; its rows move";
  // The sizes must agree before rows[1] is read from both layouts.
  ASSERT_EQ(layout.page.rows.size(), before.page.rows.size());
  EXPECT_EQ(layout.page.rows[1].rect.top, before.page.rows[1].rect.top - 40);
  // Columns are indexed by calendar month, so 3 is April. Value columns move by the horizontal
  // offset, while the Description column keeps its place.
  EXPECT_EQ(layout.page.geometry.columns.months[3].left, before.page.geometry.columns.months[3].left - 30);
  EXPECT_EQ(layout.page.geometry.columns.description, before.page.geometry.columns.description);
}

// A workbook of two real scenarios whose second one differs: everything that shows the workbook
// shows the copy it is given, and only that one.
class ShownCopyTest : public ::testing::Test {
 protected:
  // One AddLine serves both scenarios: LineOf then finds Sales at position 0 in scenario 0 and in
  // scenario 1. Their April figures differ, 100000 against 700000, and so do their year numbers,
  // so a reader that takes the wrong copy fails on the tab label as well as on the money.
  ShownCopyTest() : pert(TestSupport::NewWorkbook(2010, 3, 12, 2)) {
    pert.AddLine("Sales", kIncome);
    TestSupport::LineOf(pert, 0, kIncome, 0, 0).SetMonth(3, 100000, 0, 0, 0);
    TestSupport::LineOf(pert, 0, kIncome, 0, 1).SetMonth(3, 700000, 0, 0, 0);
    TestSupport::YearOf(pert, 0, 1).yearNumber = 2031;
    pert.Recalculate();
  }
  CPERT pert;
};

TEST_F(ShownCopyTest, NamesTheCompanyOfAnyCopyTheWorkbookHolds) {
  const CTabView& view = pert.GetView(0);
  // Addresses are compared, so the result has to be the workbook's own company object and not an
  // equal one.
  EXPECT_EQ(ShownCompany(pert, {}), &view.GetScenario(0).GetCompany(0));
  EXPECT_EQ(ShownCompany(pert, {0, 1, 0}), &view.GetScenario(1).GetCompany(0));
  EXPECT_EQ(ShownCompany(pert, {0, -1, -1}), &view.GetScenario(-1).GetCompany(-1)) << "the computed ones";
  // Indexes one past the end are refused at each level: view 1, scenario 2 and company 1. For
  // scenarios and companies -1 is the computed copy, so -2 is the first bad value below; views
  // have no computed one, so -1 already fails.
  for (const CopyAddress missing : {CopyAddress{1, 0, 0}, CopyAddress{0, 2, 0}, CopyAddress{0, 0, 1},
                                    CopyAddress{0, -2, 0}, CopyAddress{0, 0, -2}, CopyAddress{-1, 0, 0}})
    EXPECT_EQ(ShownCompany(pert, missing), nullptr) << missing.view << " " << missing.scenario << " " << missing.company;
  EXPECT_EQ(ShownCompany(CPERT{}, {}), nullptr);
}

TEST_F(ShownCopyTest, StatementTabsLayoutAndCashSummaryShowTheCopyTheyAreGiven) {
  struct Case {
    CopyAddress copy;
    int yearNumber;
    Money sales;
  };
  for (const Case c : {Case{{}, 2010, 100000}, Case{{0, 1, 0}, 2031, 700000}}) {
    const StatementPage page = BuildStatement(pert, c.copy, 0);
    EXPECT_EQ(page.yearNumber, c.yearNumber);
    // Row 0 is the INCOME header, which puts the first income line at row 1.
    EXPECT_EQ(page.rows[1].label, "Sales");
    EXPECT_EQ(page.rows[1].total, c.sales);
    EXPECT_EQ(TabLabels(pert, c.copy), (std::vector<std::string>{std::to_string(c.yearNumber), "Graphs", "Compare"}));
    PageView shown;
    shown.copy = c.copy;
    const PageLayout layout = LayOutPage(pert, -1, Screen(), FixedMeasure{}, shown);
    EXPECT_EQ(layout.page.rows[1].total, c.sales);
    const CashSummary summary = SummariseStatements(pert, c.copy);
    ASSERT_EQ(summary.years.size(), 1u);
    EXPECT_EQ(summary.years[0].yearNumber, c.yearNumber);
    // The graph counts months from the first year's start, so April is index 0 here, although
    // SetMonth took calendar month 3.
    EXPECT_EQ(BuildGraphSeries(pert, c.copy).series[kGraphIncome][0], c.sales);
  }
  EXPECT_TRUE(LayOutPage(pert, -1, Screen(), FixedMeasure{}, PageView{.copy = {0, 5, 0}}).tabLabels.empty())
      << "a copy the workbook lacks shows nothing";
}

// Every copy of a workbook of three scenarios and two companies: its statement against cents worked out
// by hand, and how the copies are named and stepped through.
class CopiesTest : public ::testing::Test {
 protected:
  CopiesTest() : pert(TestSupport::CopiesWorkbook()) { pert.Recalculate(); }
  // The label is checked first, so that a changed row order shows up as such and not just as a
  // wrong amount. Index 3 is April.
  Money Sales(const CopyAddress& copy, FigureSet figures) const {
    const StatementPage page = BuildStatement(pert, copy, 0, figures);
    EXPECT_EQ(page.rows.at(1).label, "Sales");
    return page.rows.at(1).amounts[3];
  }
  CPERT pert;
};

// Weights 2, 1, 1 (G = 4) and factors 1 and 0.5; each weighted share is taken to a tenth of a cent,
// truncated, summed, and rounded half up to the cent. The weighted scenario's actuals are the first
// scenario's, while the weighted consolidated company averages them too.
TEST_F(CopiesTest, EveryCopyShowsItsOwnFiguresToTheCent) {
  struct Case {
    CopyAddress copy;
    Money expected, actual;
  };
  // The weighted Cafe 2 has no factor applied: the consolidated rows take it at half, so its own
  // figures are 60000, 20000 and 100000. Weighted, they give 30000 + 5000 + 25000 = 60000. The
  // last actual shows the rounding: 450000 + 27777 = 477777 tenths, or 47777.7 cents, which
  // becomes 47778. The weighted Cafe 1 keeps the first scenario's actual of 90000 instead of such
  // an average.
  for (const Case& c : {
           Case{{0, 0, 0}, 100000, 90000},
           Case{{0, 1, 1}, 20000, 0},
           Case{{0, 2, 0}, 160001, 0},
           Case{{0, 0, -1}, 100000 + 30000, 90000},       // Cafe 2 at half
           Case{{0, 1, -1}, 40000 + 10000, 11111},
           Case{{0, 2, -1}, 160001 + 50000, 0},
           // 500000 + 100000 + trunc(400002.5) = 1000002 tenths; 100000.2 rounds to 100000.
           Case{{0, -1, 0}, 100000, 90000},
           Case{{0, -1, 1}, 60000, 0},
           // 500000 + 150000 + 100000 + 25000 + 400002 + 125000 tenths; actual 450000 + trunc(27777.5) tenths.
           Case{{0, -1, -1}, 130000, 47778},
       }) {
    SCOPED_TRACE(::testing::Message() << c.copy.scenario << ", " << c.copy.company);
    EXPECT_EQ(Sales(c.copy, FigureSet::kExpected), c.expected);
    EXPECT_EQ(Sales(c.copy, FigureSet::kActual), c.actual);
  }
}

TEST_F(CopiesTest, TheListsNameTheComputedCopyFirstAndTheHeaderNamesTheCopyShown) {
  // The computed entry comes first, so an entry's place in the list is its index plus one:
  // Weighted, index -1, is entry 0.
  EXPECT_EQ(ScenarioEntries(pert, {}), (std::vector<std::string>{"Weighted", "Expected", "Worst case", "Best case"}));
  EXPECT_EQ(CompanyEntries(pert, {}), (std::vector<std::string>{"Consolidated", "Cafe 1", "Cafe 2"}));
  EXPECT_EQ(CopyText(pert, {0, 1, 1}), "Scenario: Worst case (weight 1) \u00b7 Company: Cafe 2");
  EXPECT_EQ(CopyText(pert, {0, -1, -1}), "Scenario: Weighted \u00b7 Company: Consolidated");
  const PageLayout layout = LayOutPage(pert, -1, Screen(), FixedMeasure{}, PageView{.copy = {0, 0, 1}});
  // Without a tax type the header text is the copy's name alone; with one, as below, the tax
  // wording goes in front of it.
  EXPECT_EQ(layout.taxModeText, "Scenario: Expected (weight 2) \u00b7 Company: Cafe 2");

  pert.AddTaxType("GST", 3, 2, 1, false);
  EXPECT_EQ(LayOutPage(pert, -1, Screen(), FixedMeasure{}, PageView{.copy = {0, 2, 0}}).taxModeText,
            "Figures are GST EXCLUSIVE \u00b7 Scenario: Best case (weight 1) \u00b7 Company: Cafe 1");
}

TEST(CopyNames, AWorkbookOfOneScenarioAndOneCompanyOffersNoChoiceAndNamesNoCopy) {
  CPERT one = TestSupport::NewWorkbook();
  EXPECT_TRUE(ScenarioEntries(one, {}).empty());
  EXPECT_TRUE(CompanyEntries(one, {}).empty());
  EXPECT_EQ(CopyText(one, {}), "");
  // With a single scenario a step leaves the address as it was and does not move to the computed
  // copy at -1.
  EXPECT_EQ(StepScenario(one, {}, 1), CopyAddress{});
  CPERT twoCompanies = TestSupport::NewWorkbook(2010, 3, 12, 1, 2);
  EXPECT_EQ(CopyText(twoCompanies, {0, 0, 1}), "Company: Company 2") << "only the part with a choice";
  EXPECT_TRUE(ScenarioEntries(CPERT{}, {}).empty());
  EXPECT_EQ(CopyText(CPERT{}, {}), "");
}

TEST_F(CopiesTest, SteppingGoesThroughTheScenarioListAndStopsAtItsEnds) {
  struct Case {
    int from, step, to;
  };
  // The reachable range is -1 to 2, the computed scenario included. A step past an end is cut to
  // that end: 2 - 5 = -3 gives -1. Company 1 has to come through unchanged.
  for (const Case c : {Case{0, 1, 1}, Case{1, 1, 2}, Case{2, 1, 2}, Case{0, -1, -1}, Case{-1, -1, -1}, Case{2, -5, -1}}) {
    const CopyAddress stepped = StepScenario(pert, {0, c.from, 1}, c.step);
    EXPECT_EQ(stepped, (CopyAddress{0, c.to, 1})) << c.from << " by " << c.step;
  }
}

}  // namespace
