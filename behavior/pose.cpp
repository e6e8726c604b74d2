// Pose: binding commands to parts, applying and releasing their drives.
#include "behavior/pose.h"

#include "behavior/behavior_creature.h"

namespace tovik {

void Pose::AddCommand(std::string part_name, char mode, const Vec3& vector) {
  PoseCommand command;
  command.partName = std::move(part_name);
  command.mode = mode;
  command.vector = vector;
  commands.push_back(std::move(command));
}

void Pose::Bind(BehaviorCreature* target) {
  creature = target;
  for (PoseCommand& c : commands) {
    c.creature = target;
    // Commands added after this call keep part -1 until the next Bind. A null target sets all
    // parts back to -1, which makes Apply and Release skip them.
    c.part = target ? target->FindLastPart(c.partName) : -1;
  }
}

void Pose::Apply(float weight) const {
  for (const PoseCommand& c : commands) {
    // Unresolved commands are passed over one by one, so a pose still drives the parts this
    // creature does have.
    if (c.part < 0 || !c.creature || !c.creature->HasPoseDriver()) continue;
    c.creature->Drive(c.part, c.mode, c.vector * weight);
  }
}

void Pose::Release() const {
  for (const PoseCommand& c : commands) {
    if (c.part >= 0 && c.creature) c.creature->ClearPartDrives(c.part);
  }
}

}  // namespace tovik
