// A plain render palette for test pictures: greys, a green floor with its shadowed twin, and a
// creature's colour ramps from a chosen first entry.
#pragma once

#include <cstdint>

namespace tovik {
class SoftAnimal;
class Surface;
}

namespace tovik::testing {

// Gives the creature its palette place at first_colour and sets the surface's colours.
void SetRenderPalette(SoftAnimal& creature, Surface& surface, uint8_t floor, uint8_t first_colour);

}  // namespace tovik::testing
