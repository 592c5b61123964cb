#include "view/layout/graph_layout.h"

#include <algorithm>

namespace Layout {

namespace {

constexpr std::string_view kWidestLegendText = "Net Surplus Before Interest";

int ToByte(long long value) { return static_cast<int>(std::clamp<long long>(value, 0, 255)); }

// Entries stack down from the top, a gap apart; an entry without text takes no room.
void PlaceLegend(GraphPageLayout& page, const Rect& content, const Metrics& metrics, const MeasureText& measure) {
  int top = content.top;
  for (LegendEntry& entry : page.legend) {
    if (entry.text.empty()) continue;
    const int h = metrics.textHeight;
    const int left = content.left + h + metrics.gap;
    entry.label = {left, top, left + measure(entry.text), std::min(top + h, content.bottom)};
    entry.swatch = {content.left, top, left - metrics.gap, std::min(top + h, content.bottom)};
    top = entry.label.bottom + metrics.gap;
  }
}

// The picker, as wide as the widest legend entry and half as high, sized so that its fill splits into
// six equal hue segments and two equal halves; the preview box below it; the check box below that.
void PlacePickerControls(GraphPageLayout& page, const Rect& content, const Metrics& metrics, int widestText) {
  const int h = metrics.textHeight;
  const int width = widestText + h + metrics.gap;
  const int top = page.legend.back().label.bottom + metrics.gap;
  const int pickerWidth = width / 6 * 6 + 2;
  const int pickerHeight = width / 2 / 2 * 2;
  page.picker = {content.left, top, content.left + pickerWidth, top + pickerHeight};
  const int previewTop = page.picker.bottom + metrics.margin;
  page.preview = {content.left, previewTop, content.left + pickerWidth, previewTop + 2 * h};
  const int boxTop = page.preview.bottom + metrics.margin;
  page.offsetYear = {content.left, boxTop, content.left + kOffsetYearWidth, boxTop + kOffsetYearHeight};
}

}  // namespace

int GraphPageLayout::EntryAt(int x, int y) const {
  for (int i = 0; i < kGraphSeriesCount; ++i)
    if (legend[i].label.Contains(x, y) || legend[i].swatch.Contains(x, y)) return i;
  return -1;
}

GraphPageLayout LayOutGraphPage(const Rect& content, const Metrics& metrics, const MeasureText& measure,
                                const std::optional<std::string>& taxName,
                                const std::array<bool, kGraphSeriesCount>& shown, bool screen) {
  GraphPageLayout page;
  for (int i = 0; i < kGraphSeriesCount; ++i)
    if (screen || shown[i]) page.legend[i].text = GraphLegendText(i, taxName);
  PlaceLegend(page, content, metrics, measure);
  const int widest = measure(kWidestLegendText);
  if (screen) PlacePickerControls(page, content, metrics, widest);
  const int movementWidth = measure("Net Movement Before " + taxName.value_or(std::string()));
  const int chartLeft =
      content.left + std::max(widest, movementWidth) + metrics.textHeight + metrics.gap + metrics.margin;
  page.chart = {chartLeft, content.top, content.right, content.bottom};
  return page;
}

std::optional<Colour> PickerColourAt(const Rect& picker, int x, int y) {
  const Rect fill = {picker.left + 1, picker.top + 1, picker.right - 1, picker.bottom - 1};
  const int segment = (fill.right - fill.left) / 6;
  const int half = (fill.bottom - fill.top) / 2;
  if (!fill.Contains(x, y) || segment <= 0 || half <= 0) return std::nullopt;
  // The pure hue: in each segment one component moves between 0 and 255, the others stay put.
  const int position = std::min((x - fill.left) / segment, 5);
  const int rising = static_cast<int>(255LL * (x - fill.left - position * segment) / segment);
  const int falling = 255 - rising;
  int hue[3];  // red, green, blue
  switch (position) {
    case 0: hue[0] = 255, hue[1] = 0, hue[2] = falling; break;   // magenta to red
    case 1: hue[0] = 255, hue[1] = rising, hue[2] = 0; break;    // red to yellow
    case 2: hue[0] = falling, hue[1] = 255, hue[2] = 0; break;   // yellow to green
    case 3: hue[0] = 0, hue[1] = 255, hue[2] = rising; break;    // green to cyan
    case 4: hue[0] = 0, hue[1] = falling, hue[2] = 255; break;   // cyan to blue
    default: hue[0] = rising, hue[1] = 0, hue[2] = 255; break;   // blue to magenta
  }
  // Toward white above the middle row, toward black below it.
  const int row = y - fill.top;
  int out[3];
  for (int c = 0; c < 3; ++c) {
    if (row <= half)
      out[c] = ToByte(hue[c] + (255LL - hue[c]) * (half - row) / half);
    else
      out[c] = ToByte(hue[c] - 1LL * hue[c] * (row - half) / std::max(1, fill.bottom - fill.top - 1 - half));
  }
  return Colour{static_cast<std::uint8_t>(out[0]), static_cast<std::uint8_t>(out[1]),
                static_cast<std::uint8_t>(out[2])};
}

Colour ColourFromStored(std::uint32_t stored) {
  return {static_cast<std::uint8_t>(stored & 0xFF), static_cast<std::uint8_t>((stored >> 8) & 0xFF),
          static_cast<std::uint8_t>((stored >> 16) & 0xFF)};
}

std::uint32_t StoredColour(Colour colour) {
  return colour.red | (static_cast<std::uint32_t>(colour.green) << 8) | (static_cast<std::uint32_t>(colour.blue) << 16);
}

}  // namespace Layout
