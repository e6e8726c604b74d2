// SmoothValue: the three kinds share one damped update on their stored numbers.
#include "dog/smooth_value.h"

#include <cmath>

namespace tovik {
namespace {

// Keeps x finite: a value that lost its way (a non-finite target) settles at 0.
float Finite(float x) { return std::isfinite(x) ? x : 0.0f; }

}  // namespace

float SmoothValue::Stored(float v) const {
  if (kind_ != Kind::kLog) return Finite(v);
  // Focal lengths are positive; a non-positive one would have no logarithm.
  return Finite(100.0f * std::log(v > 1e-6f ? v : 1e-6f));
}

void SmoothValue::Reset(float v) {
  value_ = target_ = Stored(v);
  velocity_ = 0.0f;
  moved_ = 1;
}

void SmoothValue::SetTarget(float v) {
  target_ = Stored(v);
  if (kind_ == Kind::kAngle) {
    float m = std::fmod(value_ - target_ + 900.0f, 360.0f);
    if (m < 0.0f) m += 360.0f;
    value_ = target_ + m - 180.0f;
  }
}

void SmoothValue::Update(float seconds) {
  float d = target_ - value_;
  float old = value_;
  if (d >= -0.05f && d <= 0.05f) {
    velocity_ = 0.0f;
    value_ = target_;
  } else {
    float k = 1.0f - std::exp(-seconds / 0.09f);
    velocity_ = Finite(velocity_ + k * (d / 0.24f - velocity_));
    value_ = Finite(value_ + velocity_ * seconds);
  }
  moved_ = value_ != old ? 1 : 0;
}

float SmoothValue::GetValue() const { return kind_ == Kind::kLog ? std::exp(value_ / 100.0f) : value_; }

float SmoothValue::GetTarget() const {
  return kind_ == Kind::kLog ? std::exp(target_ / 100.0f) : target_;
}

}  // namespace tovik
