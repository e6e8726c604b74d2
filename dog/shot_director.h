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
  // A shot of random variety for a user who has left the program alone: its heights, sides,
  // focal lengths and glides widen with the time alone, and its distance makes the dog a
  // chosen share of the view's height (now and then small, in a wide shot). camera is the
  // view the shot is planned for (its size and scale).
  void RandomShot(const Camera& camera);
  // A shot's distance (units) and focal length (mm).
  struct Framing {
    float distance, focal;
  };
  // The distance at which the dog's box, seen from elevation e and heading h (degrees) at
  // focal f (mm) looking at look, stands want pixels tall in camera's view (and within 85% of
  // its width); where that is nearer than the camera may come, a longer focal length instead.
  Framing Fit(const Camera& camera, const Vec3& look, float e, float h, float f, float want) const;
  // The same for the box lo..hi.
  Framing Fit(const Camera& camera, const Vec3& lo, const Vec3& hi, const Vec3& look, float e,
              float h, float f, float want) const;
  // The dog's box, or a unit box about its head when none is known.
  void DogBox(Vec3* lo, Vec3* hi) const;
  // Where a shot of the dog looks: between its head and the middle of its box.
  Vec3 FramingPoint() const;
  // A share of the view's height for the dog: mostly a fifth to a half, wider as a (0..1)
  // grows; a small share (a wide shot) when wide.
  static float DrawShare(float a, bool wide);
  // Marks the shot just begun: the dog's height it keeps (pixels, 0 for none), whether it is a
  // close shot, and whether it follows the dog.
  void BeginFraming(float want, bool close, bool follow);
  // The dog's heading about the vertical, degrees, from its chest's orientation.
  float DogHeading() const { return body_orientation.HeadingDegrees(); }
  // The dog is busy, or was a moment ago: a trick or a reaction is watched to its end.
  bool Busy() const { return dog_busy != 0 || busy_left > 0.0f; }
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
  Vec3 dog_low{}, dog_high{};  // a world box holding the dog (empty: a unit box at the head)
  int32_t dog_busy = 0;        // 1 while the dog performs a trick or reacts to the user
  float busy_left = 0.0f;      // seconds the shot still holds after the dog was last busy
  float frame_height = 0.0f;   // the dog's height the current shot keeps, pixels (0: none)
  int32_t close_shot = 0;      // 1 for a close shot: it holds while the dog is mostly in view
  int32_t follows = 1;         // 1 when the shot follows the dog (0 once the user turned it)
  float off_size = 0.0f;       // seconds the dog has been far from the shot's size
  float poor = 0.0f;           // seconds the dog has been tiny or mostly out of view, alone
  float last_step = 1.0f / 24.0f;  // the last step's seconds

 private:
  // Sets every value of the shot with set (a cut or a glide).
  void Place(void (SmoothValue::*set)(float), float x, float y, float z, float d, float e, float h,
             float f);
};

}  // namespace tovik
