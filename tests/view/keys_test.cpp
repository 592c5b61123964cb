// The keyboard: Tab between the tab row and the rows, arrows over tabs and rows, scrolling keys,
// Shift and Escape.
#include "tests/view/statement_view_fixture.h"

namespace {

using Layout::kBankGroup;
using Layout::kExpenseGroup;
using Layout::kIncomeGroup;
using Layout::kInterestGroup;
using View::SelectionKind;

// Fixture for the keyboard tests, which send keys to a shown view and then read the selection, the
// scroll positions and the tab from its state. What a key does depends on what is selected: the
// arrows walk the tabs or the rows if one is selected and otherwise scroll. Tests therefore begin
// with the click, or the lack of one, that sets up the case.
class KeysTest : public StatementViewTest {
 protected:
  KeysTest() {
    AddTaxType();
    // A second year gives three tabs: 0 for 2010, 1 for 2011 and 2 for "Graphs".
    pert.AddYear(2011, 3, 12, Database::kCopyExpected);
  }
  const View::ScrollAxis& Vertical() const { return State().vertical; }
  const View::ScrollAxis& Horizontal() const { return State().horizontal; }
};

TEST_F(KeysTest, TabGoesBetweenTheTabRowAndTheFirstRowEitherWay) {
  Show();
  Key(Qt::Key_Tab);
  EXPECT_EQ(State().selectionKind, SelectionKind::kTab);
  Key(Qt::Key_Tab);
  EXPECT_EQ(Selection(), std::make_pair(int{kIncomeGroup}, 0));
  // Qt reports Shift+Tab as a key of its own, Key_Backtab. As there are only two stops, going back
  // leads to the same place as going on.
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(State().selectionKind, SelectionKind::kTab);
}

// A hidden line shows no row: Tab passes over it, so Delete, Hide and Merge never act on a line the
// user cannot see.
TEST_F(KeysTest, TabFromTheTabRowTakesTheFirstShownRow) {
  Year().GetLine(Database::kIncome, 0).SetHidden(true);
  Show();
  Click(OnTab(0));
  Key(Qt::Key_Tab);
  // Rows are numbered with the hidden lines included, so the first row shown is 1 and not 0.
  EXPECT_EQ(Selection(), std::make_pair(int{kIncomeGroup}, 1));
  EXPECT_EQ(SelectedLine(), std::make_pair(int{Database::kIncome}, 1));
  EXPECT_FALSE(State().SelectedRowRect().Empty());

  Year().GetLine(Database::kIncome, 1).SetHidden(true);
  // The flag was changed behind the view's back while it was shown, so the view must be told
  // before the next key.
  Changed();
  Click(OnTab(0));
  Key(Qt::Key_Tab);
  ASSERT_TRUE(State().RowSelected());
  EXPECT_FALSE(State().SelectedRowRect().Empty());
  const auto [type, position] = SelectedLine();
  // Guards the lookup below, which needs a selection that stands for a real line.
  ASSERT_GE(position, 0);
  EXPECT_FALSE(Year().GetLine(type, position).hidden);
}

TEST_F(KeysTest, LeftAndRightWalkTheTabsUpToTheGraphTab) {
  Show();
  Click(OnTab(0));
  std::vector<int> shown;
  for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left}) {
    Key(key);
    shown.push_back(view.YearIndex());
  }
  // Three steps right from tab 0 give 1, 2 and again 2; three steps left give 1, 0 and again 0.
  // The walk stops at either end and does not wrap round.
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 2, 1, 0, 0}));
  EXPECT_EQ(State().selectionKind, SelectionKind::kTab);
}

TEST_F(KeysTest, LeftAndRightWithoutTheTabScrollByATwentiethOfTheColumns) {
  Show(700, 400);
  ASSERT_GT(Horizontal().maximum, 0);
  // The division drops the remainder: a page of 650 gives a step of 32, and two presses give 64.
  const int step = Horizontal().page / 20;
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  EXPECT_EQ(Horizontal().position, 2 * step);
  EXPECT_EQ(view.HorizontalBar()->value(), 2 * step);
  Key(Qt::Key_Left);
  EXPECT_EQ(Horizontal().position, step);
  EXPECT_EQ(view.YearIndex(), 0);
}

TEST_F(KeysTest, UpAndDownStepOverHiddenLinesAndTheTaxBlockAndStopAtTheEnds) {
  Year().GetLine(Database::kIncome, 1).SetHidden(true);
  Show(1000, 1400);
  Click(OnRow(kIncomeGroup, 0));
  std::vector<std::pair<int, int>> visited;
  for (int k = 0; k < 4; ++k) {
    Key(Qt::Key_Down);
    visited.push_back(Selection());
  }
  using Row = std::pair<int, int>;
  EXPECT_EQ(visited, (std::vector<Row>{{kExpenseGroup, 0}, {kInterestGroup, 0}, {kBankGroup, 0}, {kBankGroup, 0}}));
  visited.clear();
  for (int k = 0; k < 4; ++k) {
    Key(Qt::Key_Up);
    visited.push_back(Selection());
  }
  EXPECT_EQ(visited, (std::vector<Row>{{kInterestGroup, 0}, {kExpenseGroup, 0}, {kIncomeGroup, 0}, {kIncomeGroup, 0}}));
}

