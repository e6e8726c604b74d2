// Fuzz harness: any bytes as a "SoftPoses" text behavior file. A set that reads is ticked,
// saved in tree form and read back, so the engine and the writer see what the reader built.
#include <cstdint>
#include <cstdlib>

#include "behavior/behavior_set.h"
#include "fuzz/behavior_text_creature.h"
#include "fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tovik::fuzz::ScratchFile text("bbe_text");
  static const tovik::fuzz::ScratchFile tree("bbe_tree");
  if (!text.Write(data, size)) return 0;

  tovik::BehaviorSet set;
  tovik::Behavior* root = set.LoadText(text.Path());
  if (!root) return 0;
  tovik::fuzz::RunForASecond(set, *root);
  if (set.SaveSet(root, tree.Path()) != 0) std::abort();
  tovik::BehaviorSet back;
  if (!back.LoadSet(tree.Path())) std::abort();
  return 0;
}
