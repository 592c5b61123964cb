// Reordering lines by dragging their rows: the threshold, the drop position among the group's own
// lines, hidden lines, groups that cannot be reordered, and the floating label.
#include "tests/view/statement_view_fixture.h"

namespace {

using Layout::kIncomeGroup;

class DragTest : public StatementViewTest {
 protected:
  // Taken from the view's current layout, so the tests ask for it after Show().
  int RowHeight() const { return State().layout.metrics.RowHeight(); }
  // Gives the order in the model, hidden lines included, which can hold more names than the page
  // shows.
  std::vector<std::string> Incomes() {
    std::vector<std::string> names;
    for (int p = 0; p < Year().LineCount(Database::kIncome); ++p) names.push_back(LineName(Database::kIncome, p));
    return names;
  }
  QPoint Below(QPoint point, int pixels) const { return point + QPoint(0, pixels); }
};

TEST_F(DragTest, DroppingBelowTheNextRowMovesTheLineAndTheSelectionFollows) {
  pert.AddLine("Grants", Database::kIncome);
  Show();
  // The fixture's own lines are Sales and Fees. One row height and 3 pixels down puts the pointer
  // over Fees, so Sales lands after it.
  Drag(OnRow(kIncomeGroup, 0), Below(OnRow(kIncomeGroup, 0), RowHeight() + 3));
  EXPECT_EQ(Incomes(), (std::vector<std::string>{"Fees", "Sales", "Grants"}));
  EXPECT_EQ(Selection(), std::make_pair(int{kIncomeGroup}, 1));
  EXPECT_EQ(log.modified, 1);
  // The other years move with it.
  EXPECT_EQ(State().dragArmed || State().dragging, false);

  // One row height above the first row lies outside the income rows, and the line still goes to
  // the top.
  Drag(OnRow(kIncomeGroup, 2), Below(OnRow(kIncomeGroup, 0), -RowHeight()));
  EXPECT_EQ(Incomes(), (std::vector<std::string>{"Grants", "Fees", "Sales"}));
  EXPECT_EQ(Selection(), std::make_pair(int{kIncomeGroup}, 0));
}

// The document writes its recovery copy when marked, so the mark must see the line moved.
TEST_F(DragTest, TheChangeIsAnnouncedOnceTheLineHasMoved) {
  Show();
  View::StatementCommands commands;
  std::vector<std::string> atMark;
  // Records the order at the moment of the call. A mark made before the move would see Sales still
  // ahead of Fees.
  commands.markModified = [this, &atMark] { atMark = Incomes(); };
  view.SetCommands(std::move(commands));
  Drag(OnRow(kIncomeGroup, 0), Below(OnRow(kIncomeGroup, 0), RowHeight() + 3));
  EXPECT_EQ(atMark, (std::vector<std::string>{"Fees", "Sales"}));
}

TEST_F(DragTest, DroppingOnItsOwnPlaceMovesNothingButStillCountsAsAChange) {
  Show();
  // Six pixels are enough to start a drag but too few to leave the line's place, in either
  // direction.
  for (int shift : {6, -6}) {
    Drag(OnRow(kIncomeGroup, 1), Below(OnRow(kIncomeGroup, 1), shift));
    EXPECT_EQ(Incomes(), (std::vector<std::string>{"Sales", "Fees"})) << shift;
    EXPECT_EQ(Selection(), std::make_pair(int{kIncomeGroup}, 1)) << shift;
  }
  // One mark for each of the two drags, although the order never changed.
  EXPECT_EQ(log.modified, 2);
}

TEST_F(DragTest, AMovementWhoseOffsetsCancelNeverStartsADrag) {
  Show();
  const QPoint from = OnRow(kIncomeGroup, 0);
  QTest::mousePress(&view, Qt::LeftButton, {}, from);
  EXPECT_TRUE(State().dragArmed);
  // The pointer is far from where it was pressed, but 30 and -30 add up to 0, and the sum is what
  // the threshold looks at.
  QTest::mouseMove(&view, from + QPoint(30, -30));
  QTest::mouseMove(&view, from + QPoint(2, 2));  // |dx + dy| = 4
  EXPECT_FALSE(State().dragging);
  QTest::mouseRelease(&view, Qt::LeftButton, {}, from + QPoint(2, 2));
  EXPECT_FALSE(State().dragArmed);
  EXPECT_EQ(log.modified, 0);
}

TEST_F(DragTest, HiddenLinesCountForArmingAndAShownLineAloneStaysPut) {
  // Hides Sales, which leaves Fees as the only income row on the page. Its index stays 1, as rows
  // are addressed with hidden lines counted.
  Year().GetLine(Database::kIncome, 0).SetHidden(true);
  Show();
  QTest::mousePress(&view, Qt::LeftButton, {}, OnRow(kIncomeGroup, 1));
  EXPECT_TRUE(State().dragArmed);
  QTest::mouseRelease(&view, Qt::LeftButton, {}, OnRow(kIncomeGroup, 1));

  // Three row heights go well past the group on both sides, yet Fees has no shown line to change
  // places with.
  for (int shift : {-3 * RowHeight(), 3 * RowHeight()}) {
    Drag(OnRow(kIncomeGroup, 1), Below(OnRow(kIncomeGroup, 1), shift));
    EXPECT_EQ(Incomes(), (std::vector<std::string>{"Sales", "Fees"})) << shift;
  }
  // The two drags count; the press and release before them does not.
  EXPECT_EQ(log.modified, 2);
}

// A hidden line has no place on the page: it travels with the shown line before it, so that a line
// dropped between two shown ones lands between them.
TEST_F(DragTest, HiddenLinesDoNotPullTheDroppedLineAwayFromWhereItWasDropped) {
  pert.AddLine("Grants", Database::kIncome);
  pert.AddLine("Extra", Database::kIncome);
  Year().GetLine(Database::kIncome, 3).SetHidden(true);
  Show();
  // Sales has to land right after Fees, with Grants and the hidden Extra still behind it.
  Drag(OnRow(kIncomeGroup, 0), Below(OnRow(kIncomeGroup, 0), RowHeight() + 3));
  EXPECT_EQ(Incomes(), (std::vector<std::string>{"Fees", "Sales", "Grants", "Extra"}));

  Year().GetLine(Database::kIncome, 1).SetHidden(true);  // Sales, between Fees and Grants
  // The line was hidden directly in the model, so the view has to be told before its rows are used
  // again.
  Changed();
  // Grants, now at index 2, is dropped above Fees. The hidden Sales stays behind Fees instead of
  // ending up first.
  Drag(OnRow(kIncomeGroup, 2), Below(OnRow(kIncomeGroup, 0), -RowHeight()));
  EXPECT_EQ(Incomes(), (std::vector<std::string>{"Grants", "Fees", "Sales", "Extra"}));
}

TEST_F(DragTest, GroupsWithoutTwoOwnLinesAreNotArmed) {
  pert.AddLine("Car loan", Database::kLoan);
  pert.AddLine("Van loan", Database::kLoan);
  // The larger size makes room for the rows of all the groups pressed below.
  Show(1000, 1600);
  // Two loans give the interest group two rows, but those lines belong to the loan group, so they
  // do not make it one that can be reordered.
  for (QPoint point : {OnRow(Layout::kExpenseGroup, 0), OnRow(Layout::kInterestGroup, 1), OnRow(Layout::kBankGroup, 0)}) {
    QTest::mousePress(&view, Qt::LeftButton, {}, point);
    EXPECT_FALSE(State().dragArmed) << State().selectedGroup;
    QTest::mouseRelease(&view, Qt::LeftButton, {}, point);
  }
  // The loan blocks of their own group can be reordered.
  QTest::mousePress(&view, Qt::LeftButton, {}, OnRow(Layout::kLoanGroup, 1));
  EXPECT_TRUE(State().dragArmed);
}

TEST_F(DragTest, AMoveTheModelRefusesLeavesTheSelection) {
  pert.AddLine("Deposit", Database::kInvestment);  // listed under INCOME after the income lines
  Show();
  // Row 2 of the group is the investment line, behind the two income lines. Dropping it at the top
  // would mix two kinds of line, so both orders and the selection stay.
  Drag(OnRow(kIncomeGroup, 2), Below(OnRow(kIncomeGroup, 0), -RowHeight()));
  EXPECT_EQ(Incomes(), (std::vector<std::string>{"Sales", "Fees"}));
  EXPECT_EQ(LineName(Database::kInvestment, 0), "Deposit");
  EXPECT_EQ(Selection(), std::make_pair(int{kIncomeGroup}, 2));
}

TEST_F(DragTest, TheFloatingLabelFollowsThePointer) {
  Show();
  const QPoint from = OnRow(kIncomeGroup, 0);
  const Layout::Rect row = RowRect(kIncomeGroup, 0);
  QTest::mousePress(&view, Qt::LeftButton, {}, from);
  QTest::mouseMove(&view, from + QPoint(0, 10));
  // The label is placed by the distance from the press, 25 pixels, and not by adding up the moves,
  // which would give 35.
  QTest::mouseMove(&view, from + QPoint(0, 25));
  ASSERT_TRUE(State().dragging);
  const Layout::Rect label = State().dragRect;
  const Layout::Metrics& metrics = State().layout.metrics;
  EXPECT_EQ(label.top, row.top + 25);
  // The label is taller than the row by two gaps, all of it added at the bottom, as the top moved
  // by exactly 25.
  EXPECT_EQ(label.bottom, row.bottom + 25 + 2 * metrics.gap);
  EXPECT_EQ(label.left, row.left - metrics.pad);
  EXPECT_EQ(label.right, State().layout.page.geometry.columns.taxRate.left);
  const QImage picture = Picture();
  // Samples a point just inside the lower right corner to show that the label is really painted
  // and not only computed.
  EXPECT_EQ(QColor(picture.pixel(label.right - 4, label.bottom - 3)), QColor(230, 230, 230));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, from + QPoint(0, 25));
}

}  // namespace
