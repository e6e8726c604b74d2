// FloorPointUnder: rays through the bottom row of the view meet the floor plane.
#include "dog/floor_point.h"

#include <cmath>

#include "graphics/camera.h"

namespace tovik {
namespace {

// Where the ray through (u, v) meets y = 0; a ray that does not point down reaches no floor:
// the point below the camera stands in, so nothing becomes infinite.
Vec3 FloorHit(const Camera& camera, float u, float v) {
  Vec3 c = camera.Position();
  Vec3 d = camera.PixelRay(u, v);
  if (!(d.y < -1e-4f)) return {c.x, 0.0f, c.z};
  return c - d * (c.y / d.y);
}

}  // namespace

Vec3 FloorPointUnder(const Camera& camera, float x, float y) {
  const float W = static_cast<float>(camera.Width()), H = static_cast<float>(camera.Height());
  Vec3 a = FloorHit(camera, 0.0f, H), b = FloorHit(camera, W, H);
  Vec3 span = b - a;
  float L = std::sqrt(Dot(span, span));
  Vec3 F = FloorHit(camera, x, H);
  Vec3 d = camera.PixelRay(x, H);
  Vec3 h{d.x, 0.0f, d.z};
  float len = std::sqrt(Dot(h, h));
  h = len > 0.0f ? h * (1.0f / len) : Vec3{0.0f, 0.0f, -1.0f};
  return F + h * ((H - y) / (H + 1.0f) * L * 2.0f);
}

}  // namespace tovik
