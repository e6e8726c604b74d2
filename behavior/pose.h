// Pose and PoseCommand: a named set of drive instructions for named body parts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "math/vec3.h"

namespace tovik {

class BehaviorCreature;

struct PoseCommand {
  std::string partName;
  int part = -1;  // resolved part index, -1 when the creature has no such part
  Vec3 vector;    // drive amount, -1..1 of the joint's range per axis
  char mode = 'r';  // 'r' rotation, 't' translation; the creature ignores other letters
  BehaviorCreature* creature = nullptr;
};

class Pose {
 public:
  explicit Pose(std::string name) : name(std::move(name)) {}

  void AddCommand(std::string part_name, char mode, const Vec3& vector);
  // Resolves every command's part by exact name; the last part of that name wins.
  void Bind(BehaviorCreature* creature);
  // Adds weight × vector of every resolved command to the creature's drives.
  void Apply(float weight) const;
  // Clears the drives of every part this pose drives.
  void Release() const;

  std::string name;
  std::vector<PoseCommand> commands;
  BehaviorCreature* creature = nullptr;
};

}  // namespace tovik
