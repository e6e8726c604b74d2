// The interface's scenario commands and its part of the state object.
#pragma once

#include <string>

#include "app/scenario_runner.h"

namespace tovik {

// right-click X Y, menu ID, answer ok|cancel|yes|no, type TEXT.
void AddInterfaceScenarioCommands(ScenarioCommandTable& table);

// The "toolbar", "menu", "panel" and "dialog" fields as JSON text, each `"name": value`,
// joined by commas.
std::string InterfaceStateJson(const DogApp& app);

}  // namespace tovik
