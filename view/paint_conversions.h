#pragma once
// The layout's plain rectangles, points, colours and texts as the painter takes them.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <string_view>

#include "view/layout/colour.h"
#include "view/layout/geometry.h"

namespace View {

inline QColor ToQColor(Layout::Colour colour) { return QColor(colour.red, colour.green, colour.blue); }
inline QRect ToQRect(const Layout::Rect& rect) {
  return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}
inline QPoint ToQPoint(Layout::Point point) { return QPoint(point.x, point.y); }
inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace View
