// The view lays its page out once per change of the workbook, the copy, the tab, the font, the zoom or
// its size, and never while painting; hit-testing and the keyboard read the layout of the latest
// change, painted or not.
#include <QApplication>
#include <QMouseEvent>
#include <functional>

#include "tests/view/statement_view_fixture.h"

namespace {

using Layout::kIncomeGroup;

class LayoutCacheTest : public StatementViewTest {
 protected:
  int Layouts() const { return view.LayoutCount(); }
  // A press of the left button delivered straight to the view, shown or not.
  void Press(QPoint point) {
    QMouseEvent press(QEvent::MouseButtonPress, point, view.mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, view.mapToGlobal(point), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&view, &release);
  }
};

// What a change may touch.
struct Shown {
  Database::CPERT& pert;
  Database::DocumentSettings& settings;
  CVantrellBasView& view;
};

struct ChangeCase {
  const char* name;
  std::function<void(Shown&)> change;
  // What the new layout shows that the old one did not.
  std::function<void(const Layout::PageLayout& before, const Layout::PageLayout& after)> check;
};

// Each case runs as a test of its own with a new fixture, so a changed zoom or font does not carry
// over to the next case.
class EachKindOfChange : public LayoutCacheTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(EachKindOfChange, LaysThePageOutOnceAndRepaintsLayNothingOut) {
  pert.AddYear(2011, 3, 12, Database::kCopyExpected);
  Show();
  const Layout::PageLayout before = State().layout;
  const int layouts = Layouts();
  Shown shown{pert, settings, view};
  GetParam().change(shown);
  EXPECT_EQ(Layouts(), layouts + 1);
  GetParam().check(before, State().layout);
  Draw();
  Draw();
  EXPECT_EQ(Layouts(), layouts + 1) << "a paint reads the layout";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EachKindOfChange,
    ::testing::Values(
        ChangeCase{"Workbook",
                   [](Shown& shown) {
                     TestSupport::LineOf(shown.pert, 0, Database::kIncome, 0).SetMonth(3, 250000, 0, 0, 0);
                     shown.pert.Recalculate();
                     shown.view.DocumentChanged({.figures = true, .marked = true});
                   },
                   [](const Layout::PageLayout&, const Layout::PageLayout& after) {
                     const Layout::StatementRow& sales = after.page.rows.at(1);
                     ASSERT_EQ(sales.label, "Sales");
                     EXPECT_EQ(sales.total, 250000);
                   }},
        ChangeCase{"Zoom",
                   [](Shown& shown) {
                     shown.settings.zoom = 200;
                     shown.view.DocumentChanged({.display = true, .marked = true});
                   },
                   [](const Layout::PageLayout& before, const Layout::PageLayout& after) {
                     EXPECT_GT(after.metrics.margin, before.metrics.margin);
                     EXPECT_GT(after.metrics.textHeight, before.metrics.textHeight);
                   }},
        ChangeCase{"Font",
                   [](Shown& shown) {
                     shown.settings.fontSize = 200;
                     shown.view.DocumentChanged({.display = true, .marked = true});
                   },
                   [](const Layout::PageLayout& before, const Layout::PageLayout& after) {
                     EXPECT_EQ(after.metrics.margin, before.metrics.margin);
                     EXPECT_GT(after.metrics.textHeight, before.metrics.textHeight);
                     EXPECT_GT(after.page.geometry.columns.valueWidth, before.page.geometry.columns.valueWidth);
                   }},
        ChangeCase{"Size",
                   [](Shown& shown) {
                     shown.view.resize(800, 500);
                     // The window system may report the new size a moment later.
                     QTRY_VERIFY(shown.view.State().layout.device.area.right == 800);
                   },
                   [](const Layout::PageLayout&, const Layout::PageLayout& after) {
                     EXPECT_EQ(after.device.area, (Layout::Rect{0, 0, 800, 500}));
                     EXPECT_EQ(after.frame.panel.bottom, 500);
                   }},
        ChangeCase{"Tab",
                   [](Shown& shown) { shown.view.SetYearIndex(1); },
                   [](const Layout::PageLayout& before, const Layout::PageLayout& after) {
                     EXPECT_EQ(before.page.yearNumber, 2010);
                     EXPECT_EQ(after.page.yearNumber, 2011);
                   }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LayoutCacheTest, ScrollingMovesTheGridWithoutBuildingThePageAgain) {
  Show(700, 300);
  const int layouts = Layouts();
  const int incomeTop = RowRect(kIncomeGroup, 0).top;
  view.VerticalBar()->setValue(40);
  EXPECT_EQ(RowRect(kIncomeGroup, 0).top, incomeTop - 40) << "moved before any paint";
  EXPECT_EQ(Layouts(), layouts);
}

TEST_F(LayoutCacheTest, ClicksAndKeysHitTheLayoutOfTheLatestChangeWithoutAnyPaint) {
  // Year 2011 hides "Sales", so that "Fees" takes the place that "Sales" has in 2010.
  pert.AddYear(2011, 3, 12, Database::kCopyExpected);
  TestSupport::YearOf(pert, 1).GetLine(Database::kIncome, 0).SetHidden(true);
  view.resize(1000, 600);  // never shown, never painted
  view.SetDocument(&pert, &settings);
  view.SetCommands({});
  const QPoint salesIn2010 = OnRow(kIncomeGroup, 0);
  view.SetYearIndex(1);
  Press(salesIn2010);
  EXPECT_EQ(Selection(), std::make_pair(int{kIncomeGroup}, 1));
  EXPECT_EQ(SelectedLine(), std::make_pair(int{Database::kIncome}, 1));
  EXPECT_EQ(LineName(Database::kIncome, 1, 1), "Fees");

  QTest::keyClick(&view, Qt::Key_Down);
  EXPECT_EQ(SelectedLine(), std::make_pair(int{Database::kExpense}, 0)) << "Rent, the next row shown";
  // Confirms that the press and the key worked on a view that was never on the screen.
  EXPECT_FALSE(view.isVisible());
}

}  // namespace

// An undone Add Year or a restored workbook can leave fewer years than the tab shown assumed.
TEST_F(LayoutCacheTest, AChangeThatTakesYearsAwayKeepsTheGraphPageOrFallsBackToTheLastYear) {
  struct Case {
    const char* name;
    int shownTab;  // of 2010, 2011, 2012 and "Graphs"
    int keptTab;   // of 2010 and "Graphs"
    bool yearPage;
  };
  for (const Case c : {Case{"the graph page", 3, 1, false}, Case{"a year taken away", 2, 0, true},
                       Case{"a year that stays", 0, 0, true}}) {
    // The years are removed in each case, so each starts with a new workbook and a new view.
    Database::CPERT workbook = TestSupport::NewWorkbook(2010, 3, 12);
    workbook.AddLine("Sales", Database::kIncome);
    workbook.AddYear(2011, 3, 12, Database::kCopyExpected);
    workbook.AddYear(2012, 3, 12, Database::kCopyExpected);
    // Declared after the workbook and so destroyed before it, which keeps the pointer given to
    // SetDocument valid for as long as the view lives.
    CVantrellBasView shown;
    shown.resize(1000, 600);
    shown.SetDocument(&workbook, &settings);
    shown.SetYearIndex(c.shownTab);
    // The highest index goes first. Taking away index 1 before it would move 2012 down to 1 and
    // leave no index 2.
    ASSERT_EQ(workbook.RemoveYear(2), 0);
    ASSERT_EQ(workbook.RemoveYear(1), 0);
    // The view hears of the change only after both removals, so the tab it shows can be two places
    // past the end. "Graphs" moves from 3 to 1, while tab 2 falls back to 0, the only year left.
    shown.DocumentChanged({.figures = true, .marked = true});
    EXPECT_EQ(shown.State().yearIndex, c.keptTab) << c.name;
    EXPECT_EQ(shown.State().layout.yearPage, c.yearPage) << c.name;
  }
}

// Another copy of the workbook lays the page out once, on the same tab; the copy then stays through
// a change of tab, zoom and figure set, and a copy the workbook lacks is refused.
TEST_F(LayoutCacheTest, ASwitchOfCopyLaysOutOnceAndTheCopyOutlastsTabZoomAndFigureChanges) {
  pert = TestSupport::NewWorkbook(2010, 3, 12, 2, 2);
  pert.AddLine("Sales", Database::kIncome);
  pert.AddYear(2011, 3, 12, Database::kCopyExpected);
  TestSupport::LineOf(pert, 1, Database::kIncome, 0, 1).SetMonth(3, 500000, 0, 0, 0);
  Show();
  view.SetYearIndex(1);
  const int layouts = Layouts();
  view.SetCopy({0, 1, 0});
  EXPECT_EQ(Layouts(), layouts + 1);
  EXPECT_EQ(State().yearIndex, 1) << "the year tab stays";
  EXPECT_EQ(State().layout.page.rows.at(1).total, 500000);
  EXPECT_FALSE(view.isWindowModified());

  view.SetYearIndex(0);
  settings.zoom = 150;
  view.DocumentChanged({.display = true, .marked = true});
  view.SetFigureSet(Layout::FigureSet::kActual);
  view.SetYearIndex(1);
  view.SetFigureSet(Layout::FigureSet::kExpected);
  EXPECT_EQ(view.Copy(), (Database::CopyAddress{0, 1, 0}));
  EXPECT_EQ(State().layout.page.rows.at(1).total, 500000);

  const int before = Layouts();
  view.SetCopy({0, 2, 0});
  view.SetCopy({0, 1, 0});
  EXPECT_EQ(view.Copy(), (Database::CopyAddress{0, 1, 0})) << "no such scenario";
  EXPECT_EQ(Layouts(), before) << "nothing to lay out again";
  view.SetCopy({0, -1, -1});
  EXPECT_EQ(view.Copy(), (Database::CopyAddress{0, -1, -1})) << "the computed copies can be shown";
  EXPECT_EQ(State().layout.page.rows.at(1).total, 250000) << "weights 1 and 1, factors 1 and 1: half of one company";
}
