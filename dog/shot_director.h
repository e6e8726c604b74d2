// ShotDirector: decides where the scene camera looks, from how far, high and wide, and cuts
// or glides there; holds what it knows of the dog and its toy.
#pragma once

#include <cstdint>

#include "math/quat.h"
#include "math/vec3.h"
#include "dog/smooth_value.h"
#include "graphics/camera.h"
#include "graphics/rect.h"

namespace tovik {

class Limb;

struct ShotDirector {
  ShotDirector();

  // A cut to the shot: look at (x, y, z) from distance d (units), elevation e (degrees, kept
  // in 2..80), heading h (degrees), focal f (mm).
  void JumpTo(float x, float y, float z, float d, float e, float h, float f);
  // A glide to the same.
  void MoveTo(float x, float y, float z, float d, float e, float h, float f);
  void JumpTo(const Vec3& p, float d, float e, float h, float f) { JumpTo(p.x, p.y, p.z, d, e, h, f); }
  void MoveTo(const Vec3& p, float d, float e, float h, float f) { MoveTo(p.x, p.y, p.z, d, e, h, f); }
  // Arrow keys: turn by the deltas (degrees) and drift a third toward framing dog and toy.
  void Nudge(float d_elevation, float d_heading);
  void Update(float seconds);
  // Rebuilds the camera's pose and focal length when changed.
  void Apply(Camera& camera) const;
  // A shot of random variety for a user who has left the program alone.
  void RandomShot();
  // The dog's heading about the vertical, degrees, from its chest's orientation.
  float DogHeading() const { return body_orientation.HeadingDegrees(); }
  Vec3 Look() const { return {look_x.GetValue(), look_y.GetValue(), look_z.GetValue()}; }

  int32_t changed = 1;
  SmoothValue look_x, look_y, look_z, distance;
  SmoothValue focal{SmoothValue::Kind::kLog};
  SmoothValue heading{SmoothValue::Kind::kAngle};
  SmoothValue elevation{SmoothValue::Kind::kAngle};
  int32_t auto_mode = 0;
  Vec3 head{};
  Quat body_orientation{};
  Vec3 body_velocity{};
  Rect dog_bounds{};
  Vec3 toy_position{};
  Vec3 toy_velocity{};
  Rect toy_bounds{};
  float idle = 0.0f;        // seconds since the user was last active
  float since_shot = 0.0f;  // seconds since the current shot began
  float min_shot = 0.0f;    // earliest end of the current random shot, seconds
  Limb* toy_part = nullptr;  // the first part of the first toy, moved by the toy shot

 private:
  // Sets every value of the shot with set (a cut or a glide).
  void Place(void (SmoothValue::*set)(float), float x, float y, float z, float d, float e, float h,
             float f);
};

}  // namespace tovik
