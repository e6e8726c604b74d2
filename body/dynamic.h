// Dynamic: a jointed part that eases exponentially toward its joint target.
#pragma once

#include "body/jointed.h"

namespace tovik {

// The part starts from where it is whenever a joint value changes, and the remaining error
// between it and the target shrinks by a fixed factor every step; it has no mass and feels
// no floor.
class Dynamic : public Jointed {
 public:
  static constexpr float kDefaultLinearRate = 12.0f;  // per second
  static constexpr float kDefaultAngularRate = 4.0f;  // per second
  // Error components smaller than this snap to zero, so an eased part comes to rest exactly.
  static constexpr float kTiny = 1e-8f;

  Dynamic();

  void Update(float step) override;
  // Rates are per second; values that are not finite change nothing and negative ones count
  // as 0 (a negative rate would make the error grow without end).
  void SetLinearRate(float rate) override;
  void SetAngularRate(float rate) override;
  const char* ClassName() const override;
  float LinearRate() const override;
  float AngularRate() const override;
  void FollowParentVelocity() override;
  void ComputeJoint() override;

  // Measures the error between the part and its joint target.
  virtual void ComputeError();
  // One step of easing: the errors shrink by the decay factors.
  virtual void DecayError();
  // Components with magnitude below kTiny become exactly 0.
  virtual void ZeroTiny(Vec3& v) const;

  const Vec3& ErrorTranslation() const { return error_translation_; }
  const Vec3& ErrorRotation() const { return error_rotation_; }
  float LinearDecay() const { return linear_decay_; }
  float AngularDecay() const { return angular_decay_; }

 protected:
  // Rates are kept within [0, kMaxRate]: any such rate is a stable exact step.
  static constexpr float kMaxRate = 10000.0f;
  static bool SaneRate(float& rate);

  Vec3 error_translation_;
  Vec3 error_rotation_;
  float linear_decay_;
  float angular_decay_;
  float linear_rate_ = kDefaultLinearRate;
  float angular_rate_ = kDefaultAngularRate;
};

}  // namespace tovik
