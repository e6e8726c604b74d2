// The tiles behind the panels: paw prints on navy, and the party's confetti and balloons.
#include <cmath>

#include "tools/picgen/paint/picture_layouts.h"
#include "tools/picgen/recipes/interface_art.h"
#include "tools/picgen/recipes/interface_style.h"
#include "tools/picgen/recipes/panel_pictures.h"
#include "tools/picgen/recipes/recipe_kit.h"

namespace picgen {

IndexedImage MakeBackTile() {
  Image picture(64, 64, ink::kNavy);
  Canvas canvas(picture, true, true);
  // Two prints a tile, turned opposite ways, so the trail wanders across the whole backdrop.
  DrawPaw(canvas, 18, 20, 15, 0.5f, ink::kBlue, 1.0f);
  DrawPaw(canvas, 48, 50, 15, -0.4f, ink::kBlue, 1.0f);
  return MakeInterfacePicture(picture, 0);
}

IndexedImage MakePartyTile() {
  Image picture(64, 64, FromSrgb8(52, 24, 80));
  Canvas canvas(picture, true, true);
  const Rgb colours[] = {ink::kGold, FromSrgb8(232, 96, 84), FromSrgb8(104, 196, 192), FromSrgb8(124, 188, 88),
                         FromSrgb8(188, 136, 212), ink::kWhite};
  // A streamer across the tile, meeting itself at the edges.
  for (int i = 0; i < 32; ++i) {
    const float x0 = i * 2.0f, x1 = x0 + 2.2f;
    auto wave = [](float x) { return 40 + 6 * std::sin(x / 64 * 2 * kPi); };
    canvas.FillSolid(Capsule{{x0, wave(x0)}, {x1, wave(x1)}, 1.3f, 1.3f}, ink::kGold);
  }
  // Two balloons tied to the streamer.
  struct Balloon {
    float x, y, rx, ry;
    Rgb colour, knot;
    float tieX, tieY;
  };
  const Balloon balloons[2] = {
      {46, 15, 7, 9, FromSrgb8(200, 48, 44), FromSrgb8(148, 28, 32), 42, 37},
      {14, 12, 5.5f, 7, FromSrgb8(48, 154, 156), FromSrgb8(24, 110, 116), 17, 44},
  };
  for (const Balloon& b : balloons) {
    canvas.FillSolid(Capsule{{b.x - 1, b.y + b.ry + 1}, {b.tieX, b.tieY}, 0.5f, 0.5f}, ink::kWhite, 0.8f);
    canvas.Fill(Ellipse{b.x, b.y, b.rx, b.ry}, Shaded{Ellipse{b.x, b.y, b.rx, b.ry}, b.colour, 0.6f, 0.6f});
    canvas.FillSolid(Polygon{{{b.x - 1.5f, b.y + b.ry - 1}, {b.x + 1.5f, b.y + b.ry - 1}, {b.x, b.y + b.ry + 1.5f}}}, b.knot);
  }
  // Confetti.
  const float bits[][3] = {{4, 30, 0.3f}, {28, 12, 1.2f}, {28, 28, 2.0f}, {58, 30, 0.7f}, {6, 56, 1.6f},
                           {30, 56, 2.6f}, {52, 58, 0.1f}, {42, 50, 2.2f}, {60, 4, 1.0f}, {20, 50, 0.4f}};
  for (int i = 0; i < 10; ++i) {
    const float a = bits[i][2];
    canvas.FillSolid(Capsule{{bits[i][0] - 2 * std::cos(a), bits[i][1] - 2 * std::sin(a)},
                             {bits[i][0] + 2 * std::cos(a), bits[i][1] + 2 * std::sin(a)}, 1.1f, 1.1f},
                     colours[i % 6]);
  }
  return MakeInterfacePicture(picture, 0);
}

}  // namespace picgen
