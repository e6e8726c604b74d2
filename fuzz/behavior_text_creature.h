// StillCreature: a three-part creature for behavior harnesses; drives are taken and forgotten.
#pragma once

#include <string_view>

#include "behavior/behavior_set.h"
#include "behavior/behavior_creature.h"

namespace tovik::fuzz {

class StillCreature : public BehaviorCreature {
 public:
  int PartCount() const override { return 3; }
  std::string_view PartName(int part) const override {
    static const char* names[] = {"Body", "Head", "Tail"};
    return part >= 0 && part < 3 ? names[part] : "";
  }
  void ClearPartDrives(int) override {}
  void HidePartNextFrame(int) override {}
  Placement ReferencePlacement() const override { return {}; }
  bool HasPoseDriver() const override { return true; }
  void Drive(int, char, const Vec3&) override {}
  void ResetParts() override {}
};

// Binds the set to a still creature and runs its tree for a simulated second, with a command
// posted, so harnesses reach the engine with whatever a reader built.
inline void RunForASecond(BehaviorSet& set, Behavior& root) {
  static StillCreature creature;
  set.Bind(&creature);
  StimulusList::Get().Clear();
  TrainingRing().Post("TrainSit");
  root.Start();
  for (int i = 0; i < 24; ++i) root.Tick(1.0f / 24.0f, 1.0f, nullptr);
  StimulusList::Get().Clear();
}

}  // namespace tovik::fuzz
