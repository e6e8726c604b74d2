// SoftAnimalLink: the behavior tree's view of a soft creature, by part index.
#include "creature/detail/soft_animal_link.h"

#include "creature/soft_animal.h"

namespace tovik::detail {

// The link holds just a reference, so the creature must outlive it and each answer reflects its
// present state.
int SoftAnimalLink::PartCount() const { return creature_.PartCount(); }

std::string_view SoftAnimalLink::PartName(int part) const {
  Limb* p = creature_.Part(part);
  return p ? std::string_view(p->Name()) : std::string_view();
}

void SoftAnimalLink::ClearPartDrives(int part) {
  // An index without a part is ignored, as in HidePartNextFrame.
  if (Limb* p = creature_.Part(part)) p->ClearDrives();
}

void SoftAnimalLink::HidePartNextFrame(int part) {
  if (Limb* p = creature_.Part(part)) p->HideNextFrame();
}

Placement SoftAnimalLink::ReferencePlacement() const { return creature_.ReferencePlacement(); }

bool SoftAnimalLink::HasPoseDriver() const { return creature_.GetPoseDriver() != nullptr; }

void SoftAnimalLink::Drive(int part, char mode, const Vec3& amount) {
  // Without a pose driver the drive is dropped silently; HasPoseDriver lets the caller ask first.
  // The index is passed on unchecked here.
  if (PoseDriver* driver = creature_.GetPoseDriver()) driver->DriveIndex(part, mode, amount);
}

void SoftAnimalLink::ResetParts() { creature_.ResetParts(); }

}  // namespace tovik::detail
