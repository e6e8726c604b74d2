// The playfield's floor: a mown lawn with light and dark stripes, clover and a few flowers.
// One tile is 20 units across (x, 256 columns) by 16 deep (z, 256 rows).
#include <cmath>

#include "tools/picgen/paint/picture_layouts.h"
#include "tools/picgen/recipes/recipe_book.h"
#include "tools/picgen/recipes/recipe_kit.h"

namespace picgen {

namespace {

constexpr int kN = kFloorTile;
constexpr int kStripes = 8;  // eight mower passes of 2.5 units (about 70 cm) per tile

// The lawn itself: mower stripes, patches of lusher and drier grass, and fine blade noise.
Rgb Grass(int x, int y) {
  const float u = (x + 0.5f) / kN, v = (y + 0.5f) / kN;
  // Stripes run along z; the edge between passes wavers a little, as a real mower leaves it.
  const float wobble = (Fbm(u, v, 2, 8, 2, 0.5f, 11) - 0.5f) * 0.015f;
  // A quarter period of shift puts the tile's edges in the middle of a pass.
  const float phase = std::sin((u + wobble) * kPi * kStripes + kPi / 2);
  const float stripe = Smoothstep(-0.25f, 0.25f, phase);
  const Rgb dark = Hex(0x3f7a2c), light = Hex(0x7bab45);
  Rgb c = Mix(dark, light, stripe);
  const float patch = Fbm(u, v, 4, 4, 3, 0.55f, 23);
  c = Mix(c, Hex(0x2f6a2a), Smoothstep(0.55f, 0.8f, patch) * 0.5f);   // lush, darker
  c = Mix(c, Hex(0x9aa84e), Smoothstep(0.62f, 0.85f, 1 - patch) * 0.35f);  // drier
  // Blades: a per-texel flicker, stronger across the stripes than along them, as cut grass
  // catches the light in streaks.
  const float fine = Fbm(u, v, 32, 64, 2, 0.5f, 37);
  const float blade = Hash01(uint32_t(x), uint32_t(y), 41);
  const float streak = Hash01(uint32_t(x), uint32_t(y / 3), 43);
  return Scale(c, 0.88f + 0.16f * fine + 0.08f * (blade - 0.5f) + 0.08f * (streak - 0.5f));
}

void Clover(Canvas& canvas, Rng& rng) {
  for (int i = 0; i < 26; ++i) {
    const float cx = rng.Range(0, kN), cy = rng.Range(0, kN);
    for (int leaf = 0; leaf < 3; ++leaf) {
      const float a = leaf * 2.094f + rng.Range(0, 1);
      const Ellipse e{cx + std::cos(a) * 1.6f, cy + std::sin(a) * 1.6f, 1.6f, 1.3f, a};
      canvas.FillSolid(e, Hex(0x2e6b26), 0.85f);
    }
  }
}

void Daisy(Canvas& canvas, float x, float y, Rgb petal, Rgb heart, float size) {
  canvas.FillSolid(Ellipse{x, y + 0.4f, size * 1.4f, size * 1.2f}, Hex(0x2c5a22), 0.5f);
  canvas.FillSolid(Ellipse{x, y, size, size}, petal);
  canvas.FillSolid(Ellipse{x, y, size * 0.45f, size * 0.45f}, heart);
}

void Flowers(Canvas& canvas, Rng& rng) {
  // A few loose clumps rather than an even sprinkle: flowers survive where the mower skipped.
  for (int clump = 0; clump < 6; ++clump) {
    const float cx = rng.Range(0, kN), cy = rng.Range(0, kN);
    const bool yellow = clump == 2;
    for (int i = 0; i < 5; ++i) {
      const float x = cx + rng.Range(-9, 9), y = cy + rng.Range(-9, 9);
      // A daisy is two or three centimetres across: about one texel of this tile.
      if (yellow) {
        Daisy(canvas, x, y, Hex(0xe8c52a), Hex(0xd99a10), 0.9f);
      } else {
        Daisy(canvas, x, y, Hex(0xf4f1e4), Hex(0xf0c020), 1.0f);
      }
    }
  }
}

}  // namespace

IndexedImage MakeFieldFloor() {
  Image tile(kN, kN);
  Canvas canvas(tile, true, true);
  canvas.PaintAll(Grass);
  Rng rng(1701);
  Clover(canvas, rng);
  Flowers(canvas, rng);
  return MakeFloorPyramid(tile, 6.0f);
}

}  // namespace picgen
