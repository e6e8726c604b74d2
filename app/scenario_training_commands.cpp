// The training scenario commands: what the tool bar's trick and Good-boy buttons give the
// trainer, and a click on the floor with heel mode on.
#include "app/scenario_training_commands.h"

#include <charconv>
#include <string>

#include "dog/floor_marker.h"
#include "dog/trainer.h"

namespace tovik {
namespace {

bool ParseInt(std::string_view s, int64_t lo, int64_t hi, int32_t* value) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return false;
  *value = static_cast<int32_t>(v);
  return true;
}

// Any 32-bit number: those outside 0..8 are commands the trainer ignores.
bool Command(ScenarioRun&, std::string_view args, std::string* error) {
  int32_t n = 0;
  if (!ParseInt(args, INT32_MIN, INT32_MAX, &n)) {
    *error = "expected a command number: 0 Come, 1 Sit, 2 Speak, 3 Stay, 4 Lie down, 5 Jump, "
             "6 Dance, 7 Go to ball, 8 Heel";
    return false;
  }
  GetTrainer().Command(n);
  return true;
}

bool Praise(ScenarioRun&, std::string_view args, std::string* error) {
  if (!args.empty()) {
    *error = "expected nothing after praise";
    return false;
  }
  GetTrainer().Praise();
  return true;
}

void Click(ScenarioRun& run, int32_t x, int32_t y) {
  PlatformEvent e;
  e.x = x;
  e.y = y;
  e.keys = kMouseLeft;
  for (EventType type : {EventType::kMouseDown, EventType::kMouseUp}) {
    e.type = type;
    run.platform.Inject(e);
    run.loop.Pass();
  }
}

// Heel mode goes on afresh, as the Heel button switches it on; the click then goes through
// the window's input as a user's does, so a body part or the tool bar under it takes it first.
bool Heel(ScenarioRun& run, std::string_view args, std::string* error) {
  const size_t blank = args.find(' ');
  int32_t x = 0, y = 0;
  if (blank == std::string_view::npos || !ParseInt(args.substr(0, blank), 0, 32767, &x) ||
      !ParseInt(args.substr(args.find_first_not_of(' ', blank)), 0, 32767, &y)) {
    *error = "expected X Y, a client pixel";
    return false;
  }
  FloorMarker& marker = GetFloorMarker();
  marker.SetActive(1);
  Click(run, x, y);
  if (!marker.IsPlaced()) {
    *error = "the click at " + std::to_string(x) + " " + std::to_string(y) +
             " did not reach the floor (a body part, the tool bar or a panel took it)";
    return false;
  }
  return true;
}

}  // namespace

void AddTrainingScenarioCommands(ScenarioCommandTable& table) {
  table.Add("command", Command);
  table.Add("praise", Praise);
  table.Add("heel", Heel);
}

}  // namespace tovik
