// Fuzz harness: any bytes as a "SoftPoses" text behavior file. A set that reads is ticked,
// saved in tree form and read back, and written in text form and read back, so the engine and
// both writers see what the reader built.
#include <cstdint>
#include <cstdlib>

#include "behavior/behavior_set.h"
#include "fuzz/behavior_round_trip.h"
#include "fuzz/behavior_text_creature.h"
#include "fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tovik::fuzz::ScratchFile text("bbe_text");
  if (!text.Write(data, size)) return 0;

  tovik::BehaviorSet set;
  tovik::Behavior* root = set.LoadText(text.Path());
  if (!root) return 0;
  tovik::fuzz::CheckTextRoundTrip(set, root);
  tovik::fuzz::RunForASecond(set, *root);
  tovik::fuzz::CheckTreeRoundTrip(set, root);
  return 0;
}
