// The scroll bars' ranges and places, scrolling with the bars, and the mouse wheel.
#include <QApplication>
#include <QCheckBox>
#include <QWheelEvent>

#include "tests/view/statement_view_fixture.h"
#include "view/statement_scrolling.h"

namespace {

using View::WheelResult;

TEST(Wheel, ScrollsWholeNotchesOfRowsWithinTheRange) {
  View::StatementViewState state;
  // The first value is the position, 1000 the furthest it can go and 20 the height of one line. A
  // notch is 120 units of delta, so -240 with 3 lines a notch moves 2 * 3 * 20 = 120 down.
  state.vertical = {0, 1000, 300, 20};
  EXPECT_EQ(View::TurnWheel(state, true, -240, false, 3), WheelResult::kScrolled);
  EXPECT_EQ(state.vertical.position, 120);
  EXPECT_EQ(View::TurnWheel(state, true, 120, false, 3), WheelResult::kScrolled);
  EXPECT_EQ(state.vertical.position, 60);
  // Ten notches would move 600 up from 60, so the position stops at 0. It has still moved, hence
  // kScrolled; kNone is for a turn that changes nothing.
  EXPECT_EQ(View::TurnWheel(state, true, 1200, false, 3), WheelResult::kScrolled);
  EXPECT_EQ(state.vertical.position, 0);
  EXPECT_EQ(View::TurnWheel(state, true, 120, false, 3), WheelResult::kNone);  // already at the top
  state.vertical.position = 1000;
  EXPECT_EQ(View::TurnWheel(state, true, -120, false, 3), WheelResult::kNone);  // already at the bottom
  // From 1000 there is room to move up, so it is the false argument alone that stops the
  // scrolling.
  EXPECT_EQ(View::TurnWheel(state, false, 120, false, 3), WheelResult::kNone);  // the graph page
  EXPECT_EQ(state.vertical.position, 1000);
}

TEST(Wheel, WithAKeyOrButtonHeldItZooms) {
  View::StatementViewState state;
  EXPECT_EQ(View::TurnWheel(state, true, 120, true, 3), WheelResult::kZoomNext);
  EXPECT_EQ(View::TurnWheel(state, true, -120, true, 3), WheelResult::kZoomPrevious);
  // A delta of zero is not above zero and so counts as a step back.
  EXPECT_EQ(View::TurnWheel(state, true, 0, true, 3), WheelResult::kZoomPrevious);
  // Zooming, unlike scrolling, works on the graph page too.
  EXPECT_EQ(View::TurnWheel(state, false, 120, true, 3), WheelResult::kZoomNext);
}

class ScrollingTest : public StatementViewTest {
 protected:
  ScrollingTest() { AddTaxType(); }
  // Puts the turn into the angle delta and leaves the pixel delta empty, as a plain wheel does.
  // The event is handled before sendEvent returns, and Draw then brings the layout up to date for
  // the checks.
  void Wheel(int delta, Qt::KeyboardModifiers keys = {}) {
    const QPointF at(200, 200);
    QWheelEvent event(at, view.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, keys, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(&view, &event);
    Draw();
  }
};

TEST_F(ScrollingTest, TheWheelScrollsTheViewAndWithCtrlStepsTheZoom) {
  Show(1000, 300);
  Wheel(-120);
  // The lines for each notch are a setting of the system, so the expected distance is worked out
  // from it.
  EXPECT_EQ(State().vertical.position, QApplication::wheelScrollLines() * State().layout.metrics.RowHeight());
  Wheel(120, Qt::ControlModifier);
  Wheel(-120, Qt::ControlModifier);
  // Two notches in one event make a single zoom step, so zoomPrevious ends at 2 and not 3.
  Wheel(-240, Qt::ControlModifier);
  EXPECT_EQ(log.zoomNext, 1);
  EXPECT_EQ(log.zoomPrevious, 2);
}

TEST_F(ScrollingTest, RangesFollowThePageAndBarsThatCannotScrollAreDisabled) {
  Show(2400, 1600);
  EXPECT_TRUE(view.VerticalBar()->isVisible());
  // With everything in view the bar stays visible and is merely disabled.
  EXPECT_FALSE(view.VerticalBar()->isEnabled());
  EXPECT_FALSE(view.HorizontalBar()->isEnabled());

  view.resize(700, 300);
  Draw();
  const Layout::StatementGeometry& page = State().layout.page.geometry;
  const int visibleHeight = page.body.bottom - page.body.top;
  // The maximum is the part that does not fit: a body 1000 high with 300 visible scrolls by up to
  // 700. The horizontal bar follows the same rule with widths.
  EXPECT_EQ(view.VerticalBar()->maximum(), page.bodyHeight - visibleHeight);
  EXPECT_EQ(view.VerticalBar()->pageStep(), visibleHeight);
  EXPECT_EQ(view.VerticalBar()->singleStep(), State().layout.metrics.RowHeight());
  EXPECT_EQ(view.HorizontalBar()->maximum(), page.scrollWidth - page.columns.valueArea.Width());
  EXPECT_EQ(view.HorizontalBar()->singleStep(), page.columns.valueArea.Width() / 20);
  EXPECT_TRUE(view.VerticalBar()->isEnabled());
  EXPECT_TRUE(view.HorizontalBar()->isEnabled());
}

TEST_F(ScrollingTest, TheBarsFrameTheScrollingPartOnly) {
  Show(700, 300);
  const Layout::StatementGeometry& page = State().layout.page.geometry;
  const QRect vertical = view.VerticalBar()->geometry();
  const QRect horizontal = view.HorizontalBar()->geometry();
  EXPECT_EQ(vertical.top(), page.body.top);  // the header row never scrolls
  EXPECT_EQ(vertical.width(), 20);
  EXPECT_EQ(horizontal.left(), page.columns.valueArea.left);  // nor do Description and the tax column
  EXPECT_EQ(horizontal.height(), 20);
  // QRect::right() is the last pixel inside, one less than left plus width, so a bar flush with a
  // view 900 wide ends at 899.
  EXPECT_EQ(vertical.right(), view.width() - 1);
  EXPECT_EQ(horizontal.bottom(), view.height() - 1);

  view.resize(900, 500);
  Draw();
  EXPECT_EQ(view.VerticalBar()->geometry().right(), 899);
  EXPECT_EQ(view.HorizontalBar()->geometry().bottom(), 499);
}

TEST_F(ScrollingTest, MovingABarMovesTheRowsButNotTheHeaderRow) {
  Show(700, 300);
  // These places are copied before the bars move; the layout holds the shifted ones afterwards.
  const Layout::Rect before = RowRect(Layout::kExpenseGroup, 0);
  const int monthBefore = State().layout.page.geometry.columns.months[3].left;
  const int headerTop = State().layout.page.geometry.headerTop;
  view.VerticalBar()->setValue(40);
  view.HorizontalBar()->setValue(30);
  Draw();
  EXPECT_EQ(State().vertical.position, 40);
  EXPECT_EQ(RowRect(Layout::kExpenseGroup, 0).top, before.top - 40);
  EXPECT_EQ(State().layout.page.geometry.columns.months[3].left, monthBefore - 30);
  EXPECT_EQ(State().layout.page.geometry.headerTop, headerTop);
}

TEST_F(ScrollingTest, APositionBeyondANewRangeComesBackInside) {
  Show(700, 300);
  view.VerticalBar()->setValue(view.VerticalBar()->maximum());
  Draw();
  // Without this the test could pass although nothing had been scrolled to begin with.
  ASSERT_GT(State().vertical.position, 0);
  view.resize(700, 2000);
  Draw();
  // Lets events still waiting after the resize run, so that the values read next are the final
  // ones.
  QApplication::processEvents();
  EXPECT_EQ(State().vertical.position, 0);
  EXPECT_EQ(view.VerticalBar()->value(), 0);
  EXPECT_EQ(RowRect(Layout::kIncomeGroup, 0).top, State().layout.page.geometry.body.top + State().layout.metrics.RowHeight());
}

TEST_F(ScrollingTest, AnotherWorkbookStartsUnscrolledUnselectedOnItsFirstYear) {
  pert.AddYear(2011, 3, 12, Database::kCopyExpected);
  Show(700, 300);
  Click(OnTab(1));
  Click(OnRow(Layout::kIncomeGroup, 0));
  view.VerticalBar()->setValue(50);
  view.HorizontalBar()->setValue(40);
  settings.offsetYear = 1;
  // The checks follow without a Draw between them, so this call itself must reset the tab, the
  // scrolling, the selection and the bars and build the first year's layout.
  view.DocumentChanged({.figures = true, .display = true, .replaced = true});
  EXPECT_EQ(State().yearIndex, 0);
  EXPECT_EQ(State().vertical.position, 0);
  EXPECT_EQ(State().horizontal.position, 0);
  EXPECT_EQ(view.VerticalBar()->value(), 0);
  EXPECT_EQ(State().selectionKind, View::SelectionKind::kNone);
  EXPECT_EQ(State().layout.page.yearNumber, 2010);
  // The box takes its state from the settings even while it is hidden.
  EXPECT_TRUE(view.OffsetYearBox()->isChecked());
  EXPECT_FALSE(view.OffsetYearBox()->isVisible()) << "the box belongs to the graph page";
}

TEST_F(ScrollingTest, AnEarlierStateBroughtBackDropsTheSelectionButKeepsTheTabAndScrolling) {
  pert.AddYear(2011, 3, 12, Database::kCopyExpected);
  Show(700, 300);
  Click(OnTab(1));
  Click(OnRow(Layout::kIncomeGroup, 0));
  view.VerticalBar()->setValue(50);
  // The flag restored, in place of replaced, is what keeps the tab and the position; the selection
  // goes in both cases, since its line may no longer be the same one.
  view.DocumentChanged({.figures = true, .display = true, .restored = true});
  EXPECT_EQ(State().selectionKind, View::SelectionKind::kNone);
  EXPECT_EQ(State().yearIndex, 1);
  EXPECT_EQ(State().vertical.position, 50);
}

TEST_F(ScrollingTest, TheGraphTabHasNoScrollBars) {
  Show(700, 300);
  // Switches the page from the program, so the bars have to vanish without a click on the tab.
  view.SetYearIndex(1);  // the graph tab of a one-year workbook
  Draw();
  EXPECT_FALSE(view.VerticalBar()->isVisible());
  EXPECT_FALSE(view.HorizontalBar()->isVisible());
}

}  // namespace
