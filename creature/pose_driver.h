// PoseDriver: sums the pose drives a creature's behavior gives its parts within one frame.
#pragma once

#include <cstdint>
#include <vector>

#include "math/vec3.h"

namespace tovik {

class Limb;
class SoftAnimal;

// Drives for one frame add up per part and mode; ApplyDrives hands the sums to the joints
// once the behavior has ticked. The number of parts is fixed when the driver is made.
class PoseDriver {
 public:
  PoseDriver(SoftAnimal* creature, int32_t part_count);
  virtual ~PoseDriver() = default;

  // The part's index in the creature, then DriveIndex; 1 when the part is not the creature's.
  virtual int32_t Drive(const Limb* part, char mode, const Vec3& v);
  // Mode 't' adds v to the translation sum of part i, 'r' to its rotation sum, 'p' with a
  // positive x plants the part (a leg: see Limb::SetPlanting) until its drives are next
  // cleared; any other mode is ignored (0). 1 when i is outside the parts known at creation.
  virtual int32_t DriveIndex(int32_t i, char mode, const Vec3& v);
  virtual void ClearSums();
  // Non-zero sums become the parts' joint values (x, y, z; then X, Y, Z), then the sums clear.
  // A part whose sums are zero keeps its joint values. 1 without a creature or at a part the
  // creature no longer has.
  virtual int32_t ApplyDrives();

  int32_t PartCount() const { return static_cast<int32_t>(translation_.size()); }
  // Sums of part i so far this frame; zero when out of range.
  Vec3 TranslationSum(int32_t i) const;
  Vec3 RotationSum(int32_t i) const;

 private:
  int32_t ApplySums(const std::vector<Vec3>& sums, const char* letters);

  SoftAnimal* creature_;
  std::vector<Vec3> translation_;
  std::vector<Vec3> rotation_;
  std::vector<float> plant_;
};

}  // namespace tovik
