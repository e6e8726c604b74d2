// PoseDriver: per-part drive sums and handing them to the joints.
#include "creature/pose_driver.h"

#include "body/limb.h"
#include "creature/soft_animal.h"

namespace tovik {
namespace {

// -0 is zero too: a drive that cancels out leaves the joint alone.
bool IsZero(const Vec3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

}  // namespace

// The three arrays get one shared length, so the bounds check on PartCount, which reads only
// translation_, holds for all of them. A negative count gives empty arrays.
PoseDriver::PoseDriver(SoftAnimal* creature, int32_t part_count)
    : creature_(creature),
      translation_(part_count > 0 ? part_count : 0),
      rotation_(part_count > 0 ? part_count : 0),
      plant_(part_count > 0 ? part_count : 0) {}

int32_t PoseDriver::Drive(const Limb* part, char mode, const Vec3& v) {
  if (!creature_ || !part) return 1;
  int32_t i = creature_->IndexOfPart(part);
  if (i < 0) return 1;
  return DriveIndex(i, mode, v);
}

int32_t PoseDriver::DriveIndex(int32_t i, char mode, const Vec3& v) {
  if (i < 0 || i >= PartCount()) return 1;
  if (mode == 't') {
    translation_[i] += v;
  } else if (mode == 'r') {
    rotation_[i] += v;
  } else if (mode == 'p' && v.x > 0.0f) {
    // Only positive amounts are added, so one plant request cannot cancel another. A zero or
    // negative x changes nothing and still answers 0.
    plant_[i] += v.x;
  }
  return 0;
}

void PoseDriver::ClearSums() {
  for (Vec3& v : translation_) v = Vec3();
  for (Vec3& v : rotation_) v = Vec3();
  for (float& v : plant_) v = 0.0f;
}

int32_t PoseDriver::ApplySums(const std::vector<Vec3>& sums, const char* letters) {
  for (int32_t i = 0; i < PartCount(); ++i) {
    const Vec3& v = sums[i];
    // Drives of 0.5 and -0.5 on one axis sum to zero and, with the other axes zero, the part keeps
    // its earlier joint value.
    if (IsZero(v)) continue;
    Limb* part = creature_->Part(i);
    if (!part) return 1;
    // One non-zero component writes all three axes: a sum of (0, 0.5, 0) also sets x and z to 0.
    part->SetDrive(letters[0], v.x);
    part->SetDrive(letters[1], v.y);
    part->SetDrive(letters[2], v.z);
  }
  return 0;
}

int32_t PoseDriver::ApplyDrives() {
  if (!creature_) return 1;
  // Failure returns ahead of ClearSums, so the sums are still held afterwards and parts already
  // handled keep their new values.
  if (ApplySums(translation_, "xyz") != 0 || ApplySums(rotation_, "XYZ") != 0) return 1;
  for (int32_t i = 0; i < PartCount(); ++i) {
    if (!(plant_[i] > 0.0f)) continue;
    Limb* part = creature_->Part(i);
    if (!part) return 1;
    part->SetPlanting(true);
  }
  ClearSums();
  return 0;
}

Vec3 PoseDriver::TranslationSum(int32_t i) const {
  return i >= 0 && i < PartCount() ? translation_[i] : Vec3();
}

Vec3 PoseDriver::RotationSum(int32_t i) const {
  return i >= 0 && i < PartCount() ? rotation_[i] : Vec3();
}

}  // namespace tovik
