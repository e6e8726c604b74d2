// The cartoon dog: shaded ellipses and strokes, like the program's own ellipsoid dog.
#include "tools/picgen/recipes/cartoon_dog.h"

#include "tools/picgen/recipes/recipe_kit.h"

namespace picgen {

namespace {

// Paints a cartoon dog from overlapping shaded ellipses and thick strokes, later shapes covering
// earlier ones. Positions are written in the dog's own units, and Frame turns them into picture
// pixels, so one set of numbers serves any size and either facing. The sitting dog and the lone
// head share Head, which places every feature relative to the skull's centre.
const Rgb kCoat = FromSrgb8(184, 124, 72);
const Rgb kLight = FromSrgb8(240, 222, 190);
const Rgb kEar = FromSrgb8(96, 58, 32);
const Rgb kInk = FromSrgb8(28, 28, 28);
const Rgb kTongue = FromSrgb8(232, 96, 84);
const Rgb kCollar = FromSrgb8(200, 48, 44);
const Rgb kTag = FromSrgb8(248, 200, 64);

// Maps the dog's own coordinates (head radius 10, facing +x) onto the picture.
struct Frame {
  const DogPose& pose;
  Point At(float dx, float dy) const {
    // Facing left mirrors x only. With pose.x 100 and scale 2, dx 4 lands at 108 facing right and
    // at 92 facing left. Negative dy is up.
    return {pose.x + (pose.facingRight ? dx : -dx) * pose.scale, pose.y + dy * pose.scale};
  }
  float L(float v) const { return v * pose.scale; }
  // Mirroring reverses the sense of rotation, so tilts change sign along with dx.
  float Angle(float a) const { return pose.facingRight ? a : -a; }
  Ellipse E(float dx, float dy, float rx, float ry, float a = 0) const {
    const Point p = At(dx, dy);
    return {p.x, p.y, L(rx), L(ry), Angle(a)};
  }
};

void Blob(Canvas& canvas, const Ellipse& e, Rgb colour, float highlight = 0.1f) {
  canvas.Fill(e, Shaded{e, colour, 0.55f, highlight});
}

void Head(Canvas& canvas, const Frame& f, float hx, float hy) {
  // The two ears bracket the face in paint order: this one goes first so the skull covers it, the
  // near one last so it hangs over the skull.
  Blob(canvas, f.E(hx - 6, hy - 1, 4, 8, 0.35f), Scale(kEar, 0.8f));  // the far ear
  Blob(canvas, f.E(hx, hy, 10, 9), kCoat, 0.15f);
  Blob(canvas, f.E(hx + 8, hy + 3.5f, 7.5f, 5), kLight, 0.15f);
  canvas.FillSolid(f.E(hx + 9.5f, hy + 8.5f, 2.2f, 3.2f), kTongue);
  canvas.FillSolid(Capsule{f.At(hx + 6, hy + 6.8f), f.At(hx + 12, hy + 6.6f), f.L(0.6f), f.L(0.6f)},
                   Scale(kEar, 0.7f));
  Blob(canvas, f.E(hx + 14.5f, hy + 1.2f, 2.8f, 2.2f), kInk, 0.6f);
  canvas.FillSolid(f.E(hx + 3.5f, hy - 2.5f, 1.9f, 2.3f), kInk);
  canvas.FillSolid(f.E(hx + 4.0f, hy - 3.3f, 0.7f, 0.7f), Hex(0xffffff));
  Blob(canvas, f.E(hx - 4, hy + 2, 4, 9, 0.25f), kEar);  // the near ear, floppy
}

}  // namespace

void DrawDogHead(Canvas& canvas, const DogPose& pose) {
  Frame f{pose};
  // The muzzle sticks out in front, so the skull sits 3 units back: the nose then reaches about 14
  // forward and the far ear about 14 behind.
  Head(canvas, f, -3, 0);
}

void DrawSittingDog(Canvas& canvas, const DogPose& pose) {
  Frame f{pose};
  canvas.FillSolid(f.E(-6, 0, 26, 3.5f), kInk, 0.25f, f.L(3));  // shadow on the ground
  canvas.FillSolid(Capsule{f.At(-21, -8), f.At(-31, -24), f.L(2.6f), f.L(1.6f)}, kCoat);  // tail
  Blob(canvas, f.E(-12, -12, 13, 12), Scale(kCoat, 0.9f));  // haunch
  Blob(canvas, f.E(-6, -2.5f, 8, 3), Scale(kCoat, 0.85f));   // hind paw
  Blob(canvas, f.E(-1, -24, 11, 17, -0.3f), kCoat);          // chest
  Blob(canvas, f.E(3, -26, 6, 10, -0.3f), kLight);           // pale bib
  // The far foreleg and its paw are darker and come before the near pair, which may overlap them.
  canvas.FillSolid(Capsule{f.At(1, -20), f.At(2, -3), f.L(3.2f), f.L(3)}, Scale(kCoat, 0.8f));
  Blob(canvas, f.E(4, -2, 5, 2.6f), Scale(kCoat, 0.8f));
  canvas.FillSolid(Capsule{f.At(7, -20), f.At(8, -3), f.L(3.2f), f.L(3)}, kCoat);
  Blob(canvas, f.E(10.5f, -2, 5, 2.6f), kLight);
  canvas.FillSolid(Capsule{f.At(-4, -35), f.At(8, -37), f.L(2.2f), f.L(2.2f)}, kCollar);
  Blob(canvas, f.E(4, -32.5f, 2.4f, 2.4f), kTag, 0.5f);
  Head(canvas, f, 4, -45);
}

}  // namespace picgen
