// Fuzz harness: the math and the camera fed with arbitrary finite floats must answer finite values.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "math/placement.h"
#include "math/quat.h"
#include "math/ray.h"
#include "math/value_noise.h"
#include "graphics/camera.h"

namespace {

using tovik::Quat;
using tovik::Vec3;

// Floats from the input; non-finite ones become 0 and every value is kept within +-limit, so that
// sums and products of a few of them stay in float range (the guards are for degenerate values,
// not for overflow of the arithmetic itself).
struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  float Float(float limit = 1e15f) {
    float f = 0.0f;
    if (at + 4 <= size) std::memcpy(&f, data + at, 4);
    at += 4;
    if (!std::isfinite(f)) return 0.0f;
    return f > limit ? limit : f < -limit ? -limit : f;
  }
  Vec3 V(float limit = 1e15f) {
    float x = Float(limit), y = Float(limit);
    return {x, y, Float(limit)};
  }
  Quat Q() {
    float x = Float(4.0f), y = Float(4.0f), z = Float(4.0f);
    return {x, y, z, Float(4.0f)};
  }
};

void Check(float f) {
  if (!std::isfinite(f)) std::abort();
}
void Check(const Vec3& v) {
  Check(v.x);
  Check(v.y);
  Check(v.z);
}
void Check(const Quat& q) {
  Check(q.x);
  Check(q.y);
  Check(q.z);
  Check(q.w);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tovik;
  Reader in{data, size};
  Vec3 a = in.V(), b = in.V();
  Check(a.Normalized());
  Check(a.Length());
  Quat q = in.Q();
  Check(q.Normalized());
  Check(q.ToRotationVector());
  Check(q.AngleDegrees());
  Check(q.HeadingDegrees());
  Check(Quat::FromAxis(a, in.Float()));
  Check(Quat::FromRotationVector(in.V(1e6f)));
  Quat unit = q.Normalized();
  Check(unit.Rotate(b));
  Check(Placement(a, unit).WorldToLocal(b));
  Plane plane(in.V(1e6f), in.V());
  Ray ray(in.V(1e6f), in.V());
  Check(plane.Intersect(ray));
  Check(ray.ClosestPoint(in.V(1e6f)));
  float cx = in.Float(1e30f), mx = in.Float(1e30f), x = in.Float(3e38f);
  float cy = in.Float(1e30f), my = in.Float(1e30f), y = in.Float(3e38f);
  Check(ValueNoise2D(cx, mx, x, cy, my, y));

  Camera cam;
  cam.SetFocal(in.Float(1e6f));
  cam.Pose() = Placement(in.V(1e6f), in.Q().Normalized());
  Vec3 pts[2] = {in.V(1e6f), in.V(1e6f)};
  Vec3 view[2];
  if (cam.ToView(pts, 2, view) == 0) {
    Check(view[0]);
    Check(view[1]);
  }
  float px = in.Float(1e6f), py = in.Float(1e6f);
  Check(cam.PixelRay(px, py));
  Check(cam.PixelOnPlane(pts[0], px, py));
  Check(cam.Heading());
  (void)cam.HorizonRow();
  return 0;
}
