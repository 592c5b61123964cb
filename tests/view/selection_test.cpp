// Selecting a tab or a row with the mouse, the line a selection stands for, double clicks, the
// right-click menus, and the item commands with their enable rules.
#include "tests/view/statement_view_fixture.h"

namespace {

using Layout::kBankGroup;
using Layout::kExpenseGroup;
using Layout::kIncomeGroup;
using Layout::kInterestGroup;
using Layout::kTaxGroup;
using View::kNoLine;
using View::SelectionKind;
using View::StatementMenu;

// Two years and the graphs make three tabs: 0 is 2010, 1 is 2011 and 2 is "Graphs". Show runs
// last, because the tests take their click points from the geometry that it lays out.
class SelectionTest : public StatementViewTest {
 protected:
  void SetUp() override {
    AddTaxType();
    pert.AddYear(2011, 3, 12, Database::kCopyExpected);
    Show();
  }
};

TEST_F(SelectionTest, LeftClickOnARowSelectsItAndNamesItsLine) {
  Click(OnRow(kIncomeGroup, 1));
  EXPECT_EQ(Selection(), std::make_pair(int{kIncomeGroup}, 1));
  EXPECT_EQ(SelectedLine(), std::make_pair(int{Database::kIncome}, 1));

  Click(OnRow(kExpenseGroup, 0));
  EXPECT_EQ(Selection(), std::make_pair(int{kExpenseGroup}, 0));
  EXPECT_EQ(SelectedLine(), std::make_pair(int{Database::kExpense}, 0));
}

// Some rows stand for a line of another kind or for several rows at once: the interest row leads
// to the bank account line, and the tax and bank blocks each count as a single row 0.
TEST_F(SelectionTest, BlocksAndTheInterestRowNameTheirLines) {
  Click(OnRow(kInterestGroup, 0));  // "O/D Interest"
  EXPECT_EQ(SelectedLine(), std::make_pair(int{Database::kBankAccount}, 0));
  // A click on the block's last row still selects the block.
  const Layout::Rect taxBlock = RowRect(kTaxGroup, 0);
  // The block's rectangle spans all its rows, so two pixels above its lower edge is in the last
  // one.
  Click(QPoint(taxBlock.left + 5, taxBlock.bottom - 2));
  EXPECT_EQ(Selection(), std::make_pair(int{kTaxGroup}, 0));
  EXPECT_EQ(SelectedLine(), std::make_pair(int{Database::kTax}, 0));
  Click(OnRow(kBankGroup, 0));
  EXPECT_EQ(SelectedLine(), std::make_pair(int{Database::kBankAccount}, 0));
}

TEST_F(SelectionTest, LeftClickOnATabShowsItsYearAndHoldsTheKeyboard) {
  Click(OnRow(kIncomeGroup, 0));
  Click(OnTab(1));
  EXPECT_EQ(State().selectionKind, SelectionKind::kTab);
  EXPECT_EQ(view.YearIndex(), 1);
  // A selected tab is no line, so type and position are both kNoLine. Commands that need a line
  // rely on this.
  EXPECT_EQ(SelectedLine(), std::make_pair(kNoLine, kNoLine));
  EXPECT_EQ(State().layout.page.yearNumber, 2011);
}

TEST_F(SelectionTest, TheGraphsTabShowsAPageWithoutRows) {
  Click(OnTab(2));
  EXPECT_EQ(view.YearIndex(), 2);
  EXPECT_TRUE(State().layout.page.rows.empty());
  EXPECT_FALSE(view.VerticalBar()->isVisible());
  EXPECT_FALSE(view.HorizontalBar()->isVisible());
  EXPECT_FALSE(view.CanAddItem());
  // A click where rows would be selects nothing there.
  Click(QPoint(40, 150));
  // The click on the tab had selected it, so this also shows that a click on empty space drops a
  // tab's selection.
  EXPECT_EQ(State().selectionKind, SelectionKind::kNone);
}

TEST_F(SelectionTest, AClickOutsideEveryRowClearsTheSelection) {
  Click(OnRow(kIncomeGroup, 0));
  const Layout::Rect body = State().layout.page.geometry.body;
  Click(QPoint(body.left + 5, body.top - 5));  // the grid's header row
  EXPECT_EQ(Selection(), kNoRow);
}

// A left click selects the tax block but a right click does not: it clears the selection of the
// income row and still offers the item menu.
TEST_F(SelectionTest, RightClickSelectsButPassesOverTheTaxBlock) {
  Click(OnRow(kIncomeGroup, 1), Qt::RightButton);
  EXPECT_EQ(Selection(), std::make_pair(int{kIncomeGroup}, 1));

  Click(OnRow(kTaxGroup, 0), Qt::RightButton);
  EXPECT_EQ(State().selectionKind, SelectionKind::kNone);
  ASSERT_EQ(log.menus.size(), 2u);
  EXPECT_EQ(log.menus[1], StatementMenu::kItem);
  // "Edit Item" from that menu then opens the bank account line.
  view.OpenItemEditor();
  ASSERT_EQ(log.editorRequests.size(), 1u);
  EXPECT_EQ(log.editorRequests[0].lineType, Database::kBankAccount);
  EXPECT_EQ(log.editorRequests[0].position, 0);
}

TEST_F(SelectionTest, RightClickMenusDependOnWhereThePointerIs) {
  Click(OnTab(1), Qt::RightButton);
  EXPECT_EQ(State().selectionKind, SelectionKind::kTab);
  EXPECT_EQ(view.YearIndex(), 1);
  // The click has shown the second year and ended with a repaint, after which no change of layout
  // may be pending.
  EXPECT_FALSE(State().layoutChanged);

  Click(OnTab(2), Qt::RightButton);  // "Graphs": neither shown nor offered a menu
  EXPECT_EQ(view.YearIndex(), 1);
  EXPECT_EQ(State().selectionKind, SelectionKind::kNone);

  Click(QPoint(view.width() / 2, 2), Qt::RightButton);  // the header line
  const Layout::Rect body = State().layout.page.geometry.body;
  Click(QPoint(body.right + 5, body.bottom - 40), Qt::RightButton);  // the body reaches the view's right edge

  // Four right clicks raise two menus, in this order. The list is compared whole, so a menu raised
  // at a wrong place fails here as well.
  EXPECT_EQ(log.menus, (std::vector<StatementMenu>{StatementMenu::kYearTab, StatementMenu::kItem}));
}

TEST_F(SelectionTest, DoubleClickOnATabEditsThatYear) {
  DoubleClick(OnTab(1));
  // The gesture delivers a plain click before the double click, yet the year is asked for once.
  EXPECT_EQ(log.editedYears, std::vector<int>{1});
  DoubleClick(OnTab(2));  // the graph tab has no year to edit
  EXPECT_EQ(log.editedYears, std::vector<int>{1});
  EXPECT_TRUE(log.editorRequests.empty());
}

TEST_F(SelectionTest, DoubleClickOnARowOpensTheEditorOnItsLineAndDropsTheSelection) {
  // Moves to the second year first, so that the year in the request is shown to come from the page
  // and not from a default of 0.
  Click(OnTab(1));
  DoubleClick(OnRow(kIncomeGroup, 1));
  ASSERT_EQ(log.editorRequests.size(), 1u);
  const View::ItemEditorRequest& request = log.editorRequests[0];
  EXPECT_EQ(request.year, 1);
  EXPECT_EQ(request.scenario, 0);
  EXPECT_EQ(request.company, 0);
  EXPECT_EQ(request.lineType, Database::kIncome);
  EXPECT_EQ(request.position, 1);
  // The first click of the gesture selected the row, so opening the editor has to clear the
  // selection again.
  EXPECT_EQ(State().selectionKind, SelectionKind::kNone);

  // A double click with the left button does reach the tax line, which a right click passes over.
  DoubleClick(OnRow(kTaxGroup, 0));
  ASSERT_EQ(log.editorRequests.size(), 2u);
  EXPECT_EQ(log.editorRequests[1].lineType, Database::kTax);
}

// Enter does what a double click does on the selected tab or row.
TEST_F(SelectionTest, EnterOpensTheSelectedTabsYearOrTheSelectedRowsLine) {
  Key(Qt::Key_Return);
  EXPECT_TRUE(log.editedYears.empty() && log.editorRequests.empty()) << "nothing selected";
  Click(OnTab(1));
  Key(Qt::Key_Return);
  // The Enter before had nothing selected and added no year, so the list holds this one alone.
  EXPECT_EQ(log.editedYears, std::vector<int>{1});
  Click(OnRow(kIncomeGroup, 1));
  // Key_Enter is the key of the number pad and Key_Return the main one; both have to work.
  Key(Qt::Key_Enter);
  ASSERT_EQ(log.editorRequests.size(), 1u);
  EXPECT_EQ(log.editorRequests[0].year, 1);
  EXPECT_EQ(log.editorRequests[0].lineType, Database::kIncome);
  EXPECT_EQ(log.editorRequests[0].position, 1);
}

TEST_F(SelectionTest, EditItemWithoutASelectionOpensTheBankAccountLine) {
  view.OpenItemEditor();
  ASSERT_EQ(log.editorRequests.size(), 1u);
  EXPECT_EQ(log.editorRequests[0].lineType, Database::kBankAccount);
  EXPECT_EQ(log.editorRequests[0].position, 0);

  Click(OnTab(2));
  // The fallback to the bank account line applies to year pages. Here the count of requests stays
  // at 1.
  view.OpenItemEditor();  // nothing on the graph page
  EXPECT_EQ(log.editorRequests.size(), 1u);
}

// A row to select and the commands that it should allow. canDelete also stands for hiding, as the
// two follow the same rule.
struct RuleCase {
  const char* name;
  int group, row;
  bool canDelete, canMerge;
};

class ItemCommandRules : public SelectionTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ItemCommandRules, FollowTheSelectedLine) {
  const RuleCase& c = GetParam();
  Click(OnRow(c.group, c.row));
  // Adding and editing are possible on all the rows listed below, so they need no field in the
  // case.
  EXPECT_TRUE(view.CanAddItem());
  EXPECT_TRUE(view.CanEditItem());
  EXPECT_EQ(view.CanDeleteItem(), c.canDelete);
  EXPECT_EQ(view.CanHideItem(), c.canDelete);
  EXPECT_EQ(view.CanMergeItem(), c.canMerge);
}

