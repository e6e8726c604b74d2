// FloorMarker: placing, projecting and drawing the heel hexagon.
#include "dog/floor_marker.h"

#include "dog/floor_point.h"
#include "graphics/camera.h"
#include "graphics/surface.h"

namespace tovik {
namespace {

constexpr Vec3 kHexagon[7] = {{0, 0, 1.6f},        {1.3856f, 0, 0.8f},  {1.3856f, 0, -0.8f},
                              {0, 0, -1.6f},       {-1.3856f, 0, -0.8f}, {-1.3856f, 0, 0.8f},
                              {0, 0, 1.6f}};

}  // namespace

// Either way the old place is forgotten. The bounds stay until the next projection, so the
// frame after the switch still repaints where the hexagon was.
void FloorMarker::SetActive(int32_t flag) {
  active_ = flag ? 1 : 0;
  placed_ = 0;
  visible_ = 0;
}

void FloorMarker::PlaceAt(float x, float y, const Camera& camera) {
  position_ = FloorPointUnder(camera, x, y);
  placed_ = 1;
}

void FloorMarker::Project(const Camera& camera) {
  if (!active_ || !placed_) {
    bounds_ = Rect{};
    return;
  }
  Vec3 world[7];
  for (int i = 0; i < 7; ++i) world[i] = position_ + kHexagon[i];
  visible_ = camera.ToScreen(world, 7, points_.data()) == 0 ? 1 : 0;
  bounds_ = Rect{};
  if (visible_) {
    bounds_ = BoundingBox(points_.data(), 7);
    bounds_.right += 1;
    bounds_.bottom += 1;
  }
}

void FloorMarker::Draw(Surface& surface) const {
  if (!active_ || !placed_ || !visible_) return;
  surface.SetDrawMode(32, 0);
  surface.FillPolygon(points_.data(), 7, 32, 0.0f);
  surface.ResetDrawMode();
}

FloorMarker& GetFloorMarker() {
  static FloorMarker marker;
  return marker;
}

}  // namespace tovik
