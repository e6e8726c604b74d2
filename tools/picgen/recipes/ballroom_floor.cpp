// The ballroom's floor: polished oak parquet in a basket weave, squares of four planks that
// turn at every square. One tile is 3 by 3 units, 2 x 2 squares of 128 pixels.
#include <cmath>

#include "tools/picgen/paint/picture_layouts.h"
#include "tools/picgen/recipes/recipe_book.h"
#include "tools/picgen/recipes/recipe_kit.h"

namespace picgen {

namespace {

constexpr int kN = kFloorTile;
constexpr int kSquare = 128;
constexpr int kPlanks = 4;
constexpr int kPlank = kSquare / kPlanks;

Rgb Parquet(int px, int py) {
  // The pattern is shifted by half a plank so no joint lies on the tile's own edge.
  const int x = (px + kPlank / 2) % kN, y = (py + kPlank / 2) % kN;
  const int sx = x / kSquare, sy = y / kSquare;
  const bool across = (sx + sy) % 2 == 0;
  // Along: position along the plank's length; side: across it.
  const int along = across ? x % kSquare : y % kSquare;
  const int side = across ? y % kSquare : x % kSquare;
  const int plank = side / kPlank;
  const uint32_t id = uint32_t(((sy * 2 + sx) * kPlanks + plank) * 7 + 3);
  // Every plank is cut from another board: its own tone and grain.
  const float tone = Hash01(id, 1, 91);
  const Rgb boards[] = {Hex(0xa86c38), Hex(0x93582a), Hex(0xb67d44), Hex(0x8a5228)};
  Rgb c = boards[int(tone * 3.999f)];
  const float a = (along + 0.5f) / kSquare, s = (side % kPlank + 0.5f) / kPlank;
  const float grain = PeriodicNoise(a * 3 + tone * 7, s * 9, 64, 64, id);
  const float lines = 0.5f + 0.5f * std::sin((s * 5 + grain * 3 + tone * 10) * kPi * 2);
  c = Scale(c, 0.86f + 0.16f * lines + 0.08f * grain);
  // Seams between planks and squares: a thin dark gap.
  const int inPlank = side % kPlank;
  if (inPlank == 0) c = Scale(c, 0.55f);
  if (along == 0) c = Scale(c, 0.5f);
  // The polish: a soft, broad sheen that varies over the floor.
  const float sheen = Fbm((x + 0.5f) / kN, (y + 0.5f) / kN, 2, 2, 2, 0.5f, 13);
  return Mix(c, Hex(0xe0b888), Smoothstep(0.55f, 0.9f, sheen) * 0.25f);
}

}  // namespace

IndexedImage MakeBallroomFloor() {
  Image tile(kN, kN);
  Canvas canvas(tile, true, true);
  canvas.PaintAll(Parquet);
  return MakeFloorPyramid(tile, 5.0f);
}

}  // namespace picgen
