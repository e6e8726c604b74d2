// SoftAnimalLink: answers a behavior tree's questions about a soft creature.
#pragma once

#include "behavior/behavior_creature.h"

namespace tovik {

class SoftAnimal;

namespace detail {

class SoftAnimalLink : public BehaviorCreature {
 public:
  explicit SoftAnimalLink(SoftAnimal& creature) : creature_(creature) {}

  int PartCount() const override;
  std::string_view PartName(int part) const override;
  void ClearPartDrives(int part) override;
  void HidePartNextFrame(int part) override;
  Placement ReferencePlacement() const override;
  bool HasPoseDriver() const override;
  void Drive(int part, char mode, const Vec3& amount) override;
  void ResetParts() override;

 private:
  SoftAnimal& creature_;
};

}  // namespace detail
}  // namespace tovik
