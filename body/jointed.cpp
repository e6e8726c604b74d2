// Jointed: joint drives and limits, the rest pose, the joint target and measured offsets.
#include "body/jointed.h"

#include <cmath>

namespace tovik {
namespace {

// Turns drive values into a joint placement and poses the part from its parent by it. Setting a
// drive or pivot only marks cached results stale; the next Update rebuilds them, rest pose before
// joint, and then places the part. The measuring methods work the other way, from the actual poses
// back to joint values.
float& Axis(Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

}  // namespace

Jointed::Jointed() = default;

void Jointed::SetRadii(float x, float y, float z) {
  Limb::SetRadii(x, y, z);
  max_translation_ = Vec3(x, y, z) * 0.5f;
  min_translation_ = Vec3(x, y, z) * -0.5f;
}

void Jointed::Update(float) {
  if (!joint_valid_) ComputeJoint();
  Limb* parent = Parent();
  if (parent) {
    placement_ = ComposeInverse(parent->Pose(), attachment_);
    FollowParentVelocity();
  } else {
    placement_ = Inverse(attachment_);
  }
  AfterMove();
}

void Jointed::SetPivot(const Vec3& v) {
  pivot_ = v;
  // The rest pose has the old pivot taken off, so it must be captured again, and the joint after
  // it.
  rest_valid_ = 0;
  joint_valid_ = 0;
}

// With default limits, 0.5 on 'X' stores -0.5236 and -0.5 stores +0.5236.
void Jointed::SetDrive(char letter, float value) {
  Vec3* stored = nullptr;
  Vec3* max = nullptr;
  Vec3* min = nullptr;
  int axis = 0;
  switch (letter) {
    case 'x': case 'y': case 'z':
      stored = &translation_, max = &max_translation_, min = &min_translation_, axis = letter - 'x';
      break;
    case 'X': case 'Y': case 'Z':
      stored = &rotation_, max = &max_rotation_, min = &min_rotation_, axis = letter - 'X';
      break;
    default:
      return;
  }
  if (!std::isfinite(value)) return;
  // The sign is turned for positive drives: +1 reaches the negative end of the range.
  Axis(*stored, axis) = value >= 0.0f ? -(value * Axis(*max, axis)) : value * Axis(*min, axis);
  joint_valid_ = 0;
}

void Jointed::ClearDrives() {
  for (char c : {'x', 'y', 'z', 'X', 'Y', 'Z'}) SetDrive(c, 0.0f);
  Limb::ClearDrives();
}

Vec3 Jointed::MeasuredOffset() const {
  Limb* parent = Parent();
  if (!parent) return placement_.p;
  Placement r = InverseCompose(placement_, parent->Pose());
  // Taking the rest pose and pivot off the present attachment leaves the joint translation, in the
  // part's frame.
  Vec3 v = ComposeInverse(r, rest_).p - pivot_;
  return -parent->Pose().WorldDirToLocal(placement_.LocalDirToWorld(v));
}

Quat Jointed::MeasuredRotation() const {
  Limb* parent = Parent();
  if (!parent) return placement_.q;
  return Compose(rest_, InverseCompose(parent->Pose(), placement_)).q;
}

const char* Jointed::ClassName() const { return "Jointed"; }

void Jointed::ComputeAttachment() {
  Attached::ComputeAttachment();
  rest_ = Placement(attachment_.p - pivot_, attachment_.q);
  rest_valid_ = 1;
}

void Jointed::ComputeJoint() {
  // The rest pose must be captured before attachment_ is overwritten below, or it would absorb the
  // joint values.
  if (!rest_valid_) ComputeAttachment();
  joint_ = Placement(translation_, Quat::FromRotationVector(rotation_));
  target_ = Compose(joint_, rest_);
  attachment_ = Placement(target_.p + pivot_, target_.q);
  joint_valid_ = 1;
}

Placement Jointed::ParentPose() const {
  Limb* parent = Parent();
  return parent ? parent->Pose() : Placement();
}

Vec3 Jointed::HeldPivot() const {
  if (!Parent() || !joint_valid_) return placement_.LocalToWorld(pivot_);
  return ComposeInverse(ParentPose(), target_).p;
}

// Near zero straight after Update, which poses the part from the same target; it grows once
// contacts move either body.
Vec3 Jointed::PivotMismatch() const {
  if (!Parent() || !joint_valid_) return Vec3();
  return placement_.LocalToWorld(pivot_) - HeldPivot();
}

}  // namespace tovik
