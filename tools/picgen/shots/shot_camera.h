// Aiming the engine's camera for the shots: round a point at a heading and elevation.
#pragma once

#include "body/limb.h"
#include "graphics/camera.h"

namespace picshot {

// The heading of a part's forward axis (+x), degrees from the world's +x towards -z.
float ChestHeading(const tovik::Limb& chest);

// Sizes the camera to w x h and puts it distance units from target, at heading degrees
// (measured as ChestHeading) and elevation degrees above it, looking at it.
void AimAt(tovik::Camera& camera, int w, int h, const tovik::Vec3& target, float heading,
           float elevation, float distance, float focal);

}  // namespace picshot
