// LiveProgram: one headless program the command harnesses keep running between inputs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/dog_app.h"
#include "app/main_loop.h"
#include "app/scenario_runner.h"
#include "platform/headless/headless_platform.h"

namespace tovik::fuzzing {

// Seed 1, a 640 x 480 client area.
struct LiveProgram {
  HeadlessPlatform platform;
  DogApp& app = GetDogApp();
  MainLoop loop{platform, app};
  ScenarioRun run{platform, app, loop, "fuzz"};
  LiveProgram() {
    RunOptions o;
    o.seed = 1;
    o.width = 640;
    o.height = 480;
    app.SetRunOptions(o);
    std::string why;
    loop.Enter("", &why);
  }
  // Runs the lines of text that `allowed` lets through, at most eight one-digit steps (a long
  // stretch of time would make a run slow); false when text is not a script.
  template <class Allowed>
  bool RunScript(std::string_view text, Allowed allowed) {
    std::vector<ScenarioLine> lines;
    std::string error;
    if (!ParseScenarioScript(text, "fuzz", &lines, &error)) return false;
    int steps = 0;
    for (const ScenarioLine& l : lines) {
      if (!allowed(l)) continue;
      if (l.command == "steps" && (l.args.size() > 1 || (steps += 1) > 8)) continue;
      if (auto fn = GetScenarioCommands().Find(l.command)) fn(run, l.args, &error);
    }
    return true;
  }
};

}  // namespace tovik::fuzzing
