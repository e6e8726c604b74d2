// The beach's surroundings: the sea with sails and a wooden pier on one side, grassy dunes
// and a lighthouse on the other, under a bright, breezy sky with gulls.
#include <array>
#include <cmath>

#include "tools/picgen/paint/picture_layouts.h"
#include "tools/picgen/recipes/recipe_book.h"
#include "tools/picgen/recipes/scenery.h"

namespace picgen {

namespace {

// Paints the beach's surroundings as one long strip, from the far sky to the near rocks, and hands
// it to MakePanorama. MakeBeachPanorama fills the sky and clouds first; the sea then overwrites
// the bottom rows, and sails, pier, dunes, lighthouse and headland are laid over it in turn, with
// birds last. Heights are counted up from the bottom edge kH or from the sea's horizon. One random
// generator runs through the clouds, sails, dunes, headland and birds, so adding or removing a
// draw changes everything painted after it.
constexpr int kW = kPanoramaWidth, kH = kPanoramaHeight;
// The sea, foam, clouds and sky below repeat several of these values as literals, for example
// entry 2 as the sea's darkest blue. Change them together to keep them equal.
constexpr std::array<Rgb8, 8> kSky = {{{49, 173, 189}, {144, 192, 220}, {0, 74, 123},
                                       {57, 147, 165}, {220, 241, 247}, {223, 243, 249},
                                       {46, 166, 221}, {132, 206, 199}}};
constexpr Rgb8 kTop = {38, 138, 206};
constexpr float kSeaTop = kH - 16.0f;  // the sea's own horizon, a little above the sand's

void Sea(Canvas& canvas) {
  Image& img = canvas.Target();
  for (int y = int(kSeaTop); y < kH; ++y) {
    // Runs from 0 at the sea's horizon to 15/16 in the last row, so the ramp's final colour is
    // approached but not reached.
    const float t = (y - kSeaTop) / (kH - kSeaTop);
    for (int x = 0; x < kW; ++x) {
      Rgb c = Ramp({{0.0f, FromSrgb8(0, 74, 123)}, {0.4f, FromSrgb8(57, 147, 165)},
                    {0.8f, FromSrgb8(49, 173, 189)}, {1.0f, FromSrgb8(132, 206, 199)}},
                   t);
      // Glints and whitecaps: sparse bright dashes, longer nearer the shore.
      const float n = PeriodicNoise(x / (3.0f + 6 * t), y * 1.7f, int(kW / (3.0f + 6 * t)), 512, 71);
      if (n > 0.86f - 0.05f * t) c = Mix(c, FromSrgb8(220, 241, 247), 0.8f);
      img.At(x, y) = c;
    }
  }
  // The surf line along the bottom.
  for (int x = 0; x < kW; ++x) {
    const float foam = 1.5f + 1.5f * PeriodicNoise(x / 9.0f, 0.5f, kW / 9, 4, 73);
    for (int y = kH - 3; y < kH; ++y) {
      // foam is the surf's height in pixels, and each row takes the part that reaches it. Noise of
      // 0.5 gives 2.25: the two lowest rows are fully covered and the third by a quarter.
      img.Blend(x, y, FromSrgb8(223, 243, 249), std::clamp(foam - (kH - 1 - y), 0.0f, 1.0f));
    }
  }
}

void Sail(Canvas& canvas, float x, float size) {
  const float base = kSeaTop + 3;
  canvas.FillSolid(Polygon{{{x - size * 0.6f, base}, {x + size * 0.6f, base},
                            {x + size * 0.45f, base + size * 0.25f},
                            {x - size * 0.45f, base + size * 0.25f}}},
                   Hex(0x7a4a30));
  // Both sails stop 0.3 pixels short of the hull and of each other, which keeps a fine line
  // between them.
  canvas.FillSolid(Polygon{{{x, base - 0.3f}, {x, base - size * 1.6f}, {x + size * 0.7f, base - 0.3f}}},
                   Hex(0xfbfbf5));
  canvas.FillSolid(Polygon{{{x - 0.3f, base - 0.3f}, {x - 0.3f, base - size * 1.2f},
                            {x - size * 0.55f, base - 0.3f}}},
                   Hex(0xe8e0d0));
}

void Pier(Canvas& canvas, float from, float to) {
  const float deck = kSeaTop - 5;
  const Rgb wood = Hex(0x8a6a4a), dark = Hex(0x4a3626), light = Hex(0xc8a878);
  for (float x = from; x <= to; x += 14) {
    canvas.FillSolid(RoundRect{x - 1.2f, deck, x + 1.2f, kH - 1.0f, 0.5f}, dark);
  }
  // Twice the post spacing, so every second gap gets a brace.
  for (float x = from; x <= to; x += 28) {  // cross braces
    canvas.FillSolid(Capsule{{x, deck + 2}, {x + 14, kH - 4.0f}, 0.6f, 0.6f}, dark, 0.8f);
  }
  canvas.FillSolid(RoundRect{from - 6, deck - 2.5f, to + 4, deck + 1.5f, 0.6f}, wood);
  canvas.FillSolid(RoundRect{from - 6, deck - 2.5f, to + 4, deck - 1.5f, 0.4f}, light);
  for (float x = from; x <= to; x += 7) {  // railing
    canvas.FillSolid(RoundRect{x - 0.5f, deck - 8, x + 0.5f, deck - 2, 0.2f}, dark);
  }
  canvas.FillSolid(RoundRect{from - 6, deck - 8.5f, to + 4, deck - 7.2f, 0.3f}, wood);
  // The pavilion at the seaward end, with a striped roof.
  const float px = to - 26;
  canvas.FillSolid(RoundRect{px - 20, deck - 24, px + 20, deck - 2, 1}, Hex(0xf2efe6));
  for (int i = 0; i < 4; ++i) {
    canvas.FillSolid(RoundRect{px - 15 + i * 9.0f, deck - 18, px - 10 + i * 9.0f, deck - 9, 1},
                     Hex(0x5e8fb0));
  }
  canvas.Fill(Polygon{{{px - 25, deck - 23}, {px + 25, deck - 23}, {px, deck - 40}}},
              [&](float x, float) {
                // Left of the centre the stripe number is negative and an odd one gives -1, which
                // still counts as true. So the stripes alternate across the middle: x = px - 3 is
                // red, px + 3 is cream.
                return int(std::floor((x - px) / 5.0f)) % 2 ? Hex(0xd8453c) : Hex(0xf6f2ea);
              });
  canvas.FillSolid(Capsule{{px, deck - 40}, {px, deck - 47}, 0.6f, 0.5f}, dark);
  canvas.FillSolid(Polygon{{{px, deck - 47}, {px + 7, deck - 45}, {px, deck - 43}}}, Hex(0xd8453c));
}

void Dunes(Canvas& canvas, Rng& rng, float from, float to) {
  Image& img = canvas.Target();
  // xi stays unwrapped because the fades at the ends compare it with from and to; only the pixel
  // column x is folded into the picture.
  for (int xi = int(from) - 40; xi < int(to) + 40; ++xi) {
    const int x = ((xi % kW) + kW) % kW;
    // The dunes rise from the sea's edge and fall back to it at both ends.
    const float edge = Smoothstep(from - 40, from + 160, float(xi)) *
                       (1 - Smoothstep(to - 160, to + 40, float(xi)));
    // RidgeHeight takes the same settings here, in the shading and in the grass loop. Change all
    // three together, or the light and the tufts no longer follow the crest.
    const float top = RidgeHeight(float(x), 14, 46, 23, 81) * edge;
    for (int y = std::max(0, int(kH - top) - 1); y < kH; ++y) {
      // Softens the crest by one pixel. With top = 20.3, the pixel centred at 19.5 is fully
      // covered and the one at 20.5 gets 0.3.
      const float alt = float(kH - y) - 0.5f, cover = std::clamp(top - alt + 0.5f, 0.0f, 1.0f);
      // Slope over 3 pixels: level sand gets 0.85, and a ridge falling one pixel per pixel to the
      // right gets 1.10.
      const float lit = 0.85f + 0.25f * (RidgeHeight(float(x) - 3, 14, 46, 23, 81) * edge - top) / 3;
      // The lower limit of 1 avoids dividing by zero where the dune fades out to nothing.
      const Rgb sand = Mix(Hex(0xc9ab78), Hex(0xe6d2a6), alt / std::max(top, 1.0f));
      img.Blend(x, y, Scale(sand, std::clamp(lit, 0.7f, 1.15f)), cover);
    }
  }
  // Marram grass in tufts along the crests.
  for (int i = 0; i < 260; ++i) {
    const float x = rng.Range(from + 60, to - 60);
    const float edge = Smoothstep(from - 40, from + 160, x) * (1 - Smoothstep(to - 160, to + 40, x));
    const float top = RidgeHeight(x, 14, 46, 23, 81) * edge;
    // Roots lie between three quarters and the full height of the dune, one pixel lower, so the
    // blades grow out of the sand.
    const float base = kH - top * rng.Range(0.75f, 1.0f) + 1;
    for (int b = 0; b < 6; ++b) {
      const float lean = rng.Range(-4, 4), len = rng.Range(5, 11);
      canvas.FillSolid(Capsule{{x + b * 0.8f, base}, {x + b * 0.8f + lean, base - len}, 0.5f, 0.2f},
                       Mix(Hex(0x6f8a3e), Hex(0xa8a860), rng.Unit()));
    }
  }
}

// A rocky headland: a mound of rock with a grassy crown, boulders along its foot.
void Headland(Canvas& canvas, Rng& rng, float x) {
  // Centred on the bottom edge, so only the upper half shows: a mound 168 pixels wide and 38 high.
  const Ellipse mound{x, float(kH), 84, 38};
  canvas.Fill(mound, [&](float px, float py) {
    const Rgb rock = Shaded{mound, Hex(0x9a8e78), 0.55f, 0.0f}(px, py);
    // The edges are given from lower to higher on the picture, as y grows downward: bare rock
    // below kH - 26, full grass above kH - 30.
    const float crown = Smoothstep(kH - 26.0f, kH - 30.0f, py);
    const float cracks = PeriodicNoise(px * 0.2f, py * 0.35f, 819, 256, 97);
    return Mix(Scale(rock, 0.85f + 0.25f * cracks), Hex(0x7c9a4c), crown);
  });
  for (int i = 0; i < 14; ++i) {
    const float bx = x + rng.Range(-80, 80), r = rng.Range(5, 11);
    const Ellipse rock{bx, kH - r * 0.5f, r * 1.3f, r, rng.Range(-0.3f, 0.3f)};
    canvas.Fill(rock, Shaded{rock, Mix(Hex(0x7a7062), Hex(0xa89c86), rng.Unit()), 0.5f, 0.05f});
  }
}

void Lighthouse(Canvas& canvas, float x) {
  const float base = kH - 34, h = 78;
  canvas.Fill(Polygon{{{x - 8, base}, {x + 8, base}, {x + 5, base - h}, {x - 5, base - h}}},
              [&](float px, float py) {
                // Bands are 13 pixels high, so the 78 pixel tower has six, white at the foot and
                // red at the top. A sample just below the base gives -1, which is not 1, and stays
                // white like the lowest band.
                const bool red = int(std::floor((base - py) / 13.0f)) % 2 == 1;
                const Rgb c = red ? Hex(0xc8322c) : Hex(0xf4f0e8);
                return px > x + 2 ? Scale(c, 0.78f) : c;
              });
  canvas.FillSolid(RoundRect{x - 8, base - h - 4, x + 8, base - h + 1, 1}, Hex(0x303438));
  canvas.FillSolid(RoundRect{x - 5, base - h - 13, x + 5, base - h - 4, 1}, Hex(0xfff2a0));
  canvas.FillSolid(Polygon{{{x - 7, base - h - 13}, {x + 7, base - h - 13}, {x, base - h - 21}}},
                   Hex(0x303438));
  // A keeper's cottage beside the tower.
  canvas.FillSolid(RoundRect{x + 12, base - 14, x + 38, base + 2, 0.5f}, Hex(0xf4f0e8));
  canvas.FillSolid(Polygon{{{x + 9, base - 13}, {x + 41, base - 13}, {x + 25, base - 24}}}, Hex(0xc8322c));
  canvas.FillSolid(RoundRect{x + 22, base - 8, x + 28, base + 2, 0.5f}, Hex(0x4a5a6a));
}

}  // namespace

IndexedImage MakeBeachPanorama() {
  Image picture(kW, kH);
  Canvas canvas(picture, true, false);
  PaintSky(canvas, {FromSrgb8(kTop), FromSrgb8(46, 166, 221), FromSrgb8(190, 224, 238)});
  PaintClouds(canvas, 0.25f, FromSrgb8(223, 243, 249), FromSrgb8(170, 200, 220), 57);
  Rng rng(777);
  PaintCumulus(canvas, rng, 36, FromSrgb8(223, 243, 249), FromSrgb8(140, 170, 200));
  Sea(canvas);
  for (float x : {300.0f, 520.0f, 1900.0f, 3300.0f}) Sail(canvas, x, rng.Range(5, 9));
  Pier(canvas, 900, 1420);
  // The sail at 3300 lies inside this stretch, so the dunes must come after the sails to stand in
  // front of it.
  Dunes(canvas, rng, 2200, 3900);
  Lighthouse(canvas, 2150);
  // Shares its x with the lighthouse and must follow it: the mound's top is at kH - 38 and the
  // tower's base at kH - 34, so the rock buries the tower's foot and the cottage's lower edge.
  Headland(canvas, rng, 2150);
  for (int i = 0; i < 14; ++i) {
    PaintBird(canvas, rng.Range(0, kW), rng.Range(160, 285), rng.Range(2.5f, 5.0f), Hex(0xf8f8f8));
  }
  return MakePanorama(picture, kTop, kSky, 5.0f);
}

}  // namespace picgen
