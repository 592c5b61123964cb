// The graph's axes: round units over the shown values, the month labels with and without the year
// offset, and where the plot, its lines, labels and points fall.
#include <gtest/gtest.h>

#include "view/layout/graph_axis.h"

namespace {

using Database::Money;
using namespace Layout;

TEST(GraphAxisScale, UnitsAndStepsHoldTheValuesAndZero) {
  struct Case {
    Money min, max;
    Money unit;
    int up, down;
  };
  const Case cases[] = {
      {0, 0, 10, 10, 0},                  // all zero: from 0 up to 1.00, nothing below zero
      {-35000, 123456, 100000, 2, 1},     // -350.00 to 1,234.56: 1,000.00 a step, -1,000.00 to 2,000.00
      {0, 100000, 10000, 10, 0},          // a power of ten is reached in ten steps of the one below
      {0, 100001, 100000, 2, 0},
      {-5000, 0, 1000, 0, 5},             // below zero only
      {2500, 7000, 1000, 7, 0},           // the axis always holds zero
      {-99, 1, 10, 1, 10},
      {0, 1, 1, 1, 0},                    // one cent: the unit is never less than a cent
      {0, 10, 1, 10, 0},
      {0, 11, 10, 2, 0},
      {0, 4'000'000'000'000'000'000, 1'000'000'000'000'000'000, 4, 0},
  };
  for (const Case& c : cases) {
    const GraphAxis axis = ScaleAxis(c.min, c.max);
    EXPECT_EQ(axis.unit, c.unit) << c.min << " to " << c.max;
    EXPECT_EQ(axis.stepsUp, c.up) << c.min << " to " << c.max;
    EXPECT_EQ(axis.stepsDown, c.down) << c.min << " to " << c.max;
  }
}

TEST(GraphAxisScale, GridValuesRunFromTheBottomToTheTop) {
  const GraphAxis axis = ScaleAxis(-35000, 123456);
  EXPECT_EQ(axis.Top(), 200000);
  EXPECT_EQ(axis.Bottom(), -100000);
  ASSERT_EQ(axis.Intervals(), 3);
  const Money expected[] = {-100000, 0, 100000, 200000};
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(axis.GridValue(i), expected[i]) << "line " << i;
}

TEST(GraphAxisScale, OnlyShownSeriesCount) {
  GraphData data;
  for (auto& series : data.series) series = {0, 0};
  data.series[kGraphIncome] = {123456, 0};
  data.series[kGraphExpenses] = {0, -35000};
  data.series[kGraphLoans] = {-900000000, 0};  // hidden below
  std::array<bool, kGraphSeriesCount> shown{};
  shown[kGraphIncome] = shown[kGraphExpenses] = true;
  const GraphAxis axis = ScaleAxis(data, shown);
  EXPECT_EQ(axis.unit, 100000);
  EXPECT_EQ(axis.stepsUp, 2);
  EXPECT_EQ(axis.stepsDown, 1);
  const GraphAxis none = ScaleAxis(data, {});
  EXPECT_EQ(none.Top(), 100);
  EXPECT_EQ(none.stepsDown, 0);
}

TEST(GraphMonthLabels, CarryTheYearBeforeTheFirstUnlessOffset) {
  struct Case {
    int k, startMonth, yearNumber;
    bool offset;
    const char* label;
  };
  const Case cases[] = {
      {0, 3, 2010, false, "Apr 09"}, {8, 3, 2010, false, "Dec 09"}, {9, 3, 2010, false, "Jan 10"},
      {11, 3, 2010, false, "Mar 10"}, {0, 3, 2010, true, "Apr 10"}, {9, 3, 2010, true, "Jan 11"},
      {21, 3, 2010, true, "Jan 12"},  {0, 0, 2010, false, "Jan 09"}, {12, 0, 2010, false, "Jan 10"},
      {0, 9, 2000, false, "Oct 99"},  {3, 9, 2000, false, "Jan 00"},  // a new century keeps two digits
      {0, 6, 2005, true, "Jul 05"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MonthLabel(c.k, c.startMonth, c.yearNumber, c.offset), c.label)
        << "month " << c.k << " of " << c.yearNumber << (c.offset ? " offset" : "");
}

// A chart 600 wide and 400 high, labels 20 high, a month label 40 wide, a margin of 10.
class GraphPlotTest : public ::testing::Test {
 protected:
  GraphPlot Place(const GraphAxis& axis, int intervals) const {
    return PlaceGraphPlot(chart, axis, intervals, sizes, 10);
  }
  const Rect chart{100, 0, 700, 400};
  const GraphTextSizes sizes{20, 80, 60, 40};
};

TEST_F(GraphPlotTest, AreaLeavesRoomForTheLabels) {
  const GraphPlot withDown = Place(ScaleAxis(-35000, 123456), 11);
  EXPECT_EQ(withDown.labels, (Rect{100, 0, 180, 400})) << "as wide as the wider axis label";
  EXPECT_EQ(withDown.area, (Rect{190, 10, 680, 390})) << "half a label at the top and bottom, half a month label right";
  EXPECT_EQ(withDown.zeroY, 390 - 380 * 1 / 3);
  const GraphPlot upOnly = Place(ScaleAxis(0, 0), 11);
  EXPECT_EQ(upOnly.area.bottom, 380) << "a whole label below when the axis has no steps down";
  EXPECT_EQ(upOnly.zeroY, upOnly.area.bottom);
  EXPECT_EQ(upOnly.GridY(10), upOnly.area.top);
}

TEST_F(GraphPlotTest, MonthLabelsStandOneAndAHalfLabelsApart) {
  struct Case {
    int intervals;
    bool negative;
    int step, first;
  };
  // 490 wide: a label needs 60, so 11 intervals of 44.5 are labelled every second, 35 every fifth.
  const Case cases[] = {
      {11, false, 2, 0}, {11, true, 2, 1}, {35, false, 5, 0}, {35, true, 5, 2},
      {1, false, 1, 0},  {1, true, 1, 1},  {5, false, 1, 0},  {8, true, 1, 1},
  };
  for (const Case& c : cases) {
    const GraphPlot plot = Place(c.negative ? ScaleAxis(-100, 100) : ScaleAxis(0, 100), c.intervals);
    EXPECT_EQ(plot.labelStep, c.step) << c.intervals << " intervals";
    EXPECT_EQ(plot.firstLabel, c.first) << c.intervals << " intervals";
  }
  const GraphPlot plot = Place(ScaleAxis(-100, 100), 35);
  EXPECT_FALSE(plot.Labelled(0));
  EXPECT_TRUE(plot.Labelled(2));
  EXPECT_FALSE(plot.Labelled(3));
  EXPECT_TRUE(plot.Labelled(7));
}

TEST_F(GraphPlotTest, PointsLieInProportionAboveAndBelowTheZeroLine) {
  const GraphPlot plot = Place(ScaleAxis(-35000, 123456), 11);
  EXPECT_EQ(plot.MonthX(0), 190);
  EXPECT_EQ(plot.MonthX(11), 680);
  EXPECT_EQ(plot.MonthX(1), 190 + 490 / 11);
  EXPECT_EQ(plot.ValueY(0), plot.zeroY);
  EXPECT_EQ(plot.ValueY(200000), plot.area.top);
  EXPECT_EQ(plot.ValueY(-100000), plot.area.bottom);
  EXPECT_EQ(plot.ValueY(100000), plot.GridY(2));
  EXPECT_EQ(plot.ValueY(-50000), plot.zeroY + (plot.area.bottom - plot.zeroY) / 2);
}

}  // namespace
