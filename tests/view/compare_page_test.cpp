// The "Compare" tab as shown and chosen: when it is there, its base list and choice of scenarios or
// companies, what it paints (the chart's low points, a balance beyond its limit in red), its scroll
// bars, and that none of it marks the workbook modified.
#include <QComboBox>
#include <QRadioButton>
#include <QSignalSpy>

#include "tests/view/statement_view_fixture.h"
#include "view/layout/colour.h"

namespace {

QColor ToQColor(Layout::Colour colour) { return QColor(colour.red, colour.green, colour.blue); }

// The pixels of an area in a colour, give or take a little antialiasing.
int CountNear(const QImage& image, const Layout::Rect& area, const QColor& colour) {
  int count = 0;
  for (int y = std::max(area.top, 0); y < std::min(area.bottom, image.height()); ++y)
    for (int x = std::max(area.left, 0); x < std::min(area.right, image.width()); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      count += std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                   std::abs(pixel.blue() - colour.blue()) <
               30;
    }
  return count;
}

// Three scenarios (weights 1, 1 and 3) of two companies over 2024 and 2025; scenario s pays rent of
// 1,000.00 × (s + 1) a month from 5,000.00, against a limit of 10,000.00 in the first scenario.
class ComparePageTest : public StatementViewTest {
 protected:
  ComparePageTest() {
    pert = TestSupport::NewWorkbook(2024, 0, 12, 3, 2);
    pert.AddLine("Rent", Database::kExpense);
    pert.AddYear(2025, 0, 12, Database::kCopyExpected);
    pert.SetWeight(2, 3);
    for (int s = 0; s < 3; ++s)
      for (int c = 0; c < 2; ++c)
        for (int y = 0; y < 2; ++y) {
          TestSupport::YearOf(pert, y, s, c).Bank()->expectedOpeningBalance = 500000;
          TestSupport::YearOf(pert, y, s, c).Bank()->odLimit.fill(s == 0 ? 1000000 : 0);
          for (int m = 0; m < 12; ++m)
            TestSupport::LineOf(pert, y, Database::kExpense, 0, s, c).SetMonth(m, 100000 * (s + 1), 0, 0, 0);
        }
  }

