// BehaviorCheck: findings about a behavior file, optionally against a creature model's parts.
#pragma once

#include <string>
#include <vector>

namespace tovik {

class BehaviorSet;

struct CheckFinding {
  int line = 0;  // text line, or 0 for a tree file
  std::string message;
};

// Everything wrong with a loaded set: what its reader passed over, poses naming parts not in
// part_names (skipped when part_names is null), stimulus names nothing posts, keyword indexes
// outside the table, and poses, actions and behaviors the root never reaches.
std::vector<CheckFinding> CheckBehaviorSet(const BehaviorSet& set,
                                           const std::vector<std::string>* part_names);

}  // namespace tovik
