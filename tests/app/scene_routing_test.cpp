// The program and its scene: a shown panel takes the pointer and freezes the world, the scene
// keeps nothing of a program that has gone, and the runner's key names.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/dog_app.h"
#include "app/main_loop.h"
#include "tests/app/headless_program.h"
#include "app/scenario_runner.h"
#include "app/scenario_scene_commands.h"
#include "behavior/stimulus.h"
#include "body/limb.h"
#include "creature/soft_animal.h"
#include "dog/activity_clock.h"
#include "dog/program_state.h"
#include "dog/scene.h"
#include "platform/data_files.h"
#include "platform/error_log.h"
#include "platform/headless/headless_platform.h"

namespace tovik {
namespace {

using Program = testing::HeadlessProgram;

TEST(SceneRouting, AShownPanelTakesThePointerAndFreezesTheWorld) {
  Program p;
  p.Steps(24);
  GetProgramState().gadget = 0;  // the flashlight
  GetProgramState().panel_mode = 2;
  const Vec3 ball = p.BallPosition();
  p.Press(12, 400, EventType::kMouseDown);
  EXPECT_EQ(StimulusList::Get().Find("CatsHead"), nullptr);
  p.Press(12, 400, EventType::kMouseUp);
  p.Steps(12);
  EXPECT_EQ(p.BallPosition().x, ball.x);
  EXPECT_EQ(p.BallPosition().y, ball.y);
  GetProgramState().panel_mode = 0;
  p.Press(12, 400, EventType::kMouseDown);
  EXPECT_NE(StimulusList::Get().Find("CatsHead"), nullptr);
  p.Press(12, 400, EventType::kMouseUp);
  GetProgramState().Reset();
}

TEST(SceneRouting, TheSceneKeepsNothingOfAProgramThatHasGone) {
  {
    Program p;
    p.Steps(2);
    EXPECT_GE(GetScene().Creatures().Count(), 1);
  }
  EXPECT_EQ(GetScene().Creatures().Count(), 0);
  EXPECT_EQ(GetScene().Drawables().Count(), 0);
  // A second program in the same process starts on a clean scene.
  Program again;
  again.Steps(2);
  EXPECT_EQ(GetScene().Creatures().Count(),
            static_cast<int>(again.app.GetToys().size()) + (again.app.GetDog() ? 1 : 0));
}

// The clock's "PlayBall" carries the first toy's place, in every scene, and nothing of a toy that
// has gone.
TEST(SceneRouting, PlayBallPointsAtTheFirstToyOfEveryScene) {
  {
    Program p;
    for (int kind : {1, 3, 2}) {
      ASSERT_EQ(GetScene().SetScene(kind), 0);
      p.Steps(4);
      const Vec3* toy = GetActivityClock().ToyPosition();
      ASSERT_NE(toy, nullptr) << "scene " << kind;
      EXPECT_EQ(toy, &p.app.GetToys().at(0)->Part(0)->Pose().p) << "scene " << kind;
    }
  }
  EXPECT_EQ(GetActivityClock().ToyPosition(), nullptr);
}

TEST(SceneRouting, KeyNamesAreSdlsInAnyCase) {
  struct Case {
    const char* name;
    int32_t code;
  } cases[] = {{"Return", kKeyReturn}, {"return", kKeyReturn}, {"Space", kKeySpace},
               {"Left", kKeyLeft},     {"Home", kKeyHome},     {"F5", kKeyF5},
               {"f10", kKeyF10},       {"F12", kKeyF12},       {"a", 'A'},
               {"7", '7'},             {"Left Alt", kKeyAlt},  {"PageUp", kKeyPageUp},
               {"F13", 0},             {"F0", 0},              {"", 0},
               {"Enter", 0},           {"?", 0},               {"LeftAlt", 0}};
  for (const Case& c : cases) EXPECT_EQ(KeyCodeFromName(c.name), c.code) << '"' << c.name << '"';
}

}  // namespace
}  // namespace tovik
