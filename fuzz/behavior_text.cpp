// Fuzz harness: any bytes as a "SoftPoses" text behavior file. A set that reads is ticked,
// saved in tree form and read back, so the engine and both writers see what the reader built.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "behavior/behavior_creature.h"
#include "behavior/behavior_set.h"
#include "fuzz/scratch_file.h"

namespace {

// Three named parts standing at the origin; drives are accepted and forgotten.
class StillCreature : public tovik::BehaviorCreature {
 public:
  int PartCount() const override { return 3; }
  std::string_view PartName(int part) const override {
    static const char* names[] = {"Body", "Head", "Tail"};
    return part >= 0 && part < 3 ? names[part] : "";
  }
  void ClearPartDrives(int) override {}
  void HidePartNextFrame(int) override {}
  tovik::Placement ReferencePlacement() const override { return {}; }
  bool HasPoseDriver() const override { return true; }
  void Drive(int, char, const tovik::Vec3&) override {}
  void ResetParts() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tovik::fuzz::ScratchFile text("bbe_text");
  static const tovik::fuzz::ScratchFile tree("bbe_tree");
  const std::string& text_path = text.Path();
  const std::string& tree_path = tree.Path();
  if (!text.Write(data, size)) return 0;

  tovik::BehaviorSet set;
  tovik::Behavior* root = set.LoadText(text_path);
  if (!root) return 0;
  StillCreature creature;
  set.Bind(&creature);
  tovik::StimulusList::Get().Clear();
  tovik::TrainingRing().Post("TrainSit");
  root->Start();
  for (int i = 0; i < 24; ++i) root->Tick(1.0f / 24.0f, 1.0f, nullptr);
  tovik::StimulusList::Get().Clear();
  if (set.SaveSet(root, tree_path) != 0) std::abort();
  tovik::BehaviorSet back;
  if (!back.LoadSet(tree_path)) std::abort();
  return 0;
}
