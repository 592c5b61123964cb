#pragma once
// The statement's colours (red, green, blue, 0 to 255).
#include <cstdint>

namespace Layout {

struct Colour {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour kWhite{255, 255, 255};            // page and text background
inline constexpr Colour kHeaderRed{200, 0, 0};            // header line, column headers, selected tab label
inline constexpr Colour kUnselectedTabGrey{170, 170, 170};
inline constexpr Colour kBlack{0, 0, 0};                  // group headers, totals, a covered bank balance
inline constexpr Colour kLineGrey{130, 130, 130};         // line rows, sub-rows, name rows, "O/D Limit"
inline constexpr Colour kSummaryBlue{100, 100, 255};
inline constexpr Colour kOverdrawnRed{200, 0, 0};         // a bank balance beyond its overdraft limit
inline constexpr Colour kSelectionGrey{205, 205, 205};
inline constexpr Colour kDragGrey{230, 230, 230};

}  // namespace Layout
