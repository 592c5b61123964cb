// The frame around a page: the header line, tabs side by side from a margin in, and the panel that
// overlaps their lower edge.
#include <gtest/gtest.h>

#include "view/page_frame.h"

namespace {

TEST(PageFrame, PlacesHeaderTabsPanelAndContent) {
  Layout::Metrics metrics;
  metrics.textHeight = 15;
  metrics.halfGap = 2;
  metrics.gap = 4;
  metrics.pad = 6;
  metrics.margin = 9;
  const View::PageFrame frame = View::FramePage({10, 20, 510, 420}, metrics, {30, 50});
  EXPECT_EQ(frame.headerLine, (Layout::Rect{10, 20, 510, 35}));
  ASSERT_EQ(frame.tabs.size(), 2u);
  EXPECT_EQ(frame.tabs[0], (Layout::Rect{19, 39, 61, 66}));   // label + 2 pads wide, text + 2 pads high
  EXPECT_EQ(frame.tabs[1], (Layout::Rect{61, 39, 123, 66}));  // starts where the first ends
  EXPECT_EQ(frame.panel, (Layout::Rect{10, 60, 510, 420}));   // a pad over the tabs' lower edge
  EXPECT_EQ(frame.content, (Layout::Rect{19, 69, 510, 420}));
}

}  // namespace
