// Massy: a body part with mass, gravity and critically damped joint springs.
#pragma once

#include "body/dynamic.h"

namespace tovik {

// The exact one-step transition of a critically damped oscillator of natural frequency
// 2 * rate over the fixed step, less the identity and less the free motion the integrator
// adds: an error e with relative velocity u changes by (c1 e + c2 u, c3 e + c4 u).
struct SpringCoefficients {
  float c1 = 0.0f;
  float c2 = 0.0f;
  float c3 = 0.0f;
  float c4 = 0.0f;

  static SpringCoefficients ForRate(float rate);  // rate per second
};

// A rigid body of its own: springs pull it toward its joint target and share the reaction
// with the parent by mass; it falls, rights itself when free, and is the root of the rigid
// group of the parts that hang from it without mass of their own.
class Massy : public Dynamic {
 public:
  Massy();

  void SetRadii(float x, float y, float z) override;
  void ApplyGravity(float g, float step) override;
  void PhysicsStep(float step) override;
  void Update(float step) override;
  void ApplyDisplacement(const Displacement& d) override;
  void SetLinearRate(float rate) override;
  void SetAngularRate(float rate) override;
  float Mass() const override;
  float Weight() const override;
  // Seconds; 0 disables righting (as do negative and non-finite values).
  void SetRightingTime(float seconds) override;
  void SetDensity(float density) override;
  void SetGravityFactor(float factor) override;
  Limb* Root() override;
  Vec3 Pivot() const override;
  const char* ClassName() const override;
  float Density() const override;
  float GravityFactor() const override;
  float RightingTime() const override;
  void ComputeAttachment() override;
  void ComputeError() override;

  // mass = radii x * y * z * density; weight = mass * gravity factor.
  virtual void RecomputeMass();
  // The spring's pull for this step, acting at the world pivot.
  virtual Displacement SpringDisplacement() const;

  float MassRatio() const { return mass_ratio_; }
  const SpringCoefficients& LinearSpring() const { return linear_spring_; }
  const SpringCoefficients& AngularSpring() const { return angular_spring_; }
  const Vec3& RelativeVelocity() const { return relative_velocity_; }
  const Vec3& RelativeAngularVelocity() const { return relative_angular_velocity_; }

 private:
  static float ParentShareDivisor(const Limb& parent);
  void ComputeFreeError();
  void Right(float step);

  Vec3 relative_velocity_;
  Vec3 relative_angular_velocity_;
  Vec3 pivot_world_;
  float mass_ = 1.0f;
  float mass_ratio_ = 1.0f;
  float weight_ = 1.0f;
  float density_ = 1.0f;
  float gravity_factor_ = 1.0f;
  float righting_time_ = 0.0f;
  SpringCoefficients linear_spring_;
  SpringCoefficients angular_spring_;
};

}  // namespace tovik
