// sRGB transfer and colour arithmetic.
#include "tools/picgen/paint/color.h"

#include <algorithm>
#include <cmath>

namespace picgen {

// Near black the curve is a straight line, and above it a shifted power; 0.04045 must match the
// 0.0031308 in LinearToSrgb for the two to undo each other.
float SrgbToLinear(float v) {
  return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

float LinearToSrgb(float v) {
  // Painting may leave components outside 0..1; unclamped, ToSrgb8 could round one to 256, which
  // uint8_t would wrap to 0.
  v = std::clamp(v, 0.0f, 1.0f);
  return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}

Rgb FromSrgb8(int r, int g, int b) {
  return {SrgbToLinear(r / 255.0f), SrgbToLinear(g / 255.0f), SrgbToLinear(b / 255.0f)};
}

Rgb Hex(uint32_t c) { return FromSrgb8((c >> 16) & 255, (c >> 8) & 255, c & 255); }

Rgb FromSrgb8(Rgb8 c) { return FromSrgb8(c.r, c.g, c.b); }

Rgb8 ToSrgb8(Rgb c) {
  // Rounds to the nearest step: linear 0.5 encodes to about 0.7354, or 187.5 of 255, stored as
  // 188.
  auto q = [](float v) { return uint8_t(std::lround(LinearToSrgb(v) * 255.0f)); };
  return {q(c.r), q(c.g), q(c.b)};
}

Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }

Rgb Add(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

float Luminance(Rgb a) { return 0.2126f * a.r + 0.7152f * a.g + 0.0722f * a.b; }

}  // namespace picgen
