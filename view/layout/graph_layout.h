#pragma once
// Where the graph page's parts lie inside the panel: the legend, the colour picker with its preview
// box and the "Offset Year" check box (screen only), and the chart; and the picker's colours.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "view/layout/colour.h"
#include "view/layout/geometry.h"
#include "view/layout/graph_axis.h"
#include "view/layout/graph_series.h"
#include "view/layout/statement_page.h"
#include "view/layout/statement_placement.h"

namespace Layout {

inline constexpr int kOffsetYearWidth = 95;
inline constexpr int kOffsetYearHeight = 20;
inline constexpr Colour kLegendShownRed{200, 0, 0};
inline constexpr Colour kLegendHiddenGrey{170, 170, 170};

struct LegendEntry {
  std::string text;  // empty: the entry takes no room and cannot be clicked
  Rect label;        // the text, cut at the page's bottom
  Rect swatch;       // the square of the series colour left of it
};

struct GraphPageLayout {
  std::array<LegendEntry, kGraphSeriesCount> legend;
  Rect picker;    // screen only: with its 1-pixel outline
  Rect preview;   // screen only: the picked colour
  Rect offsetYear;  // screen only: where the check box goes
  Rect chart;
  std::optional<GraphPlot> plot;  // once drawn, when a series is shown

  // The legend entry whose text or swatch holds the point; -1 for none.
  int EntryAt(int x, int y) const;
};

// Lays out the page in `content` (the panel's content rectangle less a margin at its right and
// bottom). On paper `screen` is false: only shown series have legend entries, and there is no picker,
// preview or check box.
GraphPageLayout LayOutGraphPage(const Rect& content, const Metrics& metrics, const MeasureText& measure,
                                const std::optional<std::string>& taxName,
                                const std::array<bool, kGraphSeriesCount>& shown, bool screen);

// The colour the picker shows at a point inside its outline: the hue runs magenta, red, yellow,
// green, cyan, blue and back to magenta from left to right, and each hue fades from white at the top
// through itself in the middle to black at the bottom. Nothing outside the fill.
std::optional<Colour> PickerColourAt(const Rect& picker, int x, int y);

// Series colours as the workbook stores them: red in the low byte, then green, then blue.
Colour ColourFromStored(std::uint32_t stored);
std::uint32_t StoredColour(Colour colour);

}  // namespace Layout
