// Aiming the shots' camera.
#include "tools/picgen/shots/shot_camera.h"

#include <cmath>

namespace picshot {

namespace {
constexpr float kDegrees = 57.2957795f;
}

float ChestHeading(const tovik::Limb& chest) {
  const tovik::Vec3 forward = chest.Pose().LocalDirToWorld(tovik::Vec3(1, 0, 0));
  return std::atan2(-forward.z, forward.x) * kDegrees;
}

void AimAt(tovik::Camera& camera, int w, int h, const tovik::Vec3& target, float heading,
           float elevation, float distance, float focal) {
  camera.SetViewportSize(w, h);
  camera.SetFocal(focal);
  const float phi = heading / kDegrees;
  // The camera's own +z points back at the eye: yaw it so that +z leans towards the heading.
  const float yaw = std::atan2(std::cos(phi), -std::sin(phi)) * kDegrees;
  camera.Pose().Reset();
  camera.Pose().MoveWorld(target);
  camera.Pose().TurnLocal(tovik::Quat::FromAxisLetter('y', yaw));
  camera.Pose().TurnLocal(tovik::Quat::FromAxisLetter('x', -elevation));
  camera.Pose().MoveLocal({0, 0, distance});
}

}  // namespace picshot
