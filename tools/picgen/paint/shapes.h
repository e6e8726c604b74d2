// Shapes as signed distances in pixels (negative inside), each with its bounding box.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace picgen {

struct Point {
  float x = 0, y = 0;
};

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels; x1, y1 exclusive
};

// An axis-aligned ellipse centred on (cx, cy) with radii rx, ry, turned by angle radians.
struct Ellipse {
  float cx, cy, rx, ry, angle = 0;
  float operator()(float x, float y) const;
  Box Bounds() const;
  // Position inside the ellipse, (-1..1, -1..1) along its own axes; used for shading.
  Point Local(float x, float y) const;
};

// A stroke from a to b whose radius goes from ra to rb (round ends).
struct Capsule {
  Point a, b;
  float ra, rb;
  float operator()(float x, float y) const;
  Box Bounds() const;
};

// A closed polygon (even-odd rule).
struct Polygon {
  std::vector<Point> points;
  float operator()(float x, float y) const;
  Box Bounds() const;
};

// A rectangle with rounded corners of radius r.
struct RoundRect {
  float x0, y0, x1, y1, r = 0;
  float operator()(float x, float y) const;
  Box Bounds() const;
};

// A ring (annulus) around an ellipse's outline, half-width w pixels.
struct Ring {
  Ellipse e;
  float w;
  float operator()(float x, float y) const { return std::fabs(e(x, y)) - w; }
  Box Bounds() const;
};

}  // namespace picgen
