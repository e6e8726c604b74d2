// The ballroom's walls: celadon panelling between white pilasters, tall arched windows with
// red velvet curtains, gilded chandeliers, and a stage with its curtains drawn open.
#include <array>
#include <cmath>

#include "tools/picgen/paint/picture_layouts.h"
#include "tools/picgen/recipes/recipe_book.h"
#include "tools/picgen/recipes/scenery.h"

namespace picgen {

namespace {

// Paints the ballroom walls as one long strip of sixteen equal bays and hands it to MakePanorama.
// MakeBallroomPanorama works from back to front on a single canvas: plain walls, then panels and
// curtained windows, pilasters on the bay lines, the stage over three bays, and chandeliers last.
// Each helper takes an x position and measures its heights from the shared wainscot and skirting
// lines, so moving those lines moves the furniture with them. Later shapes cover earlier ones,
// which makes the call order part of the picture.
constexpr int kW = kPanoramaWidth, kH = kPanoramaHeight;
constexpr std::array<Rgb8, 8> kSky = {{{203, 240, 239}, {171, 214, 199}, {81, 147, 144},
                                       {67, 110, 119}, {140, 189, 165}, {159, 198, 181},
                                       {173, 206, 181}, {171, 214, 199}}};
constexpr Rgb8 kTop = {232, 222, 196};  // the ceiling, which the program shows above the walls
constexpr int kBays = 16;
constexpr float kBay = float(kW) / kBays;
constexpr int kStageFirst = 6, kStageBays = 3;  // bays 6..8 hold the stage
// Bay b starts at b * kBay + 100, so bay 15 ends at kW + 100. Its last 100 pixels need the canvas
// to carry x round to the left edge.
constexpr float kOffset = 100;  // keeps the wrap off the pilasters' centre lines
constexpr float kWainscot = kH - 40.0f, kSkirting = kH - 7.0f;

// The next five tones repeat entries of kSky: kWall is entry 5, kPanel 4, kDeep 2, kFrame 3 and
// kGlass 0. Change both places together to keep them equal.
const Rgb kWall = FromSrgb8(159, 198, 181);
const Rgb kPanel = FromSrgb8(140, 189, 165);
const Rgb kDeep = FromSrgb8(81, 147, 144);
const Rgb kFrame = FromSrgb8(67, 110, 119);
const Rgb kGlass = FromSrgb8(203, 240, 239);
const Rgb kGold = Hex(0xd4a93c);
const Rgb kWhite = Hex(0xf1f0e6);
const Rgb kVelvet = Hex(0x9c1c28);

void Walls(Canvas& canvas) {
  canvas.PaintAll([](int x, int y) {
    // The same kTop goes to MakePanorama, so the painted ceiling rows match the colour given for
    // the area above.
    if (y < 10) return FromSrgb8(kTop);
    if (y < 26) {  // the cornice: mouldings lit from above
      const float t = float(y - 10) / 16;
      // Two and a half half-waves over 16 rows: white at t = 0, 0.4 and 0.8, darkest at t = 0.2,
      // 0.6 and 1.
      return Mix(kWhite, Hex(0xb9b29a), std::fabs(std::sin(t * kPi * 2.5f)) * 0.6f);
    }
    // Tested before the wainscot, because skirting rows also satisfy y >= kWainscot.
    if (y >= kSkirting) return Hex(0x5a3c28);
    const float n = PeriodicNoise(x / 40.0f, y / 40.0f, kW / 40, 16, 5);
    if (y >= kWainscot) return Scale(kPanel, 0.95f + 0.05f * n);
    return Scale(kWall, 0.96f + 0.04f * n);
  });
  // A gilded picture rail and the wainscot's top moulding.
  canvas.FillSolid(RoundRect{-8, 26, kW + 8.0f, 29, 0}, kGold);
  canvas.FillSolid(RoundRect{-8, kWainscot - 2, kW + 8.0f, kWainscot + 1, 0}, kWhite);
  canvas.FillSolid(RoundRect{-8, kSkirting - 2, kW + 8.0f, kSkirting, 0}, Hex(0x8a6040));
}

void WainscotPanels(Canvas& canvas, float left) {
  for (int i = 0; i < 2; ++i) {
    // Two panels share the bay less 26 pixels on each side, and each gives up 10 pixels as a gap.
    // In a bay of 256 pixels they start at left + 26 and left + 128 and are 92 wide.
    const float x0 = left + 26 + i * (kBay - 52) / 2, x1 = x0 + (kBay - 52) / 2 - 10;
    canvas.FillSolid(RoundRect{x0, kWainscot + 8, x1, kSkirting - 8, 2}, kDeep, 0.45f);
    // Inset by 1.5 pixels, so the darker shape beneath shows as a thin rim.
    canvas.FillSolid(RoundRect{x0 + 1.5f, kWainscot + 9.5f, x1 - 1.5f, kSkirting - 9.5f, 2}, kPanel);
  }
}

void Pilaster(Canvas& canvas, float x) {
  canvas.FillSolid(RoundRect{x - 13, 29, x + 13, kSkirting, 1}, kWhite);
  canvas.Fill(RoundRect{x - 9, 44, x + 9, kWainscot - 10, 1}, [x](float px, float) {
    // Flutes: shallow grooves down the shaft.
    return Scale(kWhite, 0.86f + 0.14f * std::fabs(std::sin((px - x) * 0.7f)));
  });
  canvas.FillSolid(RoundRect{x - 17, 29, x + 17, 40, 2}, kGold);  // capital
  canvas.FillSolid(RoundRect{x - 16, kWainscot - 8, x + 16, kWainscot, 1}, Hex(0xd8d4c4));
}

// top is the line where the arch meets the straight sides, not the highest point: the glass
// reaches up to top - half = 54. One glass gradient serves both shapes, so the ellipse and the
// rectangle join without a step.
void Window(Canvas& canvas, float cx) {
  const float half = 42, top = 96, bottom = kWainscot - 12;
  auto glass = [&](float, float py) {
    const float t = (py - (top - half)) / (bottom - top + half);
    return Ramp({{0.0f, FromSrgb8(171, 214, 199)}, {0.6f, kGlass}, {1.0f, kGlass}}, t);
  };
  // An arch: a half ellipse over a rectangle, framed in white.
  canvas.FillSolid(Ellipse{cx, top, half + 6, half + 6}, kWhite);
  canvas.FillSolid(RoundRect{cx - half - 6, top, cx + half + 6, bottom + 6, 0}, kWhite);
  canvas.Fill(Ellipse{cx, top, half, half}, glass);
  canvas.Fill(RoundRect{cx - half, top, cx + half, bottom, 0}, glass);
  // Gives bars at cx - 14 and cx + 14, so three panes of 28 pixels. They start at the arch's full
  // height, and their tips end within the white frame.
  for (float x = cx - half + 28; x < cx + half; x += 28) {
    canvas.FillSolid(RoundRect{x - 1.2f, top - half, x + 1.2f, bottom, 0}, kFrame);
  }
  canvas.FillSolid(RoundRect{cx - half, top - 1.2f, cx + half, top + 1.2f, 0}, kFrame);
  for (float y = top + 44; y < bottom - 8; y += 44) {
    canvas.FillSolid(RoundRect{cx - half, y - 1.2f, cx + half, y + 1.2f, 0}, kFrame);
  }
  // The arch's glazing bars fan out from its centre.
  for (float a : {-0.9f, 0.9f}) {
    canvas.FillSolid(Capsule{{cx, top}, {cx + std::sin(a) * half, top - std::cos(a) * half}, 1.1f, 1.1f},
                     kFrame);
  }
  canvas.FillSolid(Ring{Ellipse{cx, top, half * 0.35f, half * 0.35f}, 1.1f}, kFrame);
}

// A velvet drape gathered to one side: vertical folds shaded by a sine, a gold tie-back.
void Drape(Canvas& canvas, float x0, float x1, float top, float bottom, bool left) {
  // The right drape mirrors the left: the waist lies 60% of the way down at 0.45 or 0.55 of the
  // width, the hem at 0.7 or 0.3. For a left drape 34 pixels wide, the waist is 15.3 pixels across
  // and the hem 23.8.
  const Polygon shape = left ? Polygon{{{x0, top}, {x1, top}, {x0 + (x1 - x0) * 0.45f, bottom * 0.6f + top * 0.4f},
                                        {x0 + (x1 - x0) * 0.7f, bottom}, {x0, bottom}}}
                             : Polygon{{{x0, top}, {x1, top}, {x1, bottom}, {x0 + (x1 - x0) * 0.3f, bottom},
                                        {x0 + (x1 - x0) * 0.55f, bottom * 0.6f + top * 0.4f}}};
  canvas.Fill(shape, [&](float px, float) {
    const float fold = 0.5f + 0.5f * std::sin((px - x0) * 0.55f);
    return Scale(kVelvet, 0.55f + 0.6f * fold);
  });
  const float ty = bottom * 0.6f + top * 0.4f, tx = left ? x0 + (x1 - x0) * 0.42f : x0 + (x1 - x0) * 0.58f;
  canvas.FillSolid(Ellipse{tx, ty, 5, 2.5f}, kGold);
}

void CurtainedWindow(Canvas& canvas, float cx) {
  Window(canvas, cx);
  Drape(canvas, cx - 64, cx - 30, 44, kWainscot - 4, true);
  Drape(canvas, cx + 30, cx + 64, 44, kWainscot - 4, false);
  // The valance: a row of swags under a gilded pelmet.
  for (int i = 0; i < 4; ++i) {
    const Ellipse swag{cx - 48 + i * 32.0f, 46, 19, 11};
    canvas.Fill(swag, Shaded{swag, kVelvet, 0.55f, 0.1f});
  }
  canvas.FillSolid(RoundRect{cx - 68, 36, cx + 68, 44, 2}, kGold);
}

void Chandelier(Canvas& canvas, float cx) {
  canvas.FillSolid(RoundRect{cx - 0.8f, 0, cx + 0.8f, 52, 0}, Hex(0x6a5a34));
  // The glow of the candles on the wall behind.
  const Ellipse glow{cx, 76, 46, 30};
  canvas.FillSolid(glow, Hex(0xfff2c4), 0.22f, 30.0f);
  const Ellipse body{cx, 86, 34, 7};
  canvas.Fill(body, Shaded{body, kGold, 0.5f, 0.4f});
  canvas.FillSolid(Ellipse{cx, 96, 6, 10}, kGold);
  for (int i = -3; i <= 3; ++i) {  // candles and their flames
    // y grows downward, so the outer candles stand higher: 78 in the middle, 73.5 at either end.
    const float x = cx + i * 10.0f, y = 78 - std::fabs(float(i)) * 1.5f;
    canvas.FillSolid(RoundRect{x - 1.3f, y - 8, x + 1.3f, y, 0.5f}, Hex(0xf8f2e0));
    canvas.FillSolid(Ellipse{x, y - 11, 1.6f, 2.6f}, Hex(0xffe27a));
  }
  for (int i = -4; i <= 4; ++i) {  // crystal drops
    const float x = cx + i * 8.0f;
    // Drops shorten from 10 pixels in the middle to 5.2 at the ends, giving the fringe a curved
    // lower edge.
    const float len = 10 - std::fabs(float(i)) * 1.2f;
    canvas.FillSolid(Capsule{{x, 92}, {x, 92 + len}, 0.5f, 1.4f}, kGlass);
  }
  canvas.FillSolid(Ellipse{cx, 66, 14, 4}, kGold);
}

void Stage(Canvas& canvas, float x0, float x1) {
  const float top = 38, deck = kH - 30;
  // The proscenium: a gilded arch over a dark stage with curtains drawn to the sides.
  canvas.FillSolid(RoundRect{x0, top, x1, kSkirting, 0}, Hex(0xc89a34));
  canvas.Fill(RoundRect{x0 + 14, top + 14, x1 - 14, deck, 30}, [&](float px, float py) {
    // A night-blue backcloth, lit warm where the spotlight falls.
    const float dx = (px - (x0 + x1) * 0.5f) / (x1 - x0), dy = (py - deck) / (deck - top);
    // Strongest at the middle of the deck, where the mix is 0.55. A quarter of the stage width to
    // the side gives exp(-1.125) = 0.32, so a mix of 0.18.
    const float spot = std::exp(-(dx * dx * 18 + dy * dy * 5));
    return Mix(Hex(0x1c2450), Hex(0xf0d890), spot * 0.55f);
  });
  // A generator of its own with a fixed seed, so the stars do not depend on other random draws.
  // The curtains come later and hide the stars behind them.
  Rng stars(99);
  for (int i = 0; i < 40; ++i) {
    const float sx = stars.Range(x0 + 70, x1 - 70), sy = stars.Range(top + 40, deck - 60);
    canvas.FillSolid(Ellipse{sx, sy, 1.1f, 1.1f}, Hex(0xfff6c8), 0.9f);
  }
  const float w = x1 - x0;
  Drape(canvas, x0 + 14, x0 + 14 + w * 0.22f, top + 14, deck, true);
  Drape(canvas, x1 - 14 - w * 0.22f, x1 - 14, top + 14, deck, false);
  for (int i = 0; i < 10; ++i) {
    const float sx = x0 + 14 + i * (w - 28) / 10;
    const Ellipse swag{sx + (w - 28) / 20, top + 20, (w - 28) / 18, 11};
    canvas.Fill(swag, Shaded{swag, kVelvet, 0.55f, 0.1f});
  }
  // The stage floor and its front, with footlights.
  canvas.FillSolid(RoundRect{x0 + 6, deck, x1 - 6, kSkirting, 0}, Hex(0x6a4028));
  canvas.FillSolid(RoundRect{x0 + 6, deck, x1 - 6, deck + 3, 0}, Hex(0xa87048));
  for (float x = x0 + 30; x < x1 - 20; x += 36) {
    canvas.FillSolid(Ellipse{x, deck + 8, 4, 2}, Hex(0xffe8a0));
  }
  // A grand piano on the stage, seen from the side.
  const float px = x0 + w * 0.62f, py = deck, k = 1.5f;
  // Piano offsets are in its own units, scaled by k from a point on the deck, with negative dy
  // upward. at(-46, -26) is 69 pixels left and 39 up.
  auto at = [&](float dx, float dy) { return Point{px + dx * k, py + dy * k}; };
  canvas.FillSolid(Polygon{{at(-46, -26), at(30, -26), at(46, -20), at(40, -14), at(-46, -14)}},
                   Hex(0x141016));
  canvas.FillSolid(Polygon{{at(-44, -27), at(20, -52), at(22, -49), at(-40, -26)}}, Hex(0x3a3040));
  for (float lx : {-40.0f, 34.0f}) {
    // Legs start one unit above the body's underside so that no gap opens between them.
    canvas.FillSolid(RoundRect{at(lx, 0).x - 2.4f, at(0, -15).y, at(lx, 0).x + 2.4f, py, 0.5f},
                     Hex(0x141016));
  }
  canvas.FillSolid(RoundRect{at(-64, 0).x, at(0, -13).y, at(-50, 0).x, at(0, -10).y, 1}, Hex(0x3a2a30));
}

}  // namespace

IndexedImage MakeBallroomPanorama() {
  Image picture(kW, kH);
  Canvas canvas(picture, true, false);
  Walls(canvas);
  for (int b = 0; b < kBays; ++b) {
    const float left = b * kBay + kOffset;
    if (b >= kStageFirst && b < kStageFirst + kStageBays) continue;
    WainscotPanels(canvas, left);
    CurtainedWindow(canvas, left + kBay * 0.5f);
  }
  for (int b = 0; b < kBays; ++b) {
    if (b > kStageFirst && b < kStageFirst + kStageBays) continue;
    Pilaster(canvas, b * kBay + kOffset);
  }
  Stage(canvas, kStageFirst * kBay + kOffset + 20, (kStageFirst + kStageBays) * kBay + kOffset - 20);
  for (int b = 0; b < kBays; b += 2) {
    if (b >= kStageFirst && b < kStageFirst + kStageBays) continue;
    Chandelier(canvas, (b + 1) * kBay + kOffset);
  }
  return MakePanorama(picture, kTop, kSky, 4.0f);
}

}  // namespace picgen
