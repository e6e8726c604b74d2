// Massy: mass, gravity, joint springs with momentum exchange, and righting of free bodies.
#include "body/massy.h"

#include <cmath>

namespace tovik {

SpringCoefficients SpringCoefficients::ForRate(float rate) {
  const float dt = kBodyStep;
  float w0 = 2.0f * rate;
  float c = w0 * dt;
  float e = std::exp(-c);
  return {(1.0f + c) * e - 1.0f, e * dt - dt, -e * w0 * w0 * dt, e * (1.0f - c) - 1.0f};
}

Massy::Massy()
    : linear_spring_(SpringCoefficients::ForRate(kDefaultLinearRate)),
      angular_spring_(SpringCoefficients::ForRate(kDefaultAngularRate)) {
  RecomputeMass();
}

void Massy::SetRadii(float x, float y, float z) {
  Jointed::SetRadii(x, y, z);
  RecomputeMass();
}

void Massy::ApplyGravity(float g, float step) { velocity_.y -= gravity_factor_ * g * step; }

void Massy::PhysicsStep(float step) {
  if (Placed() && Parent()) return;  // eased toward its joint in Update, carried by the floor
  if (!joint_valid_) ComputeJoint();
  ComputeError();
  Displacement d = SpringDisplacement();
  float rho = mass_ratio_;
  Limb* parent = Parent();
  if (parent) {
    Vec3 own = placement_.p;
    Vec3 other = parent->Pose().p;
    d = MoveTo(d, other * (1.0f - rho) + own * rho);
    // Moved to the common centre of mass, the pull is shared: the lighter body moves more.
    float s = 2.0f * rho - 1.0f;
    Vec3 r = other - own;
    d.dP += Cross(d.dTheta, r) * s;
    d.dV += Cross(d.dOmega, r) * s;
    parent->ApplyDisplacement(Scale(rho / ParentShareDivisor(*parent), d));
    ApplyDisplacement(Scale(rho - 1.0f, d));
  } else {
    d = MoveTo(d, placement_.p);
    // A free body is only turned back upright; where it stands and how it heads are free.
    d.dP = Vec3();
    d.dV = Vec3();
    d.dTheta.y = 0.0f;
    d.dOmega.y = 0.0f;
    ApplyDisplacement(Scale(-1.0f, d));
  }
  if (righting_time_ != 0.0f) Right(step);
}

float Massy::ParentShareDivisor(const Limb& parent) {
  // Every child pulls its parent as if it were the only one. For n children of mass ratio
  // rho the relative velocity of a leg and its body changes by c4 (1 + (n - 1) rho) in a
  // step, and beyond -2 the pulls overshoot and grow step after step (heavy legs under a
  // light body do this on a hard landing or a drag). Keeping the parent's shares at most
  // kMaxParentShare in sum keeps that factor within 1.5 |c4| < 2.
  constexpr float kMaxParentShare = 0.5f;
  float sum = 0.0f;
  for (const Limb* child : parent.Dependents()) {
    if (auto* m = dynamic_cast<const Massy*>(child); m && m->Parent() == &parent) sum += m->mass_ratio_;
  }
  return sum > kMaxParentShare ? sum / kMaxParentShare : 1.0f;
}

void Massy::Right(float step) {
  // An explicit step is only stable for times above half a step, so shorter ones are
  // treated as that.
  float tau = std::fmax(righting_time_, 0.5f * kBodyStep);
  Vec3 v = placement_.q.ToRotationVector();
  const Vec3& w = angular_velocity_;
  Vec3 push((v.x / tau + w.x) / tau, 0.0f, (v.z / tau + w.z) / tau);
  float p2 = push.LengthSquared();
  if (p2 >= 1e-18f || push == Vec3()) {
    Displacement d;
    d.point = placement_.p;
    d.dOmega = push * -step;
    ApplyDisplacement(d);
    return;
  }
  // Close enough: settle exactly upright, keeping the heading (the turn about the vertical).
  angular_velocity_ = Vec3();
  Quat heading(0.0f, placement_.q.y, 0.0f, placement_.q.w);
  placement_.q = heading.LengthSquared() > 0.0f ? heading.Normalized() : Quat();
}

void Massy::Update(float step) {
  if (Parent() && CountPlanting()) {
    // A leg let go of after planting moves with the body it hangs from: what its placing left
    // in its motion is no push of a spring.
    angular_velocity_ = Parent()->AngularVelocity();
    velocity_ = Parent()->VelocityAt(placement_.p);
  }
  if (Placed() && Parent()) {
    // A planting leg eases from where it stands toward its joint's place on the body. One
    // standing on the floor only rises or sinks by that: along the floor its paw stays, and
    // the floor contact turns it about the paw (the body does not drag it along).
    if (!joint_valid_) ComputeJoint();
    const Placement was = placement_;
    Dynamic::ComputeError();
    // At twice the joint's rates: placed by its joint, a leg keeps up with a stride's poses.
    DecayError();
    Dynamic::Update(step);
    if (standing_) {
      const float rise = placement_.p.y - was.p.y;
      placement_ = was;
      placement_.p.y += rise;
      velocity_ = Vec3(0.0f, rise / kBodyStep, 0.0f);
      AfterMove();
    }
    return;
  }
  Limb::Update(step);
}

void Massy::ApplyDisplacement(const Displacement& d) { Limb::ApplyDisplacement(d); }

void Massy::SetLinearRate(float rate) {
  if (!SaneRate(rate)) return;
  linear_rate_ = rate;
  linear_spring_ = SpringCoefficients::ForRate(rate);
}

void Massy::SetAngularRate(float rate) {
  if (!SaneRate(rate)) return;
  angular_rate_ = rate;
  angular_spring_ = SpringCoefficients::ForRate(rate);
}

float Massy::Mass() const { return mass_; }
float Massy::Weight() const { return weight_; }

void Massy::SetRightingTime(float seconds) {
  righting_time_ = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

void Massy::SetDensity(float density) {
  if (!std::isfinite(density)) return;
  density_ = density;
  RecomputeMass();
}

void Massy::SetGravityFactor(float factor) {
  if (!std::isfinite(factor)) return;
  gravity_factor_ = factor;
  RecomputeMass();
}

Limb* Massy::Root() { return this; }
Vec3 Massy::Pivot() const { return pivot_; }
const char* Massy::ClassName() const { return "Massy"; }
float Massy::Density() const { return density_; }
float Massy::GravityFactor() const { return gravity_factor_; }
float Massy::RightingTime() const { return righting_time_; }

void Massy::ComputeAttachment() {
  Jointed::ComputeAttachment();
  Limb* parent = Parent();
  if (!parent) {
    mass_ratio_ = 1.0f;
    return;
  }
  float total = parent->Mass() + mass_;
  float rho = mass_ / total;
  // Two massless bodies share evenly; odd masses (negative, overflowing) stay within [0, 1].
  if (!std::isfinite(rho)) rho = 0.5f;
  mass_ratio_ = std::fmin(std::fmax(rho, 0.0f), 1.0f);
}

void Massy::ComputeError() {
  Limb* parent = Parent();
  if (!parent) {
    ComputeFreeError();
    return;
  }
  Dynamic::ComputeError();
  pivot_world_ = placement_.LocalToWorld(pivot_);
  relative_velocity_ = placement_.WorldDirToLocal(parent->VelocityAt(pivot_world_) - VelocityAt(pivot_world_));
  relative_angular_velocity_ = placement_.WorldDirToLocal(parent->AngularVelocity() - angular_velocity_);
}

void Massy::ComputeFreeError() {
  Dynamic::ComputeError();
  error_translation_ = Vec3();
  relative_velocity_ = Vec3();
  Vec3 spin = -angular_velocity_;
  spin.y = 0.0f;
  // The target's up axis as it now stands; the tilt back toward the vertical turns about the
  // horizontal axis up x Y, by the sine of the tilt.
  Vec3 up = (placement_.q * target_.q).Rotate({0.0f, 1.0f, 0.0f});
  Vec3 axis = Cross(up, {0.0f, 1.0f, 0.0f});
  Vec3 tilt;
  if (axis.LengthSquared() > 0.0f) tilt = axis.Normalized() * std::sqrt(up.x * up.x + up.z * up.z);
  relative_angular_velocity_ = placement_.WorldDirToLocal(spin);
  error_rotation_ = placement_.WorldDirToLocal(tilt);
  if (relative_angular_velocity_.LengthSquared() < 1e-18f) {
    angular_velocity_ = Vec3();
    relative_angular_velocity_ = Vec3();
  }
  if (error_rotation_.LengthSquared() < 1e-18f) error_rotation_ = Vec3();
}

void Massy::RecomputeMass() {
  Vec3 r = GetRadii();
  mass_ = r.x * r.y * r.z * density_;
  weight_ = mass_ * gravity_factor_;
}

Displacement Massy::SpringDisplacement() const {
  const SpringCoefficients& l = linear_spring_;
  const SpringCoefficients& a = angular_spring_;
  const Vec3& e = error_translation_;
  const Vec3& u = relative_velocity_;
  const Vec3& er = error_rotation_;
  const Vec3& ur = relative_angular_velocity_;
  Displacement d;
  d.point = pivot_world_;
  d.dP = placement_.LocalDirToWorld(e * l.c1 + u * l.c2);
  d.dV = placement_.LocalDirToWorld(e * l.c3 + u * l.c4);
  d.dTheta = placement_.LocalDirToWorld(er * a.c1 + ur * a.c2);
  d.dOmega = placement_.LocalDirToWorld(er * a.c3 + ur * a.c4);
  return d;
}

}  // namespace tovik
