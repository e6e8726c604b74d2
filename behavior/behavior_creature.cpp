// BehaviorCreature: part lookup by name.
#include "behavior/behavior_creature.h"

namespace tovik {

int BehaviorCreature::FindPart(std::string_view name) const {
  // Unnamed parts report an empty name, so an empty search would otherwise match one.
  if (name.empty()) return -1;
  for (int i = 0; i < PartCount(); ++i) {
    if (PartName(i) == name) return i;
  }
  return -1;
}

int BehaviorCreature::FindLastPart(std::string_view name) const {
  if (name.empty()) return -1;
  // With parts 0 and 3 sharing a name, this gives 3.
  for (int i = PartCount() - 1; i >= 0; --i) {
    if (PartName(i) == name) return i;
  }
  return -1;
}

}  // namespace tovik
