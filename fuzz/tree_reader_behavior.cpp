// Fuzz harness: any bytes as a ".bbe" tree-form behavior file. A set that reads is ticked and
// written in both forms; both must read back.
#include <cstdint>
#include <cstdlib>

#include "behavior/behavior_set.h"
#include "fuzz/behavior_round_trip.h"
#include "fuzz/behavior_text_creature.h"
#include "fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tovik::fuzz::ScratchFile in("bbe_in");
  if (!in.Write(data, size)) return 0;

  tovik::BehaviorSet set;
  tovik::Behavior* root = set.LoadSet(in.Path());
  if (!root) return 0;
  tovik::fuzz::CheckTextRoundTrip(set, root);
  tovik::fuzz::RunForASecond(set, *root);
  tovik::fuzz::CheckTreeRoundTrip(set, root);
  return 0;
}
