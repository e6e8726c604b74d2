// SetRenderPalette: greys everywhere, the floor pair, then the creature's ramps.
#include "tests/lib/render_palette.h"

#include "creature/soft_animal.h"
#include "graphics/surface.h"

namespace tovik::testing {

// Builds all 256 colours locally and hands them over in one call; later steps overwrite the greys,
// so the creature's ramp wins any overlap.
void SetRenderPalette(SoftAnimal& creature, Surface& surface, uint8_t floor, uint8_t first_colour) {
  ColorEntry colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = MakeColor(i, i, i);
  colours[floor] = MakeColor(120, 170, 90);
  // Setting bit 16 gives the shadow twin, 64 to 80, so floor must have that bit clear.
  colours[floor | 16] = MakeColor(70, 100, 55);
  creature.SetColour(first_colour);
  for (int i = 0; i < creature.ColourCount(); ++i) {
    uint32_t rgb = creature.GetPaletteEntry(i);
    colours[first_colour + i] = MakeColor(rgb & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff);
  }
  surface.SetColors(colours, 0, 256);
}

}  // namespace tovik::testing
