// The scene's scenario commands: pointer and keys, stimuli, scene kind, dog, and the state dump.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenario_runner.h"
#include "math/vec3.h"

namespace tovik {

// mouse-move, mouse-down, mouse-up, key, key-down, key-up, stimulus, scene, dog, state,
// place and gadget.
// Adding them also starts recording the stimuli and sounds asked for, for the state dump.
void AddSceneScenarioCommands(ScenarioCommandTable& table);

// Our key code for an SDL key name ("Return", "Left", "F5", "A", "Left Alt"; any case);
// 0 for a name we do not know.
int32_t KeyCodeFromName(std::string_view name);

// What was asked for during the last step and since: each entry carries the step count it was
// made at, so older ones can be told apart and dropped.
struct SceneRecord {
  struct Posted {
    uint64_t step;
    std::string name;
    Vec3 position;
  };
  struct Sound {
    uint64_t step;
    std::string name;
    int32_t priority;
  };
  std::vector<Posted> stimuli;
  std::vector<Sound> sounds;

  // Forgets entries made before step `first`.
  void DropBefore(uint64_t first);
};

// The one record, filled once the scene commands were added.
SceneRecord& GetSceneRecord();

// The program's state as one JSON object (see docs/scenario-runner.md).
std::string SceneStateJson(const DogApp& app);

}  // namespace tovik
