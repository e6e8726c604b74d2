// The scenario commands of the desktop's choices: "volume", "size" and "start-with-desktop".
#pragma once

#include "app/scenario_runner.h"

namespace tovik {

// "volume PERCENT" (0 to 100; 0 mutes), "size auto|1|2|3" and "start-with-desktop on|off" do
// what the Volume and Size sub-menus and the "Start with the desktop" item do.
void AddDesktopScenarioCommands(ScenarioCommandTable& table);

}  // namespace tovik
