// The rectangle rules shared by the dirty lists, the blits and the drawing code.
#include "graphics/rect.h"

#include <algorithm>

namespace tovik {

// Half-open rectangle arithmetic without shared state: inverted and zero-size rectangles count as
// empty and are sorted out before an area or union is computed.
bool IsEmpty(const Rect& r) { return !(r.left < r.right && r.top < r.bottom); }

int64_t Area(const Rect& r) {
  if (IsEmpty(r)) return 0;
  return int64_t{r.right - r.left} * int64_t{r.bottom - r.top};
}

Rect Intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  return IsEmpty(r) ? Rect{} : r;
}

Rect Union(const Rect& a, const Rect& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

bool Mergeable(const Rect& a, const Rect& b, Rect* u) {
  *u = Union(a, b);
  // Two 10 x 10 squares side by side cover 200 pixels and so does their union, so they merge; with
  // a one-pixel gap the union is 210 and they do not.
  return Area(a) + Area(b) >= Area(*u);
}

void ExtendByPoint(Rect* r, int32_t x, int32_t y) {
  r->left = std::min(r->left, x);
  r->top = std::min(r->top, y);
  r->right = std::max(r->right, x);
  r->bottom = std::max(r->bottom, y);
}

}  // namespace tovik
