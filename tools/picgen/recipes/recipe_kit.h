// Small helpers the recipes share: easing, gradients and shaded round forms.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "tools/picgen/paint/canvas.h"
#include "tools/picgen/paint/color.h"
#include "tools/picgen/paint/noise.h"

namespace picgen {

inline constexpr float kPi = 3.14159265f;

inline float Smoothstep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// A colour ramp through (position, colour) stops sorted by position.
inline Rgb Ramp(std::initializer_list<std::pair<float, Rgb>> stops, float t) {
  const auto* first = stops.begin();
  if (t <= first->first) return first->second;
  for (const auto* s = first + 1; s != stops.end(); ++s) {
    if (t <= s->first) {
      const auto& a = *(s - 1);
      return Mix(a.second, s->second, (t - a.first) / std::max(s->first - a.first, 1e-6f));
    }
  }
  return (stops.end() - 1)->second;
}

// Paint for a round body lit from the upper left: base colour shaded by the ellipse's own
// surface normal, with a soft highlight. Used for trees, bushes, chandelier drops and dogs.
struct Shaded {
  Ellipse e;
  Rgb base;
  float ambient = 0.45f;
  float highlight = 0.0f;
  Rgb operator()(float x, float y) const {
    const Point p = e.Local(x, y);
    const float r2 = std::min(p.x * p.x + p.y * p.y, 1.0f);
    const float nz = std::sqrt(1.0f - r2);
    // Light from the upper left, towards the viewer.
    const float lit = std::max(0.0f, -0.5f * p.x - 0.6f * p.y + 0.62f * nz);
    Rgb c = Scale(base, ambient + (1.0f - ambient) * lit * 1.2f);
    const float h = std::pow(std::max(0.0f, lit), 12.0f) * highlight;
    return Mix(c, {1, 1, 1}, std::min(h, 1.0f));
  }
};

}  // namespace picgen
