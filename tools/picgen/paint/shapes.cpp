// Signed distances of the painting shapes.
#include "tools/picgen/paint/shapes.h"

namespace picgen {

// Measures how far a pixel lies from the outline of each shape, and gives a box that encloses the
// shape for callers to scan. The ellipse, capsule and polygon first move the point relative to the
// shape, then find the nearest place on it or an estimate of the distance. Ring builds on Ellipse
// for both its distance and its box. Local divides by the radii, so rx and ry must not be zero.
Point Ellipse::Local(float x, float y) const {
  const float c = std::cos(angle), s = std::sin(angle);
  const float dx = x - cx, dy = y - cy;
  return {(dx * c + dy * s) / rx, (-dx * s + dy * c) / ry};
}

float Ellipse::operator()(float x, float y) const {
  // The gradient-scaled implicit function: exact on the outline, close nearby.
  const float c = std::cos(angle), s = std::sin(angle);
  const float dx = x - cx, dy = y - cy;
  const float u = dx * c + dy * s, v = -dx * s + dy * c;
  // k0 is 1 on the outline, and k1 scales the result to pixels. For a circle of radius 10 and a
  // point 15 from its centre, k0 is 1.5 and k1 0.15, giving 1.5 * 0.5 / 0.15 = 5.
  const float k0 = std::sqrt((u * u) / (rx * rx) + (v * v) / (ry * ry));
  const float k1 = std::sqrt((u * u) / (rx * rx * rx * rx) + (v * v) / (ry * ry * ry * ry));
  // At the centre k1 falls to zero; the nearest outline is then the smaller radius away.
  if (k1 < 1e-6f) return -std::min(rx, ry);
  return k0 * (k0 - 1.0f) / k1;
}

Box Ellipse::Bounds() const {
  // The larger radius on both axes covers the ellipse at any angle without working out its turned
  // extent.
  const float r = std::max(rx, ry) + 2;
  return {cx - r, cy - r, cx + r, cy + r};
}

float Capsule::operator()(float x, float y) const {
  const float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
  const float len2 = bx * bx + by * by;
  // The clamp makes the ends round. When a and b coincide t stays 0, leaving a disc of radius ra.
  const float t = len2 > 0 ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
  const float dx = px - bx * t, dy = py - by * t;
  return std::sqrt(dx * dx + dy * dy) - (ra + (rb - ra) * t);
}

Box Capsule::Bounds() const {
  const float r = std::max(ra, rb) + 2;
  return {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
          std::max(a.y, b.y) + r};
}

float Polygon::operator()(float x, float y) const {
  const size_t n = points.size();
  if (n < 3) return 1e9f;
  float d2 = 1e30f;
  bool inside = false;
  // j trails i by one and starts at the last point, so the closing edge is included.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point& p = points[i];
    const Point& q = points[j];
    const float ex = q.x - p.x, ey = q.y - p.y, wx = x - p.x, wy = y - p.y;
    const float len2 = ex * ex + ey * ey;
    const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
    const float dx = wx - ex * t, dy = wy - ey * t;
    d2 = std::min(d2, dx * dx + dy * dy);
    // Counts edges crossed by a ray to the right. The first test is true only when the two heights
    // differ, so the division is never by zero, and a corner shared by two edges is not counted
    // twice as the ray passes it.
    if ((p.y > y) != (q.y > y) && x < p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y)) {
      inside = !inside;
    }
  }
  const float d = std::sqrt(d2);
  return inside ? -d : d;
}

Box Polygon::Bounds() const {
  Box b{1e30f, 1e30f, -1e30f, -1e30f};
  for (const Point& p : points) {
    b.x0 = std::min(b.x0, p.x - 2);
    b.y0 = std::min(b.y0, p.y - 2);
    b.x1 = std::max(b.x1, p.x + 2);
    b.y1 = std::max(b.y1, p.y + 2);
  }
  return b;
}

float RoundRect::operator()(float x, float y) const {
  // Half sizes of the rectangle left after taking r off each side; r should not exceed half the
  // shorter side.
  const float hx = (x1 - x0) * 0.5f - r, hy = (y1 - y0) * 0.5f - r;
  const float qx = std::fabs(x - (x0 + x1) * 0.5f) - hx, qy = std::fabs(y - (y0 + y1) * 0.5f) - hy;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  // The root measures outside the inner rectangle, the min term inside it. At the centre of a 20 x
  // 10 box with r = 2 that is 0 - 3 - 2 = -5.
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

Box RoundRect::Bounds() const { return {x0 - 2, y0 - 2, x1 + 2, y1 + 2}; }

Box Ring::Bounds() const {
  Box b = e.Bounds();
  return {b.x0 - w, b.y0 - w, b.x1 + w, b.y1 + w};
}

}  // namespace picgen
