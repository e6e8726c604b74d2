// Fuzz harness: any bytes as a ".bbe" tree-form behavior file. A set that reads is ticked and
// written in both forms; its tree form must read back.
#include <cstdint>
#include <cstdlib>

#include "behavior/behavior_set.h"
#include "fuzz/behavior_text_creature.h"
#include "fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tovik::fuzz::ScratchFile in("bbe_in");
  static const tovik::fuzz::ScratchFile tree("bbe_out");
  static const tovik::fuzz::ScratchFile text("bbe_out_text");
  if (!in.Write(data, size)) return 0;

  tovik::BehaviorSet set;
  tovik::Behavior* root = set.LoadSet(in.Path());
  if (!root) return 0;
  tovik::fuzz::RunForASecond(set, *root);
  set.SaveText(root, text.Path());  // may refuse names the text form cannot spell
  if (set.SaveSet(root, tree.Path()) != 0) std::abort();
  tovik::BehaviorSet back;
  if (!back.LoadSet(tree.Path())) std::abort();
  return 0;
}
