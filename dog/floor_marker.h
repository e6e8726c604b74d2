// FloorMarker: the hexagon the user places on the floor as the target of the heel command.
#pragma once

#include <array>
#include <cstdint>

#include "math/vec3.h"
#include "graphics/rect.h"

namespace tovik {

class Camera;
class Surface;

class FloorMarker {
 public:
  // Heel mode on or off; switching it on shows nothing until a place is chosen.
  void SetActive(int32_t flag);
  int32_t IsActive() const { return active_; }
  int32_t IsPlaced() const { return placed_; }
  // The floor point for pointer (x, y).
  void PlaceAt(float x, float y, const Camera& camera);
  void Project(const Camera& camera);
  // Lights the floor under the hexagon (sets bit 5 of the covered pixels).
  void Draw(Surface& surface) const;
  const Vec3& Position() const { return position_; }
  const Vec3* PositionPointer() const { return &position_; }
  Rect Bounds() const { return bounds_; }

 private:
  int32_t active_ = 0;
  int32_t placed_ = 0;
  int32_t visible_ = 0;
  std::array<ScreenPoint, 7> points_{};
  Vec3 position_{};
  Rect bounds_{};
};

// The one marker.
FloorMarker& GetFloorMarker();

}  // namespace tovik
