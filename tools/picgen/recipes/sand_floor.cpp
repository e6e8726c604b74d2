// The beach's floor: fine sand with wind ripples, a few shells and a trail of paw prints.
// One tile is 3 by 3 units (about 80 cm), 256 pixels each way.
#include <algorithm>
#include <cmath>

#include "tools/picgen/paint/picture_layouts.h"
#include "tools/picgen/recipes/recipe_book.h"
#include "tools/picgen/recipes/recipe_kit.h"

namespace picgen {

namespace {

constexpr int kN = kFloorTile;

// Ripples: whole numbers of waves across the tile in x and y keep them seamless; the noise
// bends their crests so they do not read as ruled lines.
float RippleHeight(float u, float v) {
  const float bend = (Fbm(u, v, 3, 3, 2, 0.5f, 5) - 0.5f) * 0.7f;
  const float phase = (u * 8 + v * 3) + bend;
  const float t = phase - std::floor(phase);
  // Wind ripples are steeper on the lee side: a skewed wave.
  return t < 0.7f ? Smoothstep(0, 0.7f, t) : 1 - Smoothstep(0.7f, 1, t);
}

Rgb Sand(int x, int y) {
  const float u = (x + 0.5f) / kN, v = (y + 0.5f) / kN;
  const float e = 1.0f / kN;
  // Light from the upper left: the slope along that direction shades the ripple.
  const float slope = (RippleHeight(u + e, v + e) - RippleHeight(u - e, v - e)) * 0.5f;
  const float strength = 0.55f + 0.45f * Fbm(u, v, 2, 2, 2, 0.5f, 9);
  Rgb c = Mix(Hex(0xdcc396), Hex(0xcfb07c), Fbm(u, v, 4, 4, 3, 0.5f, 17));
  c = Scale(c, std::clamp(1.0f - slope * 3.2f * strength, 0.8f, 1.15f));
  // Grains: a speckle of darker and lighter sand.
  const float g = Hash01(uint32_t(x), uint32_t(y), 77);
  if (g < 0.05f) c = Scale(c, 0.82f);
  if (g > 0.97f) c = Mix(c, Hex(0xfff4dc), 0.5f);
  return c;
}

void Shell(Canvas& canvas, float x, float y, float size, float angle, Rgb colour) {
  canvas.FillSolid(Ellipse{x + 1.2f, y + 1.4f, size * 1.05f, size * 0.9f, angle},
                   Hex(0x9c8158), 0.6f, 2.0f);
  const Ellipse e{x, y, size, size * 0.85f, angle};
  canvas.Fill(e, [&](float px, float py) {
    const Point p = e.Local(px, py);
    // Radial ribs fanning from the hinge at the shell's lower edge.
    const float ribs = 0.5f + 0.5f * std::cos(std::atan2(p.y - 1.0f, p.x) * 22.0f);
    return Scale(colour, 0.75f + 0.3f * ribs - 0.15f * p.y);
  });
  canvas.FillSolid(Ellipse{x + std::sin(angle) * size * 0.8f, y + std::cos(angle) * size * 0.8f,
                           size * 0.3f, size * 0.22f, angle},
                   Scale(colour, 0.8f));
}

// One paw print pressed into the sand: a heel pad and four toes, darker hollows with a lit
// rim on the far side.
void PawPrint(Canvas& canvas, float x, float y, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  auto at = [&](float fx, float fy) { return Point{x + fx * c - fy * s, y + fx * s + fy * c}; };
  auto pad = [&](Point p, float rx, float ry) {
    canvas.FillSolid(Ellipse{p.x - 0.8f, p.y - 0.8f, rx + 0.8f, ry + 0.8f, angle},
                     Hex(0xf0dcb4), 0.5f, 1.5f);
    canvas.FillSolid(Ellipse{p.x, p.y, rx, ry, angle}, Hex(0xa88a5c), 0.75f, 1.5f);
  };
  // About 6 cm across for a grown dog: 20 pixels at this tile's scale.
  pad(at(0, 0), 6.5f, 5.5f);
  pad(at(9.0f, -7.0f), 2.8f, 3.4f);
  pad(at(11.5f, -2.4f), 2.8f, 3.4f);
  pad(at(11.5f, 2.4f), 2.8f, 3.4f);
  pad(at(9.0f, 7.0f), 2.8f, 3.4f);
}

void PawTrail(Canvas& canvas) {
  // A trot diagonally across the tile: the trail meets itself across every edge.
  constexpr int kSteps = 8;
  const float step = float(kN) / kSteps, angle = 0.785f;
  for (int i = 0; i < kSteps; ++i) {
    const float t = i * step, side = i % 2 ? 9.0f : -9.0f;
    PawPrint(canvas, t + 20 - side * 0.7f, t + 120 + side * 0.7f, angle);
  }
}

}  // namespace

IndexedImage MakeSandFloor() {
  Image tile(kN, kN);
  Canvas canvas(tile, true, true);
  canvas.PaintAll(Sand);
  PawTrail(canvas);
  Rng rng(4242);
  const Rgb shellColours[] = {Hex(0xf3e6dc), Hex(0xe8b8a0), Hex(0xf4f0e6), Hex(0xc9a0a8)};
  for (int i = 0; i < 5; ++i) {
    Shell(canvas, rng.Range(0, kN), rng.Range(0, kN), rng.Range(5.5f, 8.0f), rng.Range(0, 6.28f),
          shellColours[i % 4]);
  }
  return MakeFloorPyramid(tile, 5.0f);
}

}  // namespace picgen
