// A test scene of shaded ellipsoids over a plain floor colour, for render tests and benchmarks.
#pragma once

#include <memory>
#include <vector>

#include "body/ellipsoid.h"
#include "graphics/camera.h"
#include "graphics/masked_surface.h"

namespace tovik {

struct EllipsoidScene {
  // Palette: floor 64 and its shadowed twin 80; parts from 40 in bright/dark pairs.
  static constexpr uint8_t kFloor = 64;
  static constexpr uint8_t kFloorShadow = 80;
  static constexpr uint8_t kFirstPart = 40;

  Camera camera;
  MaskedSurface surface;
  std::vector<std::unique_ptr<Ellipsoid>> parts;
};

// `count` parts (the first four: a sphere, a flattened ellipsoid and two tilted ones; the rest a
// ring of mixed shapes), lit and shadowed, seen from above and in front, in a w x h surface.
std::unique_ptr<EllipsoidScene> MakeEllipsoidScene(int count, int width, int height);

// One frame as the world and a creature draw it: floor, shadows, depth-sorted parts, the lit
// pass, then outlines when asked.
void DrawEllipsoidScene(EllipsoidScene& scene, bool outlines);

}  // namespace tovik