TEST_F(KeysTest, HomeAndEndGoToTheFirstAndLastShownRowWithOrWithoutCtrl) {
  Show(1000, 300);
  using Row = std::pair<int, int>;
  for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ControlModifier}}) {
    Key(Qt::Key_End, modifiers);
    EXPECT_EQ(Selection(), (Row{kBankGroup, 0}));
    // In a window this low the last row lies below the body, so End has to scroll as well as
    // select.
    EXPECT_GT(Vertical().position, 0);
    Key(Qt::Key_Home, modifiers);
    EXPECT_EQ(Selection(), (Row{kIncomeGroup, 0}));
  }
  Year().GetLine(Database::kIncome, 0).SetHidden(true);
  Changed();
  Key(Qt::Key_Home);
  EXPECT_EQ(Selection(), (Row{kIncomeGroup, 1}));
}

TEST_F(KeysTest, AStepBringsTheRowToOneRowBelowTheBodysTop) {
  Show(1000, 300);
  Click(OnRow(kIncomeGroup, 0));
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  ASSERT_EQ(Selection(), std::make_pair(int{kInterestGroup}, 0));
  const Layout::Metrics& metrics = State().layout.metrics;
  EXPECT_GT(Vertical().position, 0);
  // One row stays visible above the selected one. With a body top of 100 and a row height of 18,
  // the row lands at 120.
  EXPECT_EQ(RowRect(kInterestGroup, 0).top, State().layout.page.geometry.body.top + metrics.RowHeight() + 2);
  EXPECT_EQ(view.VerticalBar()->value(), Vertical().position);
}

TEST_F(KeysTest, WithShiftHeldOrNoRowTheArrowsScroll) {
  Show(1000, 300);
  const int step = Vertical().page / 20;
  Key(Qt::Key_Down);  // no row selected
  EXPECT_EQ(Vertical().position, step);

  Click(OnRow(kIncomeGroup, 1));
  // Pressed without a release, because the view keeps its own record of whether Shift is down.
  QTest::keyPress(&view, Qt::Key_Shift);
  EXPECT_TRUE(State().shiftHeld);
  Key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(Selection(), std::make_pair(int{kIncomeGroup}, 1));
  // One step comes from the press before the click and one from this press; the click itself
  // scrolls nothing.
  EXPECT_EQ(Vertical().position, 2 * step);
  Key(Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(Vertical().position, step);
  QTest::keyRelease(&view, Qt::Key_Shift);
  EXPECT_FALSE(State().shiftHeld);
}

TEST_F(KeysTest, PageKeysScrollByTheBodyHeightWithinTheRange) {
  Show(1000, 300);
  // Ensures that the first Page Down can move by a whole page and is not cut short. With a page of
  // 200 and a maximum of 500, the positions checked are 200, 500 and 300.
  ASSERT_GT(Vertical().maximum, Vertical().page);
  Key(Qt::Key_PageDown);
  EXPECT_EQ(Vertical().position, Vertical().page);
  for (int k = 0; k < 20; ++k) Key(Qt::Key_PageDown);
  EXPECT_EQ(Vertical().position, Vertical().maximum);
  Key(Qt::Key_PageUp);
  EXPECT_EQ(Vertical().position, Vertical().maximum - Vertical().page);
  Click(OnTab(0));
  for (int k = 0; k < 20; ++k) Key(Qt::Key_PageUp);  // with the tab selected too
  EXPECT_EQ(Vertical().position, 0);
}

TEST_F(KeysTest, EscapeDropsTheSelection) {
  Show();
  Click(OnRow(kIncomeGroup, 0));
  Key(Qt::Key_Escape);
  EXPECT_EQ(Selection(), kNoRow);
  Click(OnTab(1));
  Key(Qt::Key_Escape);
  EXPECT_EQ(State().selectionKind, SelectionKind::kNone);
  // Escape drops the selection of the tab but does not leave the page it shows.
  EXPECT_EQ(view.YearIndex(), 1);
}

TEST_F(KeysTest, AWorkbookWithoutARealScenarioShowsNothingAndTakesNoKeys) {
  Database::CPERT empty;
  empty.AddView("Default", -1);
  empty.AddScenario("Consolidated", 0, std::nullopt);
  Show();
  view.SetDocument(&empty, &settings);
  Draw();
  Key(Qt::Key_Tab);
  EXPECT_EQ(State().selectionKind, SelectionKind::kNone);
  const QImage picture = Picture();
  // Probing every seventh pixel both ways is enough to notice drawn content: a 700 by 700 picture
  // needs 10,000 probes and not 490,000. The ASSERT stops at the first coloured pixel, which
  // avoids thousands of messages.
  for (int y = 0; y < picture.height(); y += 7)
    for (int x = 0; x < picture.width(); x += 7) ASSERT_EQ(QColor(picture.pixel(x, y)), QColor(Qt::white)) << x << "," << y;
}

}  // namespace
