// Card backgrounds, the title lettering and paw prints.
#include "tools/picgen/recipes/interface_art.h"

#include <cmath>

#include "tools/picgen/paint/picture_layouts.h"
#include "tools/picgen/paint/stroke_font.h"
#include "tools/picgen/recipes/recipe_kit.h"

namespace picgen {

// Provides the decorations shared by the interface pictures and assembles the title card from
// them. PaintCard fills the whole canvas, so it has to run before anything else is drawn; the
// title card then adds the paw trail, the dog and the lettering, each over the last. Lettering and
// paws scale with a size argument, so their proportions hold at any size.
void PaintCard(Canvas& canvas) {
  const float w = float(canvas.Width()), h = float(canvas.Height());
  canvas.PaintAll([&](int x, int y) {
    const float dx = (x + 0.5f) / w - 0.45f, dy = (y + 0.5f) / h - 0.45f;
    // The glow is 1 slightly up and left of the centre and falls off faster vertically. In the
    // bottom right corner it is about 0.005, which leaves nearly pure dark blue.
    const float glow = std::exp(-(dx * dx * 3 + dy * dy * 4) * 2.5f);
    return Mix(FromSrgb8(16, 32, 84), FromSrgb8(56, 108, 196), glow);
  });
  // The program copies the card opaquely, so it stays a full rectangle: a gold line with
  // rounded corners inset from a dark edge.
  const RoundRect frame{4.5f, 4.5f, w - 4.5f, h - 4.5f, 9};
  canvas.ForEachCopy(RoundRect{0, 0, w, h, 0}.Bounds(), 0, [&](int x, int y, float sx, float sy) {
    const float d = frame(sx, sy);
    if (d > 0) canvas.Target().Blend(x, y, FromSrgb8(16, 32, 84), 1);
    // Full gold within 0.3 pixels of the frame's outline, fading to nothing at 1.3. It follows the
    // dark fill, which would otherwise wipe out the outer half of the line.
    canvas.Target().Blend(x, y, FromSrgb8(248, 200, 64), std::clamp(1.3f - std::fabs(d), 0.0f, 1.0f));
    if (sx < 1 || sy < 1 || sx > w - 1 || sy > h - 1) canvas.Target().Blend(x, y, FromSrgb8(0, 0, 0), 1);
  });
}

void DrawTitleLettering(Canvas& canvas, std::string_view text, float x, float y, float size) {
  TextStyle style;
  style.size = size;
  style.weight = 0.11f;
  style.spacing = -0.12f;  // round letters that touch, like a sign painter's
  style.slant = 0.12f;
  DrawText(canvas, text, x + size * 0.05f, y + size * 0.06f, style, FromSrgb8(16, 32, 84),
           size * 0.09f);  // shadow
  DrawText(canvas, text, x, y, style, FromSrgb8(96, 58, 32), size * 0.06f);  // outline
  DrawText(canvas, text, x, y, style, FromSrgb8(248, 200, 64));
  // A highlight along the top of the strokes.
  // Thinner strokes on the same centre lines: keep the advance, start the ink further in.
  TextStyle thin = style;
  thin.weight = 0.04f;
  // Thinning from 0.11 to 0.04 takes 0.07 off each side of a stroke, so the spacing grows by 0.14,
  // from -0.12 to 0.02. Without this the highlight would drift away from the letters along the
  // word.
  thin.spacing = style.spacing + 2 * (style.weight - thin.weight);
  // Moves the start by the same 0.07 of the size, then nudges left and up. At size 100 that is 5.5
  // right and 3 up.
  DrawText(canvas, text, x + (style.weight - thin.weight) * size - size * 0.015f, y - size * 0.03f,
           thin, FromSrgb8(252, 232, 140));
}

void DrawPaw(Canvas& canvas, float x, float y, float size, float angle, Rgb colour, float opacity) {
  // The pads are laid out in a space 12 units wide with the toes at negative y, so angle 0 points
  // up and a positive angle turns clockwise on the picture.
  const float c = std::cos(angle), s = std::sin(angle), k = size / 12.0f;
  auto at = [&](float fx, float fy) { return Point{x + (fx * c - fy * s) * k, y + (fx * s + fy * c) * k}; };
  const Point heel = at(0, 2);
  canvas.FillSolid(Ellipse{heel.x, heel.y, 3.6f * k, 3.0f * k, angle}, colour, opacity);
  const float toes[4][2] = {{-4.2f, -2.6f}, {-1.5f, -5.0f}, {1.5f, -5.0f}, {4.2f, -2.6f}};
  for (const auto& t : toes) {
    const Point p = at(t[0], t[1]);
    canvas.FillSolid(Ellipse{p.x, p.y, 1.5f * k, 1.9f * k, angle}, colour, opacity);
  }
}

void DrawPawTrail(Canvas& canvas, float x0, float y0, float x1, float y1, int count) {
  // A paw at angle 0 points up, so a quarter turn is added to make the toes face along the walk.
  const float angle = std::atan2(y1 - y0, x1 - x0) + kPi / 2;
  for (int i = 0; i < count; ++i) {
    // A single print stays at the start; dividing by count - 1 would be a division by zero.
    const float t = count > 1 ? float(i) / float(count - 1) : 0;
    const float side = i % 2 ? 4.0f : -4.0f;
    // The unit vector across the walk. Prints alternate 4 pixels to either side of the line, like
    // left and right feet.
    const float nx = -std::sin(angle - kPi / 2), ny = std::cos(angle - kPi / 2);
    // The trail fades as it goes, from opacity 0.35 at the first print to 0.14 at the last.
    DrawPaw(canvas, x0 + (x1 - x0) * t + nx * side, y0 + (y1 - y0) * t + ny * side, 9, angle,
            FromSrgb8(110, 160, 228), 0.35f * (1 - 0.6f * t));
  }
}

IndexedImage MakeTitleCard(const TitleCardLayout& layout) {
  Image picture(layout.width, layout.height);
  Canvas canvas(picture, false, false);
  PaintCard(canvas);
  DrawPawTrail(canvas, layout.trail[0], layout.trail[1], layout.trail[2], layout.trail[3],
               layout.trailPrints);
  DrawSittingDog(canvas, layout.dog);
  DrawTitleLettering(canvas, "Tovik", layout.textX, layout.textBaseline, layout.textSize);
  return MakeInterfacePicture(picture, 8.0f);
}

}  // namespace picgen
