// LiveProgram: one headless program the command harnesses keep running between inputs.
#pragma once

#include <string>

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
};

}  // namespace tovik::fuzzing