  void ShowCompare() {
    Show(1200, 900);
    Click(OnTab(3));
    ASSERT_TRUE(State().layout.compare.has_value());
  }
  QComboBox* Base() { return view.findChild<QComboBox*>("compareBase"); }
  QRadioButton* Radio(const char* name) { return view.findChild<QRadioButton*>(name); }
  QStringList BaseItems() {
    QStringList items;
    for (int i = 0; i < Base()->count(); ++i) items << Base()->itemText(i);
    return items;
  }
};

TEST_F(ComparePageTest, FollowsGraphsOnlyWhenThereAreCopiesToCompare) {
  ShowCompare();
  EXPECT_EQ(State().layout.tabLabels, (std::vector<std::string>{"2024", "2025", "Graphs", "Compare"}));
  EXPECT_TRUE(view.findChild<QWidget*>("compareControls")->isVisible());
  EXPECT_EQ(BaseItems(), (QStringList{"Scenario 1", "Scenario 2", "Scenario 3", "Weighted"}));
  EXPECT_EQ(Base()->currentIndex(), 0);
  EXPECT_TRUE(Radio("compareScenarios")->isChecked());
  EXPECT_TRUE(Radio("compareCompanies")->isEnabled());
  Changed();
  EXPECT_TRUE(State().layout.compare.has_value()) << "an edit keeps the Compare page shown";
  Click(OnTab(2));
  EXPECT_FALSE(view.findChild<QWidget*>("compareControls")->isVisible()) << "the graph page has none";

  pert = TestSupport::NewWorkbook(2024, 0, 12);
  view.DocumentChanged({.figures = true, .replaced = true});
  Draw();
  EXPECT_EQ(State().layout.tabLabels, (std::vector<std::string>{"2024", "Graphs"}));
}

TEST_F(ComparePageTest, TheBaseAndTheCopiesAreChosenWithoutMarkingTheWorkbook) {
  ShowCompare();
  Base()->setCurrentIndex(2);
  emit Base()->activated(2);
  Draw();
  const Layout::ComparePage& chosen = *State().layout.compare;
  EXPECT_EQ(chosen.figures.base, 2);
  EXPECT_EQ(chosen.geometry.rows.front().texts[5], "O/D Limit");
  EXPECT_EQ(chosen.geometry.rows.front().texts[6], "Scenario 1 - Scenario 3");

  Radio("compareCompanies")->click();
  Draw();
  EXPECT_EQ(State().layout.compare->figures.axis, Layout::CompareAxis::kCompanies);
  EXPECT_EQ(BaseItems(), (QStringList{"Company 1", "Company 2", "Consolidated"}));
  EXPECT_EQ(Base()->currentIndex(), 0) << "a new list starts from its first copy";
  EXPECT_EQ(log.modified, 0);
  Click(OnTab(0));
  Click(OnTab(3));
  EXPECT_EQ(State().layout.compare->figures.axis, Layout::CompareAxis::kCompanies) << "kept across tabs";
}

TEST_F(ComparePageTest, PaintsEveryCopysLineAndABalanceBeyondItsLimitInRed) {
  ShowCompare();
  const QImage picture = Picture();
  const Layout::ComparePageLayout& page = State().layout.compare->geometry;
  // Each copy's low point is ringed in its line's colour.
  ASSERT_EQ(page.chart.lows.size(), 4u);
  for (const Layout::CompareMark& mark : page.chart.lows) {
    const Layout::Point at = mark.point;
    const int r = mark.radius + 2;
    EXPECT_GT(CountNear(picture, {at.x - r, at.y - r, at.x + r + 1, at.y + r + 1}, ToQColor(mark.colour)), 0)
        << mark.text;
  }
  // Scenario 2 has no limit: below zero from June 2024 (5,000 - 6 × 2,000), drawn red; scenario 1,
  // within its 10,000.00 there, is not.
  const Layout::ComparePlacedRow& june = page.rows[1 + 5];
  ASSERT_EQ(june.texts[0], "Jun 2024");
  const std::vector<Layout::CompareColumn>& columns = page.columns[0];
  const Layout::Rect second{columns[2].span.left, june.rect.top, columns[2].span.right, june.rect.bottom};
  const Layout::Rect first{columns[1].span.left, june.rect.top, columns[1].span.right, june.rect.bottom};
  EXPECT_GT(CountNear(picture, second, ToQColor(Layout::kOverdrawnRed)), 0);
  EXPECT_EQ(CountNear(picture, first, ToQColor(Layout::kOverdrawnRed)), 0);
}

TEST_F(ComparePageTest, TheTablesScrollUnderTheChartAndAcross) {
  Show(800, 700);
  Click(OnTab(3));
  QScrollBar* bar = view.VerticalBar();
  ASSERT_TRUE(bar->isVisible());
  const Layout::ComparePageLayout& before = State().layout.compare->geometry;
  EXPECT_EQ(bar->maximum(), before.bodyHeight - (before.body.bottom - before.body.top));
  const int top = before.rows[10].rect.top;
  const std::vector<Layout::Point> points = before.chart.traces[0].points;
  bar->setValue(66);
  Draw();
  const Layout::ComparePageLayout& after = State().layout.compare->geometry;
  EXPECT_EQ(after.rows[10].rect.top, top - 66);
  EXPECT_EQ(after.chart.traces[0].points, points);

  // The month table is wider than the window: it scrolls across, its chart stays.
  QScrollBar* across = view.HorizontalBar();
  ASSERT_TRUE(across->isVisible());
  EXPECT_EQ(across->maximum(), after.width - (after.body.right - after.body.left));
  const int left = after.columns[0][3].span.left;
  across->setValue(50);
  Draw();
  const Layout::ComparePageLayout& moved = State().layout.compare->geometry;
  EXPECT_EQ(moved.columns[0][3].span.left, left - 50);
  EXPECT_EQ(moved.rows[10].rect.top, top - 66);
  EXPECT_EQ(moved.chart.traces[0].points, points);

  // And by keyboard: a page down moves the rows up by the body's height.
  bar->setValue(0);
  Key(Qt::Key_PageDown);
  const Layout::ComparePageLayout& paged = State().layout.compare->geometry;
  EXPECT_EQ(paged.rows[10].rect.top, top - (paged.body.bottom - paged.body.top));
}

}  // namespace
