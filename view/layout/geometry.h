#pragma once
// Device-unit rectangles, points and horizontal spans of the pages' geometry.

namespace Layout {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  // Half-open, so that touching rows never both hold a point.
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Span {
  int left = 0, right = 0;
  int Width() const { return right - left; }
  friend bool operator==(const Span&, const Span&) = default;
};

}  // namespace Layout
