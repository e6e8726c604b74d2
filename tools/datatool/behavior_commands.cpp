// The data tool's behavior commands: compile text to tree form, decompile, check.
#include "datatool_commands.h"

#include <cstdio>

#include "behavior/behavior_set.h"
#include "behavior_check.h"

namespace tovik {

// The first word of the file decides, not its extension. Anything that does not begin with
// "SoftPoses", a file that cannot be opened included, goes to the tree reader.
Behavior* LoadAnyBehavior(BehaviorSet& set, const std::string& path) {
  return IsTextFile(path, "SoftPoses") ? set.LoadText(path) : set.LoadSet(path);
}

int CompileBehavior(const std::string& in, const std::string& out) {
  BehaviorSet set;
  Behavior* root = set.LoadText(in);
  if (!root) return Fail(in, "not a readable \"SoftPoses\" behavior file");
  if (set.SaveSet(root, out) != 0) return Fail(out, "cannot be written");
  return 0;
}

int DecompileBehavior(const std::string& in, const std::string& out) {
  BehaviorSet set;
  Behavior* root = set.LoadSet(in);
  if (!root) return Fail(in, "not a readable behavior tree file");
  if (set.SaveText(root, out) != 0) return Fail(out, "cannot be written as text");
  return 0;
}

// The model is read first, so an unreadable one ends the command before any finding is printed.
int CheckBehavior(const std::string& behavior, const std::string& model) {
  std::vector<std::string> parts;
  if (!model.empty() && ModelPartNames(model, parts) != 0) return Fail(model, "not a readable model");
  BehaviorSet set;
  if (!LoadAnyBehavior(set, behavior)) return Fail(behavior, "no behavior tree could be read");
  // Without a model a null pointer is passed, which skips the part check. The empty vector would
  // instead report every pose command as driving a missing part.
  std::vector<CheckFinding> findings = CheckBehaviorSet(set, model.empty() ? nullptr : &parts);
  for (const CheckFinding& f : findings) {
    if (f.line > 0) {
      std::printf("%s:%d: %s\n", behavior.c_str(), f.line, f.message.c_str());
    } else {
      std::printf("%s: %s\n", behavior.c_str(), f.message.c_str());
    }
  }
  // Findings give the same status 1 as an unreadable file, so a script can tell the two apart only
  // by the output.
  return findings.empty() ? 0 : 1;
}

}  // namespace tovik
