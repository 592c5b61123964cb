// The frame around a page: the header line, tabs side by side from a margin in, and the panel that
// overlaps their lower edge.
#include <gtest/gtest.h>

#include "view/layout/page_frame.h"

namespace {

Layout::Metrics SmallMetrics() {
  Layout::Metrics metrics;
  metrics.textHeight = 15;
  metrics.halfGap = 2;
  metrics.gap = 4;
  metrics.pad = 6;
  metrics.margin = 9;
  return metrics;
}

TEST(PageFrame, PlacesHeaderTabsPanelAndContent) {
  const Layout::Metrics metrics = SmallMetrics();
  const Layout::PageFrame frame = Layout::FramePage({10, 20, 510, 420}, metrics, {30, 50}, {200, 150});
  EXPECT_EQ(frame.headerLine, (Layout::Rect{10, 20, 510, 35}));
  ASSERT_EQ(frame.tabs.size(), 2u);
  EXPECT_EQ(frame.tabs[0], (Layout::Rect{19, 39, 61, 66}));   // label + 2 pads wide, text + 2 pads high
  EXPECT_EQ(frame.tabs[1], (Layout::Rect{61, 39, 123, 66}));  // starts where the first ends
  EXPECT_EQ(frame.panel, (Layout::Rect{10, 60, 510, 420}));   // a pad over the tabs' lower edge
  EXPECT_EQ(frame.content, (Layout::Rect{19, 69, 510, 420}));
  EXPECT_EQ(frame.taxMode, frame.headerLine);
  EXPECT_EQ(frame.lastModified, frame.headerLine);
}

// The two header texts share a row while a margin parts them; else the second moves a row down and
// everything under the header moves with it.
TEST(PageFrame, LastModifiedMovesBelowWhenTheHeaderTextsWouldMeet) {
  struct Case {
    Layout::HeaderWidths header;
    bool below;
  } cases[] = {
      {{200, 291}, false},  // 200 + margin 9 + 291 fills the 500 exactly
      {{200, 292}, true},   // one pixel more and they would meet
      {{0, 600}, false},    // no tax type: the text is alone on its row, cut short when drawn
      {{600, 0}, false},    // nothing on the right
      {{450, 450}, true},
  };
  const Layout::Metrics metrics = SmallMetrics();
  for (const Case& c : cases) {
    const Layout::PageFrame frame = Layout::FramePage({10, 20, 510, 420}, metrics, {30}, c.header);
    const int rows = c.below ? 2 : 1;
    SCOPED_TRACE(testing::Message() << c.header.taxMode << " + " << c.header.lastModified);
    EXPECT_EQ(frame.taxMode, (Layout::Rect{10, 20, 510, 35}));
    EXPECT_EQ(frame.lastModified, (Layout::Rect{10, 20 + 15 * (rows - 1), 510, 20 + 15 * rows}));
    EXPECT_EQ(frame.headerLine, (Layout::Rect{10, 20, 510, 20 + 15 * rows})) << "repainted whole when modified";
    EXPECT_EQ(frame.tabs[0].top, 20 + 15 * rows + 4);
    EXPECT_EQ(frame.content.top, frame.tabs[0].bottom - 6 + 9);
  }
}

}  // namespace
