// Tool bar pictures: the trick buttons show Rover doing the trick, rendered by the engine.
#include "tools/picgen/recipes/tool_bar_pictures.h"

#include <cmath>

#include "tools/picgen/paint/font_text.h"
#include "tools/picgen/paint/stroke_font.h"
#include "tools/picgen/recipes/interface_texts.h"
#include "tools/picgen/recipes/recipe_kit.h"
#include "tools/picgen/recipes/shot_cutout.h"

namespace picgen {
namespace {

// The dog shot each trick button shows.
constexpr const char* kTrickShots[9] = {"come", "sit", "speak", "stay", "lie", "jump", "dance", "goto", "heel"};

// Barks: two short arcs opening to the right of (x, y).
void SoundArcs(Canvas& c, float x, float y) {
  // The radii are 3 and 6. An arc is six short capsules of 0.32 radians, running from -0.8 to
  // 1.12; neighbours share an end point, so their round ends close the joints.
  for (int i = 0; i < 2; ++i) {
    const float r = 3.0f + 3.0f * i;
    for (int k = 0; k < 6; ++k) {
      const float a0 = -0.8f + 0.32f * k, a1 = a0 + 0.32f;
      c.FillSolid(Capsule{{x + std::cos(a0) * r, y + std::sin(a0) * r}, {x + std::cos(a1) * r, y + std::sin(a1) * r},
                          0.9f, 0.9f},
                  ink::kRed);
    }
  }
}

void Notes(Canvas& c, float x, float y, Rgb colour) {
  for (int i = 0; i < 2; ++i) {
    // The second note sits 8 to the right of the first and 3 below it. The beam after the loop
    // joins the stem tops at (x + 2, y - 1) and (x + 10, y + 2), so a change to these offsets
    // needs the same change there.
    const float nx = x + 8.0f * i, ny = y + 3.0f * i;
    c.FillSolid(Ellipse{nx, ny + 7, 2.4f, 1.8f, -0.4f}, colour);
    c.FillSolid(Capsule{{nx + 2.0f, ny + 7}, {nx + 2.0f, ny - 1}, 0.6f, 0.6f}, colour);
  }
  c.FillSolid(Capsule{{x + 2.0f, y - 1}, {x + 10.0f, y + 2}, 0.9f, 0.9f}, colour);
}

// Stay: a small round sign that says wait.
void PauseSign(Canvas& c, float x, float y) {
  c.FillSolid(Ellipse{x, y, 6, 6}, ink::kRed);
  for (float dx : {-1.8f, 1.8f}) c.FillSolid(Capsule{{x + dx, y - 2.6f}, {x + dx, y + 2.6f}, 0.9f, 0.9f}, ink::kWhite);
}

void Football(Canvas& c, float x, float y, float r) {
  c.FillSolid(Ellipse{x, y, r, r}, FromSrgb8(255, 255, 255));
  c.FillSolid(Ring{Ellipse{x, y, r, r}, 0.5f}, FromSrgb8(28, 28, 28));
  c.FillSolid(Ellipse{x, y, r * 0.38f, r * 0.38f}, FromSrgb8(28, 28, 28));
  for (int k = 0; k < 5; ++k) {
    // Five spots 72 degrees apart; the quarter turn taken off puts the first one at the top, since
    // y grows downwards. Their far edge lies at 0.85 + 0.22 = 1.07 times r, a little over the
    // ball's rim.
    const float a = k * 1.2566f - 1.5708f;
    c.FillSolid(Ellipse{x + std::cos(a) * r * 0.85f, y + std::sin(a) * r * 0.85f, r * 0.22f, r * 0.22f},
                FromSrgb8(28, 28, 28));
  }
}

// Fills the whole shape with colour and then a smaller yellow one on top, which leaves colour as
// the border. The half sizes must be above 1.6 and 1.2, or the inner corners cross the centre: 7
// by 3.5 leaves 5.4 by 2.3.
void Hexagon(Canvas& c, float x, float y, float rx, float ry, Rgb colour) {
  Polygon outer, inner;
  for (int k = 0; k < 6; ++k) {
    const float a = k * 1.0472f;
    outer.points.push_back({x + std::cos(a) * rx, y + std::sin(a) * ry});
    inner.points.push_back({x + std::cos(a) * (rx - 1.6f), y + std::sin(a) * (ry - 1.2f)});
  }
  c.FillSolid(outer, colour);
  c.FillSolid(inner, FromSrgb8(252, 232, 140));
}

// Two lobes and a triangle overlap into one outline, in one colour so that the joins do not show.
// The tip lies 1.05 s below y: with s 11 at y 19 it ends near 30.6, just above the 31 PaintIcon
// gives the caption.
void Heart(Canvas& c, float x, float y, float s, Rgb colour) {
  c.FillSolid(Ellipse{x - s * 0.5f, y - s * 0.25f, s * 0.58f, s * 0.55f}, colour);
  c.FillSolid(Ellipse{x + s * 0.5f, y - s * 0.25f, s * 0.58f, s * 0.55f}, colour);
  c.FillSolid(Polygon{{{x - s * 1.05f, y - s * 0.1f}, {x + s * 1.05f, y - s * 0.1f}, {x, y + s * 1.05f}}}, colour);
  c.FillSolid(Ellipse{x - s * 0.55f, y - s * 0.45f, s * 0.2f, s * 0.14f, -0.6f}, FromSrgb8(248, 160, 150), 0.9f);
}

void Camera(Canvas& c, float x, float y) {
  const Rgb body = FromSrgb8(56, 56, 56), dark = FromSrgb8(28, 28, 28);
  c.FillSolid(RoundRect{x - 15, y - 8, x + 15, y + 12, 3.5f}, body);
  c.FillSolid(RoundRect{x - 6, y - 12, x + 6, y - 6, 2}, body);
  c.FillSolid(RoundRect{x + 8, y - 6, x + 12, y - 3, 1}, FromSrgb8(248, 200, 64));
  // The lens is built from the outside in, with radii 8, 6 and 4 and then the glint. A later disc
  // covers the middle of an earlier one, so the order of these fills matters.
  c.FillSolid(Ellipse{x, y + 2, 8, 8}, FromSrgb8(192, 192, 192));
  c.FillSolid(Ellipse{x, y + 2, 6, 6}, dark);
  c.FillSolid(Ellipse{x, y + 2, 4, 4}, FromSrgb8(32, 64, 140));
  c.FillSolid(Ellipse{x - 1.5f, y + 0.5f, 1.4f, 1.4f}, FromSrgb8(255, 255, 255));
}

void HelpMark(Canvas& c, float x, float y) {
  c.FillSolid(Ellipse{x, y, 15, 15}, FromSrgb8(56, 108, 196));
  c.FillSolid(Ring{Ellipse{x, y, 15, 15}, 1.0f}, FromSrgb8(16, 32, 84));
  TextStyle style;
  style.size = 20;
  style.weight = 0.13f;
  // Half the measured width is taken off to centre the mark, so TextWidth must get the same style
  // as DrawText.
  DrawText(c, "?", x - TextWidth("?", style) / 2, y + 10, style, FromSrgb8(255, 255, 255));
}

// Chooses by button number, which must not be negative: 0 to 8 index kTrickShots, 9 is the heart
// with its caption, 10 the question mark, and anything above the camera. A trick's shot is loaded
// again on every call, so the shot folder must be set beforehand.
void PaintIcon(Canvas& c, int number, float ox, float oy) {
  if (number < 9) {
    const Cutout shot = LoadShot(kTrickShots[number], true);
    // The barking dog turns to the right and leaves room in front of it for its barks.
    const Box box{ox + 6, oy + 6, ox + (number == 2 ? 35.0f : 42.0f), oy + 42};
    // The dog goes first, so that the signs and props below are painted over it. The usual box is
    // 36 by 36; the barking dog's is 29 wide and ends at ox + 35, with the arcs centred on ox +
    // 37.
    DrawShotFitted(c, shot, box, 0.3f, number == 2);
    if (number == 2) SoundArcs(c, ox + 37, oy + 21);
    if (number == 3) PauseSign(c, ox + 37, oy + 36);
    if (number == 6) Notes(c, ox + 30, oy + 7, FromSrgb8(92, 48, 132));
    if (number == 7) Football(c, ox + 37, oy + 37, 5);
    if (number == 8) Hexagon(c, ox + 35, oy + 38, 7, 3.5f, ink::kRed);
    return;
  }
  if (number == 9) {
    Heart(c, ox + 24, oy + 19, 11, ink::kRed);
    FontStyle style{11, true};
    DrawFontText(c, Texts().goodBoy, ox + 24, oy + 31, style, ink::kNavy, Align::kCentre);
  } else if (number == 10) {
    HelpMark(c, ox + 24, oy + 24);
  } else {
    Camera(c, ox + 24, oy + 24);
  }
}

}  // namespace

// Row 0 is the strip's top edge, and everything from row 4 down is navy. The tile and the
// backgrounds of both kinds of button take their colours from here, so a change reaches them
// together.
Rgb ToolBarRow(int y) {
  if (y == 0) return ink::kGold;
  if (y == 1) return ink::kDeepGold;
  if (y < 4) return ink::kBlue;
  return ink::kNavy;
}

void PaintToolButton(Canvas& canvas, int number, Look look, float x, float y) {
  const Box box{x + 1, y + 1, x + 47, y + 47};
  const bool finished = look == Look::kFinished, pressed = look == Look::kPressed;
  // Cream at rest, gold when learned, blue while held down.
  const Rgb face = finished ? ink::kPaleGold : pressed ? ink::kPaleBlue : ink::kCream;
  const Rgb rim = finished ? ink::kGold : ink::kSky;
  const float shift = DrawButtonFace(canvas, box, 9, face, rim, pressed);
  PaintIcon(canvas, number, x + shift, y + shift);
  if (finished && number < 9) {
    // A learned trick gets a green tick in the corner.
    canvas.FillSolid(Ellipse{x + 40, y + 8, 5.5f, 5.5f}, ink::kGreen);
    canvas.FillSolid(Capsule{{x + 37.5f, y + 8}, {x + 39.5f, y + 10.2f}, 0.9f, 0.9f}, ink::kWhite);
    canvas.FillSolid(Capsule{{x + 39.5f, y + 10.2f}, {x + 43, y + 5.8f}, 0.9f, 0.9f}, ink::kWhite);
  }
  // Greying comes last because it works on the pixels already painted, face and icon alike. The
  // shape repeats the face's corner radius of 9, which leaves the strip's colour outside the
  // corners alone.
  if (look == Look::kDisabled) Grey(canvas.Target(), RoundRect{box.x0, box.y0, box.x1, box.y1, 9});
}

IndexedImage MakeToolButton(int number, Look look) {
  Image picture(kToolButtonSize, kToolButtonSize);
  Canvas canvas(picture, false, false);
  // The strip's colour behind the corners: the buttons stand 8 rows below its top.
  canvas.PaintAll([](int, int y) { return ToolBarRow(y + 8); });
  PaintToolButton(canvas, number, look, 0, 0);
  return FinishInterfacePicture(picture, 0);
}

IndexedImage MakeAgeButton(int age, bool in) {
  Image picture(kAgeButtonWidth, kAgeButtonHeight);
  Canvas canvas(picture, false, false);
  // The age buttons stand one under another, 16 rows apart from row 8 of the strip: age 1 covers
  // rows 24 to 39. The age also indexes the captions below, so it must be 0 to 2.
  canvas.PaintAll([age](int, int y) { return ToolBarRow(y + 8 + 16 * age); });
  const Box box{1, 1, 47, 15};
  const float shift = DrawButtonFace(canvas, box, 6, in ? ink::kGold : ink::kCream, in ? ink::kDeepGold : ink::kSky, in);
  FontStyle style{10.5f, true};
  DrawFontText(canvas, Texts().ages[size_t(age)], 24 + shift, 1.5f + shift, style, in ? ink::kDarkBrown : ink::kNavy,
               Align::kCentre);
  return FinishInterfacePicture(picture, 0);
}

IndexedImage MakeButtonTile() {
  Image picture(64, 64);
  Canvas canvas(picture, false, false);
  // The colour depends on the row alone, so copies side by side meet without a seam.
  canvas.PaintAll([](int, int y) { return ToolBarRow(y); });
  return FinishInterfacePicture(picture, 0);
}

}  // namespace picgen
