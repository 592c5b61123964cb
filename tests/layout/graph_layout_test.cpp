// The graph page's parts in the panel: legend entries, the picker, its preview and the check box on
// screen, the chart beside the legend, paper's legend of shown series only, and the picker's colours.
#include <gtest/gtest.h>

#include "view/layout/graph_layout.h"

namespace {

using namespace Layout;

// Texts 7 units a character, 20 high; gap 4, margin 10.
class GraphLayoutTest : public ::testing::Test {
 protected:
  GraphPageLayout LayOut(bool screen, const std::array<bool, kGraphSeriesCount>& shown = {},
                         std::optional<std::string> tax = "GST", Rect area = {0, 0, 800, 600}) const {
    return LayOutGraphPage(area, metrics, measure, tax, shown, screen);
  }
  const Metrics metrics{20, 2, 4, 6, 10};
  const MeasureText measure = [](std::string_view text) { return 7 * static_cast<int>(text.size()); };
};

TEST_F(GraphLayoutTest, ScreenLegendListsEverySeriesWithItsSwatch) {
  const GraphPageLayout page = LayOut(true);
  EXPECT_EQ(page.legend[0].text, "Income");
  EXPECT_EQ(page.legend[0].label, (Rect{24, 0, 24 + 42, 20})) << "right of the swatch and a gap";
  EXPECT_EQ(page.legend[0].swatch, (Rect{0, 0, 20, 20})) << "a square as high as the text";
  EXPECT_EQ(page.legend[1].label.top, 24) << "a gap below the entry above";
  EXPECT_EQ(page.legend[11].text, "GST");
  EXPECT_EQ(page.legend[15].label, (Rect{24, 360, 24 + 77, 380}));
}

TEST_F(GraphLayoutTest, PickerPreviewAndCheckBoxStackBelowTheLegend) {
  const GraphPageLayout page = LayOut(true);
  // "Net Surplus Before Interest" is 189 wide: 189 + 20 + 4 = 213, cut to 35 × 6 + 2 and half as high, even.
  EXPECT_EQ(page.picker, (Rect{0, 384, 212, 384 + 106}));
  EXPECT_EQ(page.preview, (Rect{0, 500, 212, 540})) << "a margin below, two text rows high";
  EXPECT_EQ(page.offsetYear, (Rect{0, 550, 95, 570}));
  EXPECT_EQ(page.chart, (Rect{189 + 20 + 4 + 10, 0, 800, 600})) << "past the widest legend text";
}

TEST_F(GraphLayoutTest, ALongTaxNameWidensTheLegendColumn) {
  const GraphPageLayout page = LayOut(true, {}, "Goods and Services Tax");
  EXPECT_EQ(page.chart.left, 7 * 42 + 20 + 4 + 10) << "\"Net Movement Before Goods and Services Tax\"";
}

TEST_F(GraphLayoutTest, WithoutATaxTypeTheTaxEntriesTakeNoRoomAndCannotBeHit) {
  const GraphPageLayout page = LayOut(true, {}, std::nullopt);
  for (int entry : {kGraphNetMovementBeforeTax, kGraphTax}) {
    EXPECT_EQ(page.legend[entry].text, "");
    EXPECT_TRUE(page.legend[entry].label.Empty());
    EXPECT_TRUE(page.legend[entry].swatch.Empty());
  }
  EXPECT_EQ(page.legend[kGraphNetCashMovement].label.top, 10 * 24);
  for (int y = 0; y < 600; ++y) {
    const int entry = page.EntryAt(30, y);
    EXPECT_NE(entry, kGraphNetMovementBeforeTax);
    EXPECT_NE(entry, kGraphTax);
  }
}

TEST_F(GraphLayoutTest, EntriesAreHitOnTheirTextOrSwatchOnly) {
  const GraphPageLayout page = LayOut(true);
  struct Case {
    int x, y, entry;
  };
  const Case cases[] = {
      {5, 5, 0},     {30, 5, 0},   {65, 19, 0},  {66, 5, -1},  // just past "Income"
      {22, 5, -1},                                          // the gap between swatch and text
      {5, 21, -1},                                          // the gap between entries
      {5, 24, 1},    {30, 379, 15}, {30, 380, -1}, {30, 400, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(page.EntryAt(c.x, c.y), c.entry) << c.x << "," << c.y;
}

TEST_F(GraphLayoutTest, EntriesBelowThePageAreCut) {
  const GraphPageLayout page = LayOut(true, {}, "GST", {0, 0, 800, 50});
  EXPECT_EQ(page.legend[2].label.bottom, 50);
  EXPECT_TRUE(page.legend[3].label.Empty());
  EXPECT_EQ(page.EntryAt(30, 60), -1);
}

TEST_F(GraphLayoutTest, PaperListsOnlyShownSeriesAndHasNoPicker) {
  std::array<bool, kGraphSeriesCount> shown{};
  shown[kGraphExpenses] = shown[kGraphBank] = true;
  const GraphPageLayout page = LayOut(false, shown);
  EXPECT_EQ(page.legend[kGraphExpenses].label, (Rect{24, 0, 24 + 56, 20}));
  EXPECT_EQ(page.legend[kGraphBank].label.top, 24);
  EXPECT_TRUE(page.legend[kGraphIncome].label.Empty());
  EXPECT_TRUE(page.picker.Empty());
  EXPECT_TRUE(page.preview.Empty());
  EXPECT_TRUE(page.offsetYear.Empty());
  EXPECT_EQ(page.chart.left, 189 + 20 + 4 + 10);

  const GraphPageLayout none = LayOut(false);
  for (const LegendEntry& entry : none.legend) EXPECT_TRUE(entry.label.Empty());
}

TEST(GraphPicker, HuesRunAcrossAndFadeFromWhiteToBlack) {
  // Fill 210 × 104 inside the outline: six segments of 35, the pure hues on row 52.
  const Rect picker{0, 0, 212, 106};
  struct Case {
    int x, y;
    Colour colour;
  };
  const Case cases[] = {
      {1, 53, {255, 0, 255}},    {36, 53, {255, 0, 0}},    {71, 53, {255, 255, 0}},  {106, 53, {0, 255, 0}},
      {141, 53, {0, 255, 255}},  {176, 53, {0, 0, 255}},   {210, 53, {247, 0, 255}},  // almost magenta again
      {53, 53, {255, 123, 0}},   // halfway from red to yellow
      {36, 1, {255, 255, 255}},  // the top row is white
      {36, 104, {0, 0, 0}},      // the bottom row is black
      {36, 27, {255, 127, 127}}, // halfway up to white
      {71, 78, {130, 130, 0}},   // about halfway down to black
  };
  for (const Case& c : cases) {
    const std::optional<Colour> colour = PickerColourAt(picker, c.x, c.y);
    ASSERT_TRUE(colour) << c.x << "," << c.y;
    EXPECT_EQ(*colour, c.colour) << c.x << "," << c.y << ": " << int(colour->red) << " " << int(colour->green) << " "
                                 << int(colour->blue);
  }
  for (auto [x, y] : {std::pair{0, 50}, {211, 50}, {50, 0}, {50, 105}, {-5, -5}})
    EXPECT_FALSE(PickerColourAt(picker, x, y)) << "the outline and outside have no colour: " << x << "," << y;
  EXPECT_FALSE(PickerColourAt({}, 0, 0)) << "no picker";
}

TEST(GraphColours, StoredColoursKeepRedInTheLowByte) {
  EXPECT_EQ(ColourFromStored(0x0000FF), (Colour{255, 0, 0}));
  EXPECT_EQ(ColourFromStored(0x7D7DFF), (Colour{255, 125, 125}));
  EXPECT_EQ(StoredColour(Colour{1, 2, 3}), 0x030201u);
  EXPECT_EQ(ColourFromStored(StoredColour(Colour{200, 17, 99})), (Colour{200, 17, 99}));
}

}  // namespace
