// Rect: a screen rectangle (left, top, right, bottom; right and bottom exclusive) and its rules.
#pragma once

#include <cstdint>

namespace tovik {

// Pixels, rows counted from the top; right and bottom are one past the last pixel.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Empty unless left < right and top < bottom.
bool IsEmpty(const Rect& r);

// Pixels covered (0 when empty); 64 bits so two large areas can be summed.
int64_t Area(const Rect& r);

// The common part; an empty result is (0, 0, 0, 0).
Rect Intersect(const Rect& a, const Rect& b);

// The enclosing rectangle; when one is empty, the other.
Rect Union(const Rect& a, const Rect& b);

// Writes union(a, b) to *u always; true when the union adds no more area than the two cover,
// that is area(a) + area(b) >= area(union).
bool Mergeable(const Rect& a, const Rect& b, Rect* u);

// Moves the edges out so that (x, y) lies within min/max of the coordinates.
void ExtendByPoint(Rect* r, int32_t x, int32_t y);

// Min/max of the points' coordinates; (0, 0, 0, 0) for no points. P has int members x and y.
template <class P>
Rect BoundingBox(const P* points, int count) {
  if (points == nullptr || count <= 0) return Rect{};
  Rect r{points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < count; ++i) ExtendByPoint(&r, points[i].x, points[i].y);
  return r;
}

}  // namespace tovik
