// The cursor pictures (32 x 32, entry 0 transparent) and the icon: white cartoon gloves, a
// bone, a flashlight and an hourglass, each with a dark outline so it shows on any floor.
#include <cmath>
#include <functional>
#include <vector>

#include "tools/picgen/paint/picture_layouts.h"
#include "tools/picgen/recipes/cartoon_dog.h"
#include "tools/picgen/recipes/recipe_book.h"
#include "tools/picgen/recipes/recipe_kit.h"

namespace picgen {

namespace {

constexpr int kSize = 32;
const Rgb kOutline = FromSrgb8(28, 28, 28);
const Rgb kGlove = FromSrgb8(255, 255, 255);
const Rgb kGloveShade = FromSrgb8(192, 192, 192);

using Sdf = std::function<float(float, float)>;

// A cursor being drawn: the picture and its mask (white where the cursor is opaque).
class CursorArt {
 public:
  CursorArt() : picture_(kSize, kSize), mask_(kSize, kSize) {}

  // Draws the union of parts: an outline ring of width outline, then the fill, shaded
  // darker towards the lower right so the form reads as rounded.
  void Solid(const std::vector<Sdf>& parts, Rgb fill, Rgb shade, float outline = 1.3f) {
    auto d = [&](float x, float y) {
      float m = 1e9f;
      for (const Sdf& p : parts) m = std::min(m, p(x, y));
      return m;
    };
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const float sx = x + 0.5f, sy = y + 0.5f, dist = d(sx, sy);
        const float outer = std::clamp(0.5f - (dist - outline), 0.0f, 1.0f);
        if (outer <= 0) continue;
        mask_.Blend(x, y, {1, 1, 1}, outer);
        picture_.Blend(x, y, kOutline, outer);
        const float inner = std::clamp(0.5f - dist, 0.0f, 1.0f);
        const float s = Smoothstep(-1.5f, -0.2f, d(sx - 1.2f, sy - 1.2f));
        picture_.Blend(x, y, Mix(fill, shade, s), inner);
      }
    }
  }

  // A detail line inside a shape (finger creases, the bone's knuckles).
  void Line(Point a, Point b, float r, Rgb colour) {
    Canvas c(picture_, false, false);
    c.FillSolid(Capsule{a, b, r, r}, colour);
  }

  Canvas Paint() { return Canvas(picture_, false, false); }

  IndexedImage Finish() { return MakeInterfacePicture(picture_, 0.0f, &mask_); }

 private:
  Image picture_, mask_;
};

Sdf Cap(float ax, float ay, float bx, float by, float r) {
  return [=](float x, float y) { return Capsule{{ax, ay}, {bx, by}, r, r}(x, y); };
}

Sdf Round(float x0, float y0, float x1, float y1, float r) {
  return [=](float x, float y) { return RoundRect{x0, y0, x1, y1, r}(x, y); };
}

Sdf Oval(float cx, float cy, float rx, float ry, float a = 0) {
  return [=](float x, float y) { return Ellipse{cx, cy, rx, ry, a}(x, y); };
}

Sdf Poly(std::vector<Point> points) {
  return [p = Polygon{std::move(points)}](float x, float y) { return p(x, y); };
}

}  // namespace

IndexedImage MakeArrowCursor() {
  CursorArt art;
  art.Solid({Poly({{2.2f, 2.2f}, {2.2f, 22.5f}, {7.2f, 17.8f}, {10.8f, 26.2f}, {14.4f, 24.6f},
                   {10.9f, 16.4f}, {17.6f, 16.0f}})},
            kGlove, kGloveShade, 1.4f);
  return art.Finish();
}

IndexedImage MakeFlashlightCursor() {
  CursorArt art;
  // The torch points up: its lens is the hot spot.
  art.Solid({Round(11, 4, 21, 11, 2.5f), Round(13, 10, 19, 29, 2.5f)}, FromSrgb8(200, 48, 44),
            FromSrgb8(148, 28, 32));
  art.Solid({Round(11, 3.5f, 21, 8.5f, 2)}, FromSrgb8(192, 192, 192), FromSrgb8(120, 120, 120), 0.8f);
  Canvas c = art.Paint();
  c.FillSolid(Ellipse{16, 5.2f, 4.2f, 1.5f}, FromSrgb8(252, 232, 140));
  c.FillSolid(RoundRect{14.5f, 15, 17.5f, 18.5f, 1}, FromSrgb8(28, 28, 28));  // the switch
  return art.Finish();
}

