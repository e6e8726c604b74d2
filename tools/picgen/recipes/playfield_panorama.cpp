// The playfield's surroundings: a park under a summer sky, with distant blue hills, a line of
// trees and bushes, and a post-and-rail fence along part of the turn.
#include <array>
#include <cmath>

#include "tools/picgen/paint/picture_layouts.h"
#include "tools/picgen/recipes/recipe_book.h"
#include "tools/picgen/recipes/scenery.h"

namespace picgen {

namespace {

constexpr int kW = kPanoramaWidth, kH = kPanoramaHeight;

// The scene's sky entries, shown for the picture's colours 48..55.
constexpr std::array<Rgb8, 8> kSky = {{{93, 132, 178}, {99, 157, 198}, {24, 98, 123},
                                       {24, 91, 115}, {0, 149, 198}, {24, 91, 115},
                                       {24, 91, 115}, {24, 91, 115}}};
constexpr Rgb8 kTop = {72, 112, 168};

void Fence(Canvas& canvas, float from, float to, float base) {
  const Rgb wood = Hex(0xb89a70), dark = Hex(0x6e5638);
  const float postH = 20, spacing = 30;
  for (float x = from; x <= to; x += spacing) {
    canvas.FillSolid(RoundRect{x - 1.6f, base - postH, x + 1.6f, base, 0.8f}, dark);
    canvas.FillSolid(RoundRect{x - 1.6f, base - postH, x + 0.2f, base, 0.6f}, wood);
  }
  for (float rail : {0.35f, 0.75f}) {
    const float y = base - postH * rail;
    canvas.FillSolid(RoundRect{from - 2, y - 1.4f, to + 2, y + 1.4f, 0.8f}, wood);
    canvas.FillSolid(RoundRect{from - 2, y + 0.4f, to + 2, y + 1.4f, 0.5f}, dark, 0.8f);
  }
}

// A park bench and a lamp post, dark green iron and slatted wood.
void Bench(Canvas& canvas, float x, float base) {
  const Rgb iron = Hex(0x24402c), wood = Hex(0xa0703c);
  canvas.FillSolid(RoundRect{x - 14, base - 7, x + 14, base - 5.5f, 0.5f}, wood);
  canvas.FillSolid(RoundRect{x - 14, base - 12, x + 14, base - 10.5f, 0.5f}, wood);
  canvas.FillSolid(RoundRect{x - 14, base - 14.5f, x + 14, base - 13, 0.5f}, wood);
  for (float lx : {x - 11, x + 11}) {
    canvas.FillSolid(Capsule{{lx, base}, {lx, base - 14}, 0.8f, 0.8f}, iron);
  }
}

void Lamp(Canvas& canvas, float x, float base) {
  const Rgb iron = Hex(0x24402c);
  canvas.FillSolid(Capsule{{x, base}, {x, base - 34}, 1.0f, 0.7f}, iron);
  canvas.FillSolid(RoundRect{x - 3, base - 41, x + 3, base - 34, 1}, Hex(0xf6efc0));
  canvas.FillSolid(Polygon{{{x - 4.5f, base - 41}, {x + 4.5f, base - 41}, {x, base - 45}}}, iron);
}

void TreeLine(Canvas& canvas, Rng& rng) {
  // Groves and single trees with meadow between them; the far ones bluer and smaller.
  for (int i = 0; i < 70; ++i) {
    const float x = rng.Range(0, kW), h = rng.Range(18, 34);
    // Far copses: hazy blue-green domes, lit faintly from above.
    const Ellipse copse{x, kH - h * 0.35f - 6, h * 0.8f, h * 0.5f};
    canvas.Fill(copse, Shaded{copse, Hex(0x648a70), 0.75f, 0.0f});
  }
  for (int grove = 0; grove < 14; ++grove) {
    const float cx = grove * (kW / 14.0f) + rng.Range(-60, 60);
    const int n = rng.Int(3, 9);
    for (int i = 0; i < n; ++i) {
      const float x = cx + rng.Range(-110, 110), h = rng.Range(48, 96);
      const Rgb leaves = Mix(Hex(0x3f7a34), Hex(0x5c8f3a), rng.Unit());
      if (rng.Unit() < 0.3f) {
        PaintConifer(canvas, rng, x, kH - 2, h * 1.1f, Hex(0x2c5a36));
      } else {
        PaintTree(canvas, rng, x, kH - 2, h, leaves);
      }
    }
  }
}

}  // namespace

IndexedImage MakePlayfieldPanorama() {
  Image picture(kW, kH);
  Canvas canvas(picture, true, false);
  PaintSky(canvas, {FromSrgb8(kTop), FromSrgb8(93, 132, 178), FromSrgb8(170, 200, 222)});
  PaintClouds(canvas, 0.3f, Hex(0xe8eef6), Hex(0xb4c2d4), 31);  // thin high cloud
  Rng rng(2024);
  PaintCumulus(canvas, rng, 60, Hex(0xfdfdff), Hex(0x9aabc4));
  for (int i = 0; i < 9; ++i) {
    PaintBird(canvas, rng.Range(0, kW), rng.Range(150, 250), rng.Range(2.0f, 3.5f), Hex(0x33404c));
  }
  PaintRidge(canvas, 10, 62, 7, Hex(0x8fa7c0), Hex(0xa3b8c9), 41);   // far hills
  PaintRidge(canvas, 5, 34, 11, Hex(0x6f9473), Hex(0x86a784), 43);  // near hills
  PaintRidge(canvas, 3, 16, 60, Hex(0x4d7458), Hex(0x5f8462), 47);  // far woods and hedges
  TreeLine(canvas, rng);
  for (int i = 0; i < 60; ++i) {
    PaintBush(canvas, rng, rng.Range(0, kW), kH - 1, rng.Range(14, 32),
              Mix(Hex(0x356b2c), Hex(0x4f8236), rng.Unit()));
  }
  // A strip of meadow at the very bottom meets the lawn's distant colour.
  canvas.FillSolid(RoundRect{-10, kH - 3.0f, kW + 10.0f, kH + 4.0f, 0}, Hex(0x5e923e));
  Fence(canvas, 900, 2300, kH - 1);
  for (float x : {2600.0f, 3400.0f}) Bench(canvas, x, kH - 1);
  for (float x : {2560.0f, 2680.0f, 3360.0f, 3480.0f}) Lamp(canvas, x, kH - 1);
  return MakePanorama(picture, kTop, kSky, 5.0f);
}

}  // namespace picgen
