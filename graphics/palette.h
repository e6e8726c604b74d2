// The program palette: the eight bands of the 256 entries and the system colours at both ends.
#pragma once

#include <array>
#include <cstdint>

#include "graphics/color_entry.h"

namespace tovik {

// Bands of the program palette, in palette order.
enum PaletteBand : int {
  BAND_SYSTEM_LOW = 0,   // 0-9: static system colours
  BAND_INTERFACE = 1,    // 10-63: tool bar, panels, splash
  BAND_FLOOR = 2,        // 64-111: floor colours, shadowed and lit twins
  BAND_BACKDROP = 3,     // 112-159: panorama
  BAND_SKY = 4,          // 160-167: sky of the scene kind
  BAND_CREATURE = 5,     // 168-244: ramps of creatures, toys and textures
  BAND_BLACK = 6,        // 245
  BAND_SYSTEM_HIGH = 7,  // 246-255: static system colours
  BAND_COUNT = 8,
};

inline constexpr std::array<int, BAND_COUNT> kBandSizes{10, 54, 48, 48, 8, 77, 1, 10};

// First palette index of a band (the sizes accumulated from 0).
constexpr int BandStart(int band) {
  int start = 0;
  for (int i = 0; i < band && i < BAND_COUNT; ++i) start += kBandSizes[i];
  return start;
}
constexpr int BandSize(int band) { return kBandSizes[band]; }
static_assert(BandStart(BAND_SYSTEM_HIGH) + BandSize(BAND_SYSTEM_HIGH) == 256);
static_assert(BandStart(BAND_CREATURE) == 168 && BandStart(BAND_BLACK) == 245);

// The floor band holds each of the floor's 16 colours three ways: plain (64 + k), in shadow
// (80 + k) and lit (96 + k). A shadow sets bit 4 and the flashlight spot or the heel marker
// sets bit 5; the two together would reach 112 + k, the panorama's band, so the shadow pass
// clears bit 5 as it sets bit 4 (kDrawShade): lit floor under a shadow shows the shadow shade.
inline constexpr uint8_t kShadowValue = 16;
inline constexpr uint8_t kLightValue = 32;

using PaletteEntries = std::array<ColorEntry, 256>;

// What the display reserves for itself: either static colours at both ends of the palette, or
// (no-static mode) only black at 0 and white at 255.
struct SystemPalette {
  bool no_static = false;
  int static_count = 20;    // NUMCOLORS of the display
  PaletteEntries entries{};  // the display's current palette
};

// The emulated 256-colour display: 20 static colours, the usual Windows set.
const SystemPalette& DefaultSystemPalette();

// Marks which entries the system keeps, after every palette fill. Static mode: the first and
// last static_count / 2 entries become the display's colours with flags 0, the rest keep their
// colours with kPcNoCollapse, so the logical palette is an identity palette. No-static mode:
// every entry gets kPcNoCollapse, then 0 = black and 255 = white with flags 0.
void BuildSystemEntries(PaletteEntries* entries, const SystemPalette& display = DefaultSystemPalette());

}  // namespace tovik
