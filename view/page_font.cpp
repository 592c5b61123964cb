/*
 * Builds the font a page is drawn in and measures text with it, both tied to the target device.
 */
#include "view/page_font.h"

#include <QPaintDevice>

#include "model/workbook_file.h"

namespace View {

QFont PageFont(const Database::DocumentSettings& settings, int zoom, const QFont& fallback, QPaintDevice* device) {
  if (settings.fontName.empty()) return QFont(fallback, device);
  QFont font(QString::fromStdString(settings.fontName));
  // The stored size is in tenths of a point: 120 at zoom 50 gives 12.0, then 6 points.
  font.setPointSizeF(settings.fontSize / 10.0 * zoom / 100.0);
  return QFont(font, device);
}

FontMeasure::FontMeasure(const QFont& font, QPaintDevice* device) : metrics_(font, device) {}

int FontMeasure::TextHeight() const { return metrics_.height(); }

int FontMeasure::TextWidth(std::string_view text) const {
  return metrics_.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace View
