// The desktop choices as scenario commands, each through the program's own operation.
#include "app/scenario_desktop_commands.h"

#include "app/program_options.h"
#include "platform/error_log.h"

namespace tovik {
namespace {

// Applies the desktop choices to the program through DogApp, so a script takes the same path as
// the program itself. Each handler checks its argument first and changes nothing when it is
// refused. Only the autostart change can also fail after that check, and its failure stops the
// script.
bool Volume(ScenarioRun& run, std::string_view args, std::string* error) {
  uint64_t percent = 0;
  if (!ParseUnsigned(args, 100, &percent)) {
    *error = "expected a volume of 0 to 100 percent";
    return false;
  }
  run.app.SetVolumePercent(static_cast<int>(percent));
  return true;
}

bool Size(ScenarioRun& run, std::string_view args, std::string* error) {
  uint64_t factor = 0;
  // "auto" leaves factor at 0, which is the value SetSizeChoice gets for it. A typed "0" parses
  // but is refused by the lower bound, so "auto" is the only way to ask for it.
  if (args != "auto" && !(ParseUnsigned(args, 3, &factor) && factor >= 1)) {
    *error = "expected auto, 1, 2 or 3";
    return false;
  }
  run.app.SetSizeChoice(static_cast<int>(factor));
  return true;
}

bool StartWithDesktop(ScenarioRun& run, std::string_view args, std::string* error) {
  if (args != "on" && args != "off") {
    *error = "expected on or off";
    return false;
  }
  if (!run.app.SetStartWithDesktop(args == "on")) {
    *error = "the autostart entry could not be changed (see the log)";
    return false;
  }
  return true;
}

}  // namespace

void AddDesktopScenarioCommands(ScenarioCommandTable& table) {
  table.Add("volume", Volume);
  table.Add("size", Size);
  table.Add("start-with-desktop", StartWithDesktop);
}

}  // namespace tovik
