// BehaviorCheck: reachability, names and keyword checks over a loaded behavior set.
#include "behavior_check.h"

#include <algorithm>
#include <set>
#include <vector>

#include "behavior/behavior_set.h"
#include "behavior/keyword_evaluator.h"
#include "behavior/stimulus.h"

namespace tovik {
namespace {

// Every node and pose the root reaches, each once.
void Reach(const Behavior* root, std::set<const void*>& seen) {
  // An explicit stack stands in for recursion, so a deep tree costs heap and not call stack. The
  // order of visits is free, since only membership in the set is used afterwards.
  std::vector<const BehaviorNode*> stack{root};
  while (!stack.empty()) {
    const BehaviorNode* node = stack.back();
    stack.pop_back();
    // A node met again is dropped before its children are pushed; this ends the walk even where
    // behaviors share children or form a cycle.
    if (!seen.insert(node).second) continue;
    // Poses go straight into the set and not onto the stack, as nothing below them is followed.
    if (auto* action = dynamic_cast<const Action*>(node)) {
      for (const Pose* pose : action->GetPoses()) seen.insert(pose);
    } else if (auto* behavior = dynamic_cast<const Behavior*>(node)) {
      for (const BehaviorNode* child : behavior->GetChildren()) stack.push_back(child);
    }
  }
}

bool Known(const std::vector<std::string_view>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::vector<CheckFinding> CheckBehaviorSet(const BehaviorSet& set,
                                           const std::vector<std::string>* part_names) {
  std::vector<CheckFinding> out;
  // The reader's findings go in first, and the stable sort at the end keeps them ahead of this
  // function's own on the same line.
  for (const BehaviorFinding& f : set.Findings()) out.push_back({f.line, f.message});

  for (const Pose* pose : set.Poses()) {
    for (size_t i = 0; i < pose->commands.size(); ++i) {
      const PoseCommand& c = pose->commands[i];
      const int line = set.CommandLine(pose, static_cast<int>(i));
      // This test and the part test below are independent, so one command can yield two findings.
      if (c.mode != 'r' && c.mode != 't' && c.mode != 'p') {
        out.push_back({line, "pose \"" + pose->name + "\" drives part \"" + c.partName +
                                 "\" in a mode other than r, t or p, which moves nothing"});
      }
      // A null list skips the test, while an empty one reports every command.
      if (part_names && std::find(part_names->begin(), part_names->end(), c.partName) ==
                            part_names->end()) {
        out.push_back({line, "pose \"" + pose->name + "\" drives part \"" + c.partName +
                                 "\", which the model lacks"});
      }
    }
  }
  for (const Action* a : set.Actions()) {
    // Written as a negated comparison so that a speed that is not a number is reported along with
    // zero and negative ones.
    if (!(a->GetSpeed() > 0.0f)) {
      out.push_back({set.SourceLine(a), "action \"" + a->GetName() +
                                            "\" has no positive speed: it steps once, then never"});
    }
  }
  for (const Behavior* b : set.Behaviors()) {
    const std::string& stimulus = b->GetStimulusName();
    if (!stimulus.empty() && !Known(KnownStimulusNames(), stimulus)) {
      out.push_back({set.SourceLine(b), "behavior \"" + b->GetName() + "\" waits for stimulus \"" +
                                            stimulus + "\", which nothing posts"});
    }
    // Past the first (the default), a stimulus node's children run only by their stimulus.
    if (b->GetKind() == BehaviorKind::kStimulus) {
      for (size_t i = 1; i < b->GetChildren().size(); ++i) {
        auto* child = dynamic_cast<const Behavior*>(b->GetChildren()[i]);
        // The cast gives null for a child that is not a Behavior, such as an Action, so that child
        // is reported too.
        if (child && !child->GetStimulusName().empty()) continue;
        out.push_back({set.SourceLine(b), "child \"" + b->GetChildren()[i]->GetName() +
                                              "\" of stimulus behavior \"" + b->GetName() +
                                              "\" has no stimulus name, so it never runs"});
      }
    }
    int k = b->GetKeyword();
    // -1 stands for no keyword and passes; otherwise 0 to kKeywordCount - 1 is accepted.
    if (k != -1 && (k < 0 || k >= kKeywordCount)) {
      out.push_back({set.SourceLine(b), "behavior \"" + b->GetName() + "\" has keyword index " +
                                            std::to_string(k) + " outside the table"});
    }
  }

  std::set<const void*> seen;
  // Without a root the set stays empty, and every pose, action and behavior is then reported as
  // not reached.
  if (set.Root()) Reach(set.Root(), seen);
  // The tree form writes an object once per use; the later copies of a reached name are those.
  std::set<std::string> reached_names;
  for (const Pose* p : set.Poses()) {
    // The kind is part of the key, so a reached pose "sit" does not hide an unreached action
    // "sit".
    if (seen.count(p)) reached_names.insert("pose " + p->name);
  }
  for (const Action* a : set.Actions()) {
    if (seen.count(a)) reached_names.insert("action " + a->GetName());
  }
  for (const Behavior* b : set.Behaviors()) {
    if (seen.count(b)) reached_names.insert("behavior " + b->GetName());
  }
  // Needs reached_names complete from all three loops above. With two poses named "Sit" and only
  // the first reached, the second's address is missing from seen, but "pose Sit" is found and it
  // stays unreported.
  auto unreachable = [&](const void* object, const char* what, const std::string& name) {
    if (!seen.count(object) && !reached_names.count(std::string(what) + " " + name)) {
      out.push_back({set.SourceLine(object),
                     std::string(what) + " \"" + name + "\" is not reached from the root"});
    }
  };
  for (const Pose* p : set.Poses()) unreachable(p, "pose", p->name);
  for (const Action* a : set.Actions()) unreachable(a, "action", a->GetName());
  for (const Behavior* b : set.Behaviors()) unreachable(b, "behavior", b->GetName());

  std::stable_sort(out.begin(), out.end(),
                   [](const CheckFinding& a, const CheckFinding& b) { return a.line < b.line; });
  return out;
}

}  // namespace tovik
