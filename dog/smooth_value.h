// SmoothValue: one animated number that glides toward its target with damped speed; the
// angle kind takes the short way round, the logarithmic kind moves evenly through ratios.
#pragma once

#include <cstdint>

namespace tovik {

class SmoothValue {
 public:
  enum class Kind { kLinear, kAngle, kLog };

  explicit SmoothValue(Kind kind = Kind::kLinear) : kind_(kind) {}

  // Value and target become v (a cut); speed 0.
  void Reset(float v);
  // A glide toward v. Angles (degrees) are first brought within half a turn of v.
  void SetTarget(float v);
  // One damped step of seconds: the speed relaxes (0.09 s) toward the speed that closes the
  // gap in 0.24 s; a gap of 0.05 or less snaps.
  void Update(float seconds);
  // The current value (for the logarithmic kind, back in its own units).
  float GetValue() const;
  float GetTarget() const;
  int32_t Moved() const { return moved_; }

 private:
  float Stored(float v) const;

  Kind kind_;
  float value_ = 0.0f;
  float target_ = 0.0f;
  float velocity_ = 0.0f;
  int32_t moved_ = 0;
};

}  // namespace tovik