// Merging needs a second line of the same type: income has "Sales" and "Fees", while "Rent" is the
// single expense. Rows of the interest, tax and bank groups can be neither deleted nor merged.
INSTANTIATE_TEST_SUITE_P(Rows, ItemCommandRules,
                         ::testing::Values(RuleCase{"IncomeWithASecondIncome", kIncomeGroup, 0, true, true},
                                           RuleCase{"TheOnlyExpense", kExpenseGroup, 0, true, false},
                                           RuleCase{"OverdraftInterest", kInterestGroup, 0, false, false},
                                           RuleCase{"TaxBlock", kTaxGroup, 0, false, false},
                                           RuleCase{"BankBlock", kBankGroup, 0, false, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SelectionTest, NoSelectionAndTheTabEnableNoLineCommand) {
  EXPECT_FALSE(view.CanDeleteItem());
  Click(OnTab(0));
  EXPECT_FALSE(view.CanDeleteItem());
  EXPECT_FALSE(view.CanMergeItem());
}

TEST_F(SelectionTest, UnhideNeedsAHiddenLineInTheYearShown) {
  EXPECT_FALSE(view.CanUnhideItem());
  Year(1).GetLine(Database::kExpense, 0).SetHidden(true);
  // The hidden line is in the second year while the first is shown, so the command stays off until
  // the tab changes.
  EXPECT_FALSE(view.CanUnhideItem());
  Click(OnTab(1));
  EXPECT_TRUE(view.CanUnhideItem());
}

TEST_F(SelectionTest, DeleteAndHideClearTheSelectionOnlyWhenTheyDidIt) {
  Click(OnRow(kIncomeGroup, 1));
  // The command is still asked, as the recorded deletion shows, but it reports failure, and the
  // row has to stay selected for another try.
  log.commandsSucceed = false;
  view.OnDeleteItem();
  EXPECT_EQ(log.deletions, (std::vector<std::pair<int, int>>{{Database::kIncome, 1}}));
  EXPECT_EQ(Selection(), std::make_pair(int{kIncomeGroup}, 1));

  log.commandsSucceed = true;
  view.OnHideItem();
  ASSERT_EQ(log.hidings.size(), 1u);
  const Database::CObjectAddress& line = log.hidings[0];
  // Compared as a list of numbers, field by field. The address names view, scenario, company and
  // year as well as the line, and leaves the graph as not given.
  EXPECT_EQ(std::vector<int>({line.view, line.scenario, line.company, line.year, line.graph, line.lineType,
                              line.linePosition}),
            std::vector<int>({0, 0, 0, 0, Database::CObjectAddress::kNotGiven, Database::kIncome, 1}));
  EXPECT_EQ(State().selectionKind, SelectionKind::kNone);
}

// The handlers check the enable rules themselves, so a call that does not come from an enabled
// menu entry does nothing either.
TEST_F(SelectionTest, DisabledCommandsAskNothing) {
  Click(OnRow(kTaxGroup, 0));
  view.OnDeleteItem();
  view.OnHideItem();
  view.OnMergeItem();
  EXPECT_TRUE(log.deletions.empty());
  EXPECT_TRUE(log.hidings.empty());
  EXPECT_TRUE(log.merges.empty());
}

TEST_F(SelectionTest, AMergeThatEndsWithOkMarksTheDocumentModified) {
  Click(OnRow(kIncomeGroup, 0));
  log.commandsSucceed = false;
  view.OnMergeItem();
  EXPECT_EQ(log.modified, 0);
  log.commandsSucceed = true;
  view.OnMergeItem();
  // Both calls name the same line, so the failed merge left the selection alone. Just the second
  // one, which succeeded, counts as a modification.
  EXPECT_EQ(log.merges, (std::vector<std::pair<int, int>>{{Database::kIncome, 0}, {Database::kIncome, 0}}));
  EXPECT_EQ(log.modified, 1);
}

TEST_F(SelectionTest, AddUnhideAndTaxSetupRunOnYearPagesAsTheirRulesAllow) {
  // Needed for the unhide command to be enabled on the second year's page.
  Year(1).GetLine(Database::kExpense, 0).SetHidden(true);
  Click(OnTab(1));
  view.OnAddItem();
  view.OnUnhideItem();
  view.OnSetupTax();
  Click(OnTab(2));
  view.OnAddItem();
  view.OnUnhideItem();
  view.OnSetupTax();  // always available
  // The same three calls are made on a year page and on the graph page. Adding and unhiding take
  // effect on the first alone, so they are logged once; the tax setup is logged twice.
  EXPECT_EQ(log.addItem, 1);
  EXPECT_EQ(log.unhideYears, std::vector<int>{1});
  EXPECT_EQ(log.setupTax, 2);
}

}  // namespace
