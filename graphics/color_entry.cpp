// The colour operations: every channel is clamped to 0..255 after each operation.
#include "graphics/color_entry.h"

namespace tovik {
namespace {

// Channel arithmetic runs in int or float, so it can leave a byte's range before one of the two
// ClampChannel overloads brings it back. Scaling, saturation and contrast pass a lambda returning
// float to EachChannel, which selects the truncating overload; the two-colour operations stay in
// integers. No state is kept.
uint8_t ClampChannel(int v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// Truncates toward zero, clamping first so that no float outside int range is converted.
uint8_t ClampChannel(float v) {
  if (!(v > 0.0f)) return 0;  // also NaN
  if (v >= 255.0f) return 255;
  return static_cast<uint8_t>(static_cast<int>(v));
}

template <class F>
ColorEntry EachChannel(ColorEntry c, F f) {
  return ColorEntry{ClampChannel(f(c.red)), ClampChannel(f(c.green)), ClampChannel(f(c.blue)),
                    c.flags};
}

}  // namespace

ColorEntry MakeColor(int red, int green, int blue) {
  return MakeColor(red, green, blue, kPcReserved);
}

ColorEntry MakeColor(int red, int green, int blue, uint8_t flags) {
  return ColorEntry{ClampChannel(red), ClampChannel(green), ClampChannel(blue), flags};
}

ColorEntry ScaleColor(float f, ColorEntry c) {
  return EachChannel(c, [f](uint8_t v) { return static_cast<float>(v) * f; });
}

ColorEntry AddColors(ColorEntry a, ColorEntry b) {
  return ColorEntry{ClampChannel(a.red + b.red), ClampChannel(a.green + b.green),
                    ClampChannel(a.blue + b.blue), static_cast<uint8_t>(a.flags | b.flags)};
}

ColorEntry ModulateColors(ColorEntry a, ColorEntry b) {
  // The shift divides by 256, not 255, so full times full gives 65025 >> 8 = 254.
  return ColorEntry{ClampChannel((a.red * b.red) >> 8), ClampChannel((a.green * b.green) >> 8),
                    ClampChannel((a.blue * b.blue) >> 8), static_cast<uint8_t>(a.flags | b.flags)};
}

ColorEntry SaturationColor(float f, ColorEntry c) {
  const float avg = static_cast<float>(c.red + c.green + c.blue) * 0.33333334f;
  // With f = 2, channels 200, 100, 0 average 100 and become 300, 100, -100, clamped to 255, 100,
  // 0.
  return EachChannel(c, [f, avg](uint8_t v) { return avg * (1.0f - f) + f * v; });
}

ColorEntry ContrastColor(float f, ColorEntry c) {
  // 128 is the fixed point: with f = 2, 200 gives 272, clamped to 255.
  return EachChannel(c, [f](uint8_t v) { return 128.0f * (1.0f - f) + f * v; });
}

}  // namespace tovik
