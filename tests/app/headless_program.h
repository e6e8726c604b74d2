// HeadlessProgram: the real program on the headless platform, for the app checks.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/dog_app.h"
#include "app/main_loop.h"
#include "app/scenario_runner.h"
#include "creature/soft_animal.h"
#include "body/limb.h"
#include "platform/data_files.h"
#include "platform/headless/headless_platform.h"
#include "resources/builtin_resources.h"

namespace tovik::testing {

// Started with seed 3 in a 640 x 480 client area on the built data folder.
class HeadlessProgram {
 public:
  HeadlessProgram() {
    SetDataRoot(TOVIK_DATA_DIR);
    RegisterBuiltinResources();
    RunOptions o;
    o.seed = 3;
    o.width = 640;
    o.height = 480;
    app.SetRunOptions(o);
    std::string why;
    EXPECT_TRUE(loop.Enter("", &why)) << why;
  }
  ~HeadlessProgram() {
    app.SetWindow(nullptr);
    app.SetInstance(nullptr);
  }
  void Steps(int n) {
    std::string why;
    ASSERT_TRUE(run.RunSteps(static_cast<uint64_t>(n), &why)) << why;
  }
  void Press(int x, int y, EventType type) {
    PlatformEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.keys = kMouseLeft;
    platform.Inject(e);
    loop.Pass();
  }
  // A key pressed and released.
  void Key(int32_t key) {
    for (EventType t : {EventType::kKeyDown, EventType::kKeyUp}) {
      PlatformEvent e;
      e.type = t;
      e.key = key;
      e.repeat = 1;
      platform.Inject(e);
    }
    loop.Pass();
  }
  Vec3 BallPosition() const { return app.GetToys().at(0)->Part(0)->Pose().p; }

  HeadlessPlatform platform;
  DogApp app;
  MainLoop loop{platform, app};
  ScenarioRun run{platform, app, loop, "test"};
};

}  // namespace tovik::testing
