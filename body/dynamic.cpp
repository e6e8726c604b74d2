// Dynamic: exponential easing of a part toward its joint target and the matching velocity.
#include "body/dynamic.h"

#include <algorithm>
#include <cmath>

namespace tovik {

Dynamic::Dynamic()
    : linear_decay_(std::exp(-kDefaultLinearRate * kBodyStep)),
      angular_decay_(std::exp(-kDefaultAngularRate * kBodyStep)) {}

bool Dynamic::SaneRate(float& rate) {
  // Finiteness is tested first because the clamp would let a NaN through. A rate of -3 becomes 0,
  // and 20000 becomes 10000.
  if (!std::isfinite(rate)) return false;
  rate = std::clamp(rate, 0.0f, kMaxRate);
  return true;
}

void Dynamic::Update(float) {
  if (!joint_valid_) ComputeJoint();
  DecayError();
  Quat q = Quat::FromRotationVector(error_rotation_);
  // Solves the relation in ComputeError for the part's own placement: P o inverse(C) o inverse(E).
  // The rotation is finished first, since both offsets below are turned by the new orientation.
  Placement x = ComposeInverse(ParentPose(), target_);
  x.q = x.q * q.Conjugate();
  x.p -= x.q.Rotate(error_translation_);
  x.p -= x.q.Rotate(pivot_);
  placement_ = x;
  FollowParentVelocity();
  AfterMove();
}

void Dynamic::SetLinearRate(float rate) {
  if (!SaneRate(rate)) return;
  linear_rate_ = rate;
  // Update shrinks the error by the decay, while FollowParentVelocity uses the rate, so the two
  // must change together. A rate of 0 gives exp(0) = 1, and the error then stays as it is.
  linear_decay_ = std::exp(-rate * kBodyStep);
}

void Dynamic::SetAngularRate(float rate) {
  if (!SaneRate(rate)) return;
  angular_rate_ = rate;
  angular_decay_ = std::exp(-rate * kBodyStep);
}

const char* Dynamic::ClassName() const { return "Dynamic"; }
float Dynamic::LinearRate() const { return linear_rate_; }
float Dynamic::AngularRate() const { return angular_rate_; }

void Dynamic::FollowParentVelocity() {
  Limb* parent = Parent();
  if (!parent) return;
  // An error that decays exponentially closes at rate times error, here in the part's own frame.
  // Turning about the pivot also carries the part's origin, which lies at -pivot_ from it, hence
  // the Cross(pivot_, b) term.
  Vec3 a = error_translation_ * linear_rate_;
  Vec3 b = error_rotation_ * angular_rate_;
  angular_velocity_ = parent->AngularVelocity() + placement_.LocalDirToWorld(b);
  velocity_ = parent->VelocityAt(placement_.LocalToWorld(pivot_)) +
              placement_.LocalDirToWorld(a + Cross(pivot_, b));
}

void Dynamic::ComputeJoint() {
  Jointed::ComputeJoint();
  // Measured after the base class has run, because the error is taken against target_.
  ComputeError();
}

void Dynamic::ComputeError() {
  // E = (inverse(self) o P) o inverse(C): the identity (with the pivot as its offset) when the
  // part sits exactly on its target.
  Placement e = ComposeInverse(InverseCompose(placement_, ParentPose()), target_);
  error_translation_ = e.p - pivot_;
  error_rotation_ = e.q.ToRotationVector();
}

void Dynamic::DecayError() {
  error_rotation_ *= angular_decay_;
  error_translation_ *= linear_decay_;
  ZeroTiny(error_rotation_);
  ZeroTiny(error_translation_);
}

void Dynamic::ZeroTiny(Vec3& v) const {
  for (float* c : {&v.x, &v.y, &v.z}) {
    if (std::fabs(*c) < kTiny) *c = 0.0f;
  }
}

}  // namespace tovik
