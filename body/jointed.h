// Jointed: a body part joined to its parent by six limited joint values about a pivot.
#pragma once

#include "body/attached.h"

namespace tovik {

// Joint values move the part relative to its rest pose (captured when it is attached):
// translations x, y, z in units and rotations X, Y, Z as a rotation vector in radians.
class Jointed : public Attached {
 public:
  // Default rotation limit: 60 degrees each way, radians.
  static constexpr float kDefaultRotationLimit = 1.0471976f;

  Jointed();

  void SetRadii(float x, float y, float z) override;
  void Update(float step) override;
  void SetPivot(const Vec3& v) override;
  // A drive of value v >= 0 (and -0) stores -v * max for its axis, v < 0 stores v * min.
  // Other letters and values that are not finite change nothing.
  void SetDrive(char letter, float value) override;
  void ClearDrives() override;
  Vec3 MeasuredOffset() const override;
  Quat MeasuredRotation() const override;
  const char* ClassName() const override;
  void ComputeAttachment() override;
  void ComputeJoint() override;

  const Vec3& LocalPivot() const { return pivot_; }
  // Where the parent holds the pivot by the joint values (world), and how far the pivot
  // stands from there; zero without a parent or a computed joint.
  Vec3 HeldPivot() const;
  Vec3 PivotMismatch() const;
  const Vec3& Translation() const { return translation_; }
  const Vec3& Rotation() const { return rotation_; }
  const Placement& JointTarget() const { return target_; }
  const Placement& RestPlacement() const { return rest_; }
  bool JointValid() const { return joint_valid_ != 0; }
  bool RestValid() const { return rest_valid_ != 0; }
  void SetTranslationLimits(const Vec3& min, const Vec3& max) { min_translation_ = min; max_translation_ = max; }
  void SetRotationLimits(const Vec3& min, const Vec3& max) { min_rotation_ = min; max_rotation_ = max; }

 protected:
  // The parent's placement, or the world's identity for a part without one.
  Placement ParentPose() const;

  Vec3 pivot_;
  Placement joint_;   // A: from the joint values
  Placement rest_;    // B: the attachment at attach time, pivot taken off
  Placement target_;  // C = A o B
  int32_t rest_valid_ = 0;
  int32_t joint_valid_ = 0;
  Vec3 translation_;
  Vec3 rotation_;
  Vec3 max_translation_{0.5f, 0.5f, 0.5f};
  Vec3 min_translation_{-0.5f, -0.5f, -0.5f};
  Vec3 max_rotation_{kDefaultRotationLimit, kDefaultRotationLimit, kDefaultRotationLimit};
  Vec3 min_rotation_{-kDefaultRotationLimit, -kDefaultRotationLimit, -kDefaultRotationLimit};
};

}  // namespace tovik
