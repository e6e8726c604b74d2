// CatsHeadSpot: the flashlight's cat-head-shaped spot of light on the floor.
#pragma once

#include <array>
#include <cstdint>

#include "math/vec3.h"
#include "graphics/rect.h"

namespace tovik {

class Camera;
class Surface;

class CatsHeadSpot {
 public:
  // Lays the shape flat around its position, turned with the view, and projects it.
  void Prepare(const Camera& camera);
  // Lights the floor under the shape (sets bit 5); a hidden spot goes out instead.
  int32_t Draw(Surface& surface);
  void SetPosition(const Vec3& p) { position_ = p; }
  // 0 hides it at the next drawing; any other value shows it and makes that its activity.
  void SetVisible(int32_t flag);
  int32_t IsActive() const { return active_; }
  Rect GetBounds() const { return bounds_; }

 private:
  std::array<ScreenPoint, 6> outline_{};
  std::array<ScreenPoint, 3> right_ear_{};
  std::array<ScreenPoint, 3> left_ear_{};
  int32_t hidden_ = 0;
  Vec3 position_{};
  int32_t active_ = 0;
  Rect bounds_{};
};

}  // namespace tovik
