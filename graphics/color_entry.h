// ColorEntry: one palette colour (red, green, blue, flags) and the colour operations on it.
#pragma once

#include <cstdint>

namespace tovik {

// Flags byte of a palette entry.
inline constexpr uint8_t kPcReserved = 1;    // colours the program makes
inline constexpr uint8_t kPcNoCollapse = 4;  // entries between the system colours

// 32 bits: red, green, blue (0-255 each) and a flags byte.
struct ColorEntry {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t flags = 0;

  friend bool operator==(const ColorEntry&, const ColorEntry&) = default;

  // Packed as red in the low byte, then green, blue (the FindNearestColor argument form).
  uint32_t Rgb() const { return uint32_t{red} | uint32_t{green} << 8 | uint32_t{blue} << 16; }
};
static_assert(sizeof(ColorEntry) == 4);

// Every operation clamps each channel to 0..255. One-operand operations keep the flags;
// two-operand operations OR the two flags bytes.
ColorEntry MakeColor(int red, int green, int blue);  // flags kPcReserved
ColorEntry MakeColor(int red, int green, int blue, uint8_t flags);
ColorEntry ScaleColor(float f, ColorEntry c);               // channel * f, truncated
ColorEntry AddColors(ColorEntry a, ColorEntry b);           // channel sums
ColorEntry ModulateColors(ColorEntry a, ColorEntry b);      // (a * b) >> 8 per channel
ColorEntry SaturationColor(float f, ColorEntry c);          // avg * (1 - f) + f * channel
ColorEntry ContrastColor(float f, ColorEntry c);            // 128 * (1 - f) + f * channel

}  // namespace tovik
