// Frames of a world for tests and benchmarks: the frame sized with the world's palette, and one
// frame painted as the program paints it.
#pragma once

#include "graphics/surface.h"
#include "world/world.h"

namespace tovik::testing {

// Sizes frame to w x h pixels and gives it the palette the world builds (phase 0).
void ReadyWorldFrame(World& world, Surface& frame, int w, int h);
// Projects what changed and repaints it into frame, the whole frame being the area.
void PaintWorldFrame(World& world, Surface& frame);

}  // namespace tovik::testing
