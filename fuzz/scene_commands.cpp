// Fuzz harness: script lines of the scene's commands run on one live headless program, which
// must refuse what it cannot use and keep every body finite.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenario_runner.h"
#include "body/limb.h"
#include "creature/soft_animal.h"
#include "fuzz/live_program.h"

namespace {

using Live = tovik::fuzzing::LiveProgram;

// Commands that write files, end the program or let long stretches of time pass are left out.
bool Allowed(std::string_view command) {
  for (std::string_view c : {"mouse-move", "mouse-down", "mouse-up", "key", "key-down", "key-up",
                             "stimulus", "scene", "dog", "place", "gadget", "steps", "new-dog", "ambient"})
    if (command == c) return true;
  return false;
}

bool Finite(const tovik::SoftAnimal& creature) {
  for (int i = 0; i < creature.PartCount(); ++i) {
    const tovik::Vec3& p = creature.Part(i)->Pose().p;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Live live;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!live.RunScript(text, [](const tovik::ScenarioLine& l) { return Allowed(l.command); })) return 0;
  for (const auto& toy : live.app.GetToys())
    if (!Finite(*toy)) __builtin_trap();
  return 0;
}