IndexedImage MakePointingCursor() {
  CursorArt art;
  art.Solid({Cap(9.5f, 3.5f, 9.5f, 16, 2.6f), Round(7, 13, 23, 27, 4.5f), Cap(14, 15, 14, 17, 2.5f),
             Cap(18, 15.5f, 18, 17.5f, 2.5f), Cap(21.5f, 16.5f, 21.5f, 18.5f, 2.2f),
             Cap(8.5f, 21, 4.5f, 16.5f, 2.4f)},
            kGlove, kGloveShade);
  art.Line({12, 19}, {12, 21}, 0.45f, kGloveShade);
  art.Line({16, 19.5f}, {16, 21.5f}, 0.45f, kGloveShade);
  art.Line({20, 20}, {20, 22}, 0.45f, kGloveShade);
  return art.Finish();
}

IndexedImage MakeBoneCursor() {
  CursorArt art;
  art.Solid({Cap(9, 23, 23, 9, 3.2f), Oval(6.5f, 22.5f, 3.6f, 3.6f), Oval(9.5f, 25.5f, 3.6f, 3.6f),
             Oval(22.5f, 6.5f, 3.6f, 3.6f), Oval(25.5f, 9.5f, 3.6f, 3.6f)},
            FromSrgb8(255, 250, 238), FromSrgb8(206, 196, 160));
  return art.Finish();
}

IndexedImage MakeOpenHandCursor() {
  CursorArt art;
  art.Solid({Round(9, 13, 23, 27, 5), Cap(11, 15, 10, 6.5f, 2.2f), Cap(14.5f, 14, 14.5f, 4.5f, 2.3f),
             Cap(18, 14, 18.5f, 5, 2.3f), Cap(21.5f, 15.5f, 22.5f, 8, 2.1f),
             Cap(10, 21, 4.5f, 15.5f, 2.4f)},
            kGlove, kGloveShade);
  return art.Finish();
}

IndexedImage MakeGrabCursor() {
  CursorArt art;
  // A closed glove: knuckles on top, the thumb folded across.
  art.Solid({Round(8, 11, 24, 26, 5), Oval(10.5f, 11.5f, 2.6f, 2.8f), Oval(14.5f, 10.5f, 2.6f, 2.8f),
             Oval(18.5f, 10.5f, 2.6f, 2.8f), Oval(22, 12, 2.4f, 2.6f)},
            kGlove, kGloveShade);
  art.Line({12.5f, 12.5f}, {12.5f, 15}, 0.45f, kGloveShade);
  art.Line({16.5f, 12}, {16.5f, 14.5f}, 0.45f, kGloveShade);
  art.Line({20.3f, 12.5f}, {20.3f, 15}, 0.45f, kGloveShade);
  art.Line({9.5f, 19}, {16, 17.5f}, 0.5f, kGloveShade);
  return art.Finish();
}

IndexedImage MakeBusyCursor() {
  CursorArt art;
  art.Solid({Round(7, 3, 25, 7, 1.5f), Round(7, 25, 25, 29, 1.5f)}, FromSrgb8(184, 108, 16),
            FromSrgb8(120, 64, 8));
  art.Solid({Poly({{9, 7}, {23, 7}, {17.2f, 16}, {23, 25}, {9, 25}, {14.8f, 16}})},
            FromSrgb8(176, 208, 244), FromSrgb8(110, 160, 228), 1.0f);
  Canvas c = art.Paint();
  c.FillSolid(Polygon{{{11.5f, 9}, {20.5f, 9}, {16, 14.5f}}}, FromSrgb8(228, 156, 32));
  c.FillSolid(Polygon{{{16, 21}, {21.5f, 24.2f}, {10.5f, 24.2f}}}, FromSrgb8(228, 156, 32));
  return art.Finish();
}

// The head on a round blue badge, drawn for a picture `size` pixels square: every length is
// that of the 32-pixel icon times size / 32, while edges stay one pixel soft, so each size is
// sharp. Everything outside the badge is transparent (zero in the mask).
void PaintIcon(int size, Image* picture, Image* mask) {
  *picture = Image(size, size);
  *mask = Image(size, size);
  Canvas canvas(*picture, false, false), mc(*mask, false, false);
  const float k = size / float(kSize);
  const Ellipse badge{16 * k, 16 * k, 15.5f * k, 15.5f * k};
  canvas.Fill(badge, [&](float x, float y) {
    return Mix(FromSrgb8(110, 160, 228), FromSrgb8(32, 64, 140),
               Smoothstep(2, 30, (x * 0.3f + y * 0.7f) / k));
  });
  mc.FillSolid(badge, {1, 1, 1});
  canvas.FillSolid(Ring{Ellipse{16 * k, 16 * k, 15 * k, 15 * k}, 0.8f * k}, FromSrgb8(16, 32, 84));
  DrawDogHead(canvas, {14.3f * k, 15 * k, 0.85f * k, true});
}

IndexedImage MakeIconPicture() {
  Image picture, mask;
  PaintIcon(kSize, &picture, &mask);
  return MakeInterfacePicture(picture, 0.0f, &mask);
}

}  // namespace picgen
