// The scenario commands: the built-in set, and the list of every subsystem's set.
#include <filesystem>

#include "app/program_options.h"
#include "app/scenario_desktop_commands.h"
#include "app/scenario_runner.h"
#include "app/scenario_scene_commands.h"
#include "app/scenario_ui_commands.h"
#include "app/scenario_training_commands.h"
#include "app/script_sound_commands.h"
#include "platform/calendar_clock.h"
#include "platform/screenshot_writer.h"

namespace tovik {
namespace {

// Checks the text after a command word and turns it into an action on the running program. Step
// and second counts drive the loop through ScenarioRun, a screenshot reads the platform's picture,
// and the clock command goes straight to the calendar without running the loop. A handler answers
// false with the expected form in *error before it has acted on bad arguments. GetScenarioCommands
// gathers these handlers and the other subsystems' sets into one table that the script runner
// looks names up in.
constexpr uint64_t kMaxClockStep = 3153600000;  // seconds, a hundred years

bool Steps(ScenarioRun& run, std::string_view args, std::string* error) {
  uint64_t n = 0;
  if (!ParseUnsigned(args, 100000000, &n)) {
    *error = "expected a step count 0 to 100000000";
    return false;
  }
  return run.RunSteps(n, error);
}

bool Seconds(ScenarioRun& run, std::string_view args, std::string* error) {
  double s = 0;
  if (!ParseSeconds(args, 31 * 24 * 3600, &s)) {
    *error = "expected seconds, a number 0 to 2678400";
    return false;
  }
  // Adding 0.5 before the cast rounds to the nearest millisecond: 0.0166 s becomes 16.6 + 0.5 =
  // 17.1, so 17 ms.
  return run.RunMilliseconds(static_cast<uint64_t>(s * 1000.0 + 0.5), error);
}

// The whole window, menu bar strip included, each pixel a SCALE x SCALE block (1 to 4).
bool Screenshot(ScenarioRun& run, std::string_view args, std::string* error) {
  int scale = 1;
  const size_t space = args.rfind(' ');
  // The last word is a scale only if it is a single digit 1 to 4; otherwise it stays part of the
  // file name, so names with blanks work.
  if (space != std::string_view::npos) {
    const std::string_view last = args.substr(space + 1);
    if (last.size() == 1 && last[0] >= '1' && last[0] <= '4') {
      scale = last[0] - '0';
      // Drops the scale and the blanks before it: "a.png  2" becomes "a.png". With nothing but
      // blanks in front, npos + 1 wraps to 0 and the empty name is refused below.
      args = args.substr(0, args.find_last_not_of(' ', space) + 1);
    }
  }
  if (args.empty()) {
    *error = "expected a file name (.bmp or .png) and an optional scale 1 to 4";
    return false;
  }
  int32_t w = 0, h = 0;
  const std::vector<uint32_t> picture = run.platform.GetWindowPicture(scale, &w, &h);
  if (!WriteScreenshot(std::filesystem::path(args), picture, w, h)) {
    *error = "cannot write " + std::string(args);
    return false;
  }
  return true;
}

// The calendar clock moves only when told; virtual time does not move it.
bool AdvanceClock(ScenarioRun&, std::string_view args, std::string* error) {
  std::string_view digits = args;
  // The sign is taken off by hand because ParseUnsigned reads only unsigned numbers.
  const bool back = digits.starts_with('-');
  if (back) digits.remove_prefix(1);
  uint64_t n = 0;
  if (!ParseUnsigned(digits, kMaxClockStep, &n)) {
    *error = "expected whole seconds, -3153600000 to 3153600000 (100 years)";
    return false;
  }
  CalendarClock::Get().Advance(back ? -static_cast<int64_t>(n) : static_cast<int64_t>(n));
  return true;
}

bool Quit(ScenarioRun& run, std::string_view args, std::string* error) {
  if (!args.empty()) {
    *error = "expected nothing after quit";
    return false;
  }
  return run.Close(error);
}

}  // namespace

void AddBuiltinScenarioCommands(ScenarioCommandTable& table) {
  table.Add("steps", Steps);
  table.Add("seconds", Seconds);
  table.Add("screenshot", Screenshot);
  table.Add("quit", Quit);
  table.Add("advance-clock", AdvanceClock);
}

// Each subsystem's set of commands is added here, one line each.
const ScenarioCommandTable& GetScenarioCommands() {
  // Built on the first call and kept. Order matters for equal names, since a later set replaces an
  // earlier entry.
  static const ScenarioCommandTable table = [] {
    ScenarioCommandTable t;
    AddBuiltinScenarioCommands(t);
    AddSoundScenarioCommands(t);
    AddSceneScenarioCommands(t);
    AddDesktopScenarioCommands(t);
    AddInterfaceScenarioCommands(t);
    AddTrainingScenarioCommands(t);
    return t;
  }();
  return table;
}

}  // namespace tovik
