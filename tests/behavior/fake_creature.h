// FakeCreature: a creature of named parts that records what a behavior tree asks of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "behavior/behavior_creature.h"

namespace tovik::testing {

// Answers part queries from a list of names and records what is done to the parts instead of doing
// it. A test sets reference and has_driver, runs the code under test, then reads the records in
// call order; part numbers are positions in names.
class FakeCreature : public BehaviorCreature {
 public:
  struct DriveCall {
    int part;
    char mode;
    Vec3 amount;
  };

  explicit FakeCreature(std::vector<std::string> part_names = {"Body", "Head", "Tail"})
      : names(std::move(part_names)) {}

  int PartCount() const override { return static_cast<int>(names.size()); }
  std::string_view PartName(int part) const override {
    // An index out of range gives an empty name instead of reading outside the vector.
    return part >= 0 && part < PartCount() ? std::string_view(names[part]) : std::string_view();
  }
  void ClearPartDrives(int part) override { cleared.push_back(part); }
  void HidePartNextFrame(int part) override { hidden.push_back(part); }
  Placement ReferencePlacement() const override { return names.empty() ? Placement() : reference; }
  bool HasPoseDriver() const override { return has_driver; }
  void Drive(int part, char mode, const Vec3& amount) override {
    drives.push_back({part, mode, amount});
  }
  void ResetParts() override { ++resets; }

  // Leaves resets alone, so that count runs on over the creature's whole life.
  void Forget() {
    drives.clear();
    cleared.clear();
    hidden.clear();
  }

  std::vector<std::string> names;
  Placement reference;
  bool has_driver = true;
  std::vector<DriveCall> drives;
  std::vector<int> cleared;
  std::vector<int> hidden;
  int resets = 0;
};

}  // namespace tovik::testing
