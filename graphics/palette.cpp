// The emulated display palette and the marking of the system entries.
#include "graphics/palette.h"

#include <algorithm>

namespace tovik {
namespace {

// Supplies the emulated display's colours and stamps the ones it reserves into a program palette.
// DefaultSystemPalette builds its table once and shares it read-only, and BuildSystemEntries uses
// it unless the caller passes another display. Entries 10 to 245 of that table are plain black.
SystemPalette MakeDefaultSystemPalette() {
  // The 20 static colours of a 256-colour display: ten at each end.
  static constexpr uint8_t kLow[10][3] = {
      {0, 0, 0},     {128, 0, 0},   {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
      {128, 0, 128}, {0, 128, 128}, {192, 192, 192}, {192, 220, 192}, {166, 202, 240}};
  static constexpr uint8_t kHigh[10][3] = {
      {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},   {0, 255, 0},
      {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255}};
  SystemPalette p;
  for (int i = 0; i < 256; ++i) p.entries[i] = ColorEntry{0, 0, 0, 0};
  for (int i = 0; i < 10; ++i) {
    p.entries[i] = ColorEntry{kLow[i][0], kLow[i][1], kLow[i][2], 0};
    p.entries[246 + i] = ColorEntry{kHigh[i][0], kHigh[i][1], kHigh[i][2], 0};
  }
  return p;
}

}  // namespace

const SystemPalette& DefaultSystemPalette() {
  static const SystemPalette palette = MakeDefaultSystemPalette();
  return palette;
}

void BuildSystemEntries(PaletteEntries* entries, const SystemPalette& display) {
  PaletteEntries& e = *entries;
  if (display.no_static) {
    // Only the flags change here, so colours 1 to 254 survive. The two fixed ends come after the
    // loop because it would overwrite their flags.
    for (ColorEntry& c : e) c.flags = kPcNoCollapse;
    e[255] = ColorEntry{255, 255, 255, 0};
    e[0] = ColorEntry{0, 0, 0, 0};
    return;
  }
  // A count of 20 gives 10 at each end, entries 0-9 and 246-255. An odd count rounds down, and 256
  // covers the whole palette.
  const int half = std::clamp(display.static_count, 0, 256) / 2;
  for (int i = 0; i < 256; ++i) {
    if (i < half || i >= 256 - half) {
      e[i] = display.entries[i];
      e[i].flags = 0;
    } else {
      e[i].flags = kPcNoCollapse;
    }
  }
}

}  // namespace tovik
