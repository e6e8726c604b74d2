// Fuzz harness: an ellipsoid and a camera built from raw input, projected, drawn and hit-tested.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "body/ellipsoid.h"
#include "graphics/camera.h"
#include "graphics/masked_surface.h"

namespace {

// Reads the input as a stream of floats; past the end every value is 0.
struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  // The position moves on by 4 even when fewer bytes are left, so a short tail is dropped: with 10
  // bytes and at = 8 this gives 0 and leaves at = 12, after which Byte gives 0 too. NaN and
  // infinity come through unfiltered.
  float Float() {
    float f = 0.0f;
    if (at + 4 <= size) std::memcpy(&f, data + at, 4);
    at += 4;
    return f;
  }
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  tovik::Vec3 Vec() {
    float x = Float(), y = Float();
    return {x, y, Float()};
  }
};

// A range test: coordinates must lie within 2^29 of zero, so the difference of two is at most 2^30
// and fits a 32-bit int.
bool Finite(const tovik::ScreenPoint* p, int n) {
  for (int i = 0; i < n; ++i)
    if (std::abs(p[i].x) > (1 << 29) || std::abs(p[i].y) > (1 << 29)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tovik;
  Reader in{data, size};
  // The added 1 keeps both sides above zero; a byte of 255 gives a width of 1 + 63 = 64.
  int w = 1 + in.Byte() % 96, h = 1 + in.Byte() % 64;
  Camera cam;
  cam.SetViewportSize(w, h);
  cam.SetFocal(in.Float());
  cam.SetSize(1 + in.Byte() % 128, 1 + in.Byte() % 96);
  Vec3 eye = in.Vec();
  // Read ahead of the call because the evaluation order of call arguments is unspecified; x, y, z
  // and w so keep their input order.
  float qx = in.Float(), qy = in.Float(), qz = in.Float();
  cam.Pose() = Placement(eye, Quat(qx, qy, qz, in.Float()));
  Ellipsoid e;
  Vec3 r = in.Vec();
  e.SetRadii(r.x, r.y, r.z);
  Vec3 at = in.Vec();
  float ex = in.Float(), ey = in.Float(), ez = in.Float();
  e.SetPlacement({at, Quat(ex, ey, ez, in.Float())});
  uint8_t flags = in.Byte();
  e.SetLit(flags & 1);
  e.SetShadow(flags & 2);
  if (flags & 4) e.HideNextFrame();
  e.SetColour(in.Byte());

  MaskedSurface surface;
  surface.Resize(cam.Width(), cam.Height());
  Rect all{0, 0, surface.Width(), surface.Height()};
  for (int frame = 0; frame < 2; ++frame) {
    e.Project(cam);
    e.ComputeDepth(cam);
    if (!Finite(e.Outline(), 25)) std::abort();
    surface.SetDrawMode(16, 0);
    e.DrawShadow(surface, all);
    surface.ResetDrawMode();
    e.Draw(surface, all);
    surface.SetDrawMode(1, 9);
    e.DrawLit(surface, all);
    surface.ResetDrawMode();
    e.DrawOutline(surface, all);
    Rect b = e.GetBounds();
    e.HitOutline(b.left, b.top);
    e.HitOutline(b.right - 1, b.bottom - 1);
    // Halving before adding keeps the sum of two large edges from overflowing; edges 11 and 21
    // give 5 + 10 = 15.
    e.HitOutline((b.left / 2) + (b.right / 2), (b.top / 2) + (b.bottom / 2));
    Vec3 s = e.SupportPoint(in.Vec());
    (void)s;
    Vec3 origin, dir;
    cam.GetPixelRay(in.Float(), in.Float(), &origin, &dir);
    cam.PixelOnPlane(at, in.Float(), in.Float());
    (void)cam.HorizonRow();
  }
  return 0;
}
