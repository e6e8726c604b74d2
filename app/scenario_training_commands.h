// The training scenario commands: the trainer's commands and praise, and a click in heel mode.
#pragma once

#include "app/scenario_runner.h"

namespace tovik {

// command N, praise and heel X Y.
void AddTrainingScenarioCommands(ScenarioCommandTable& table);

}  // namespace tovik
