#pragma once
// A fixed font and a sheet of paper for the tests of printed pages, so that every edge can be worked
// out by hand.
#include <string_view>

#include "view/layout/page_layout.h"

namespace LayoutTest {

// `width` units a byte; rows 16 + 2 = 18 units high at 4 dots per millimetre.
struct FixedMeasure : Layout::TextMeasure {
  int TextHeight() const override { return 16; }
  int TextWidth(std::string_view text) const override { return width * static_cast<int>(text.size()); }
  int width = 8;
};

inline Layout::PageDevice Paper(int width, int height) {
  Layout::PageDevice device;
  device.area = {0, 0, width, height};
  device.dotsPerMillimetre = 4;
  device.screen = false;
  return device;
}

}  // namespace LayoutTest
