#pragma once
// The font a page is drawn in, and its measurements for the page layout.
#include <QFont>
#include <QFontMetrics>

#include "view/layout/text_measure.h"

class QPaintDevice;

namespace Database {
struct DocumentSettings;
}

namespace View {

// The document's face and size scaled by the zoom, for a device; with no face named, `fallback`
// (the device's default font) stays.
QFont PageFont(const Database::DocumentSettings& settings, int zoom, const QFont& fallback, QPaintDevice* device);

// Text measured in a font on a device, as the page layout asks it.
class FontMeasure : public Layout::TextMeasure {
 public:
  FontMeasure(const QFont& font, QPaintDevice* device);
  int TextHeight() const override;
  int TextWidth(std::string_view text) const override;

 private:
  QFontMetrics metrics_;
};

}  // namespace View
