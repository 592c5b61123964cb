#pragma once
// How the page layout learns the size of text in the font a device draws with: the screen and the
// printer each supply one, tests a fixed one.
#include <string_view>

namespace Layout {

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual int TextHeight() const = 0;                    // one text row, in device units
  virtual int TextWidth(std::string_view text) const = 0;  // the advance of a text, in device units
};

}  // namespace Layout
