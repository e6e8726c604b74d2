// SoftAnimal: loading the creature's behavior tree from a behavior file.
#include <memory>

#include "behavior/behavior_set.h"
#include "creature/soft_animal.h"
#include "platform/error_log.h"

namespace tovik {
namespace {

// The set owns every node of the tree; the creature keeps it as long as it uses the tree.
int32_t Adopt(SoftAnimal& creature, std::shared_ptr<BehaviorSet> set, bool loaded, const std::string& path) {
  if (!loaded || !set->Root()) {
    LogError("behavior %s: no behavior tree was read; %s", path.c_str(),
             creature.BehaviorRoot() ? "the creature keeps its old one" : "the creature has none");
    return 1;
  }
  set->Bind(&creature.BehaviorLink());
  creature.SetBehaviorRoot(set->Root());
  set->Root()->Start();
  creature.SetBehaviorOwner(std::move(set));
  return 0;
}

}  // namespace

int32_t SoftAnimal::LoadBehaviorText(const std::string& path) {
  auto set = std::make_shared<BehaviorSet>();
  bool loaded = set->LoadText(path) != nullptr;
  return Adopt(*this, std::move(set), loaded, path);
}

int32_t SoftAnimal::LoadBehaviorFile(const std::string& path) {
  auto set = std::make_shared<BehaviorSet>();
  bool loaded = set->LoadSet(path) != nullptr;
  return Adopt(*this, std::move(set), loaded, path);
}

}  // namespace tovik
