// End to end: the living scene through the real tovik, headless: the dog, the ball's bounce and
// throw, the flashlight, the camera's cuts, the scene kinds, keys and the state dump.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/lib/bmp_fixture.h"
#include "tests/lib/json_value.h"

namespace tovik {
namespace {

namespace fs = std::filesystem;
using testing::JsonValue;

struct P3 {
  double x, y, z;
};

P3 Vec(const JsonValue& v) { return {v[0].number, v[1].number, v[2].number}; }
// The camera looks along its local -z axis.
P3 Forward(const JsonValue& q) {
  const double x = q[0].number, y = q[1].number, z = q[2].number, w = q[3].number;
  return {-2 * (x * z + w * y), -2 * (y * z - w * x), -(1 - 2 * (x * x + y * y))};
}

double Distance(const P3& a, const P3& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

class SceneRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tovik_scene_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "run");
    ::chmod((dir_ / "run").c_str(), 0700);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static bool HaveDog(const char* name = "YRover") {
    return fs::exists(fs::path(TOVIK_DATA_DIR) / "Creatures" / (std::string(name) + ".ban"));
  }

  // Runs the script on the built data folder; answers the exit code and keeps the log.
  int Run(const std::string& script, const std::string& extra = "--seed 11 --size 640x480") {
    std::ofstream(dir_ / "script.txt") << script;
    fs::path err = dir_ / "stderr.txt";
    std::string cmd = "cd " + dir_.string() + " && env XDG_RUNTIME_DIR=" + (dir_ / "run").string() +
                      " timeout 60 " TOVIK_BINARY_DIR "/tovik --headless --script script.txt " + extra +
                      " --data " TOVIK_DATA_DIR " --log-stderr >/dev/null 2>" + err.string();
    int status = std::system(cmd.c_str());
    std::ifstream in(err);
    std::stringstream s;
    s << in.rdbuf();
    log_ = s.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The log lines beyond those every run writes (the mixer starting).
  std::string Unexpected() const {
    std::string left;
    std::istringstream in(log_);
    for (std::string line; std::getline(in, line);)
      // Interface pictures the data folder does not hold yet show plain faces, one line each.
      if (line != "tovik: Mixer Created" && line != "tovik: Mixier initialized" &&
          line.rfind("tovik: interface picture ", 0) != 0)
        left += line + "\n";
    return left;
  }
  JsonValue State(const std::string& name) {
    JsonValue v;
    EXPECT_TRUE(testing::ReadJsonFile((dir_ / name).string(), &v)) << name;
    return v;
  }
  static bool Posted(const JsonValue& state, const std::string& name) {
    for (const JsonValue& s : state["stimuli"].items)
      if (s["name"].text == name) return true;
    return false;
  }
  static const JsonValue& Part(const JsonValue& creature, const std::string& name) {
    for (const JsonValue& p : creature["parts"].items)
      if (p["name"].text == name) return p;
    return creature["parts"][0];
  }

  fs::path dir_;
  std::string log_;
};

TEST_F(SceneRunTest, StateDumpHasEveryField) {
  ASSERT_EQ(Run("steps 24\nstate s.json\n"), 0) << log_;
  EXPECT_EQ(Unexpected(), "");
  JsonValue s = State("s.json");
  for (const char* key : {"step", "breed", "age", "scene", "panel_mode", "camera", "dog", "toys",
                          "stimuli", "praise_request", "sounds", "behavior_path"})
    EXPECT_TRUE(s.Has(key)) << key;
  EXPECT_EQ(s["step"].number, 24);
  EXPECT_EQ(s["breed"].number, 1);
  EXPECT_EQ(s["age"].number, 1);
  EXPECT_EQ(s["scene"].number, 1);
  EXPECT_EQ(s["panel_mode"].number, 0);
  for (const char* key : {"position", "orientation", "focal"}) EXPECT_TRUE(s["camera"].Has(key)) << key;
  EXPECT_EQ(s["camera"]["orientation"].Size(), 4u);
  ASSERT_EQ(s["toys"].Size(), 1u);
  EXPECT_EQ(s["toys"][0]["kind"].text, "football");
  const JsonValue& ball = s["toys"][0]["parts"][0];
  for (const char* key : {"name", "class", "position", "orientation", "velocity", "angular_velocity",
                          "radii", "lowest", "hidden", "bounds"})
    EXPECT_TRUE(ball.Has(key)) << key;
  EXPECT_EQ(ball["class"].text, "Football");
  // The ball is round: its lowest point lies one radius below its centre.
  EXPECT_NEAR(ball["lowest"].number, ball["position"][1].number - ball["radii"][1].number, 1e-3);
  EXPECT_EQ(s["behavior_path"].type, JsonValue::Type::kArray);
  if (HaveDog()) {
    EXPECT_GT(s["dog"]["parts"].Size(), 5u);
    EXPECT_GT(s["behavior_path"].Size(), 0u);
  }
}

TEST_F(SceneRunTest, TheDogLoadsAndStands) {
  if (!HaveDog()) GTEST_SKIP() << "no dog files in " TOVIK_DATA_DIR;
  ASSERT_EQ(Run("steps 96\nstate s.json\n"), 0) << log_;
  EXPECT_EQ(Unexpected(), "");
  JsonValue s = State("s.json");
  const JsonValue& dog = s["dog"];
  ASSERT_FALSE(dog.IsNull());
  for (const JsonValue& p : dog["parts"].items) {
    const P3 at = Vec(p["position"]);
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << p["name"].text;
    EXPECT_GT(at.y, -0.05) << p["name"].text << " is below the floor";
  }
  const JsonValue& chest = Part(dog, "Chest");
  EXPECT_EQ(chest["name"].text, "Chest");
  EXPECT_GT(chest["position"][1].number, 0.1);  // held up by its legs
  EXPECT_LT(std::fabs(chest["velocity"][1].number), 1.0);
}

TEST_F(SceneRunTest, ABallDroppedFromAHeightBouncesAndSettles) {
  // Far from the dog, so nothing but the floor touches it.
  std::string script = "steps 1\nplace toy 0 -12 3 -12\n";
  for (int i = 0; i < 60; ++i) script += "steps 2\nstate s" + std::to_string(i) + ".json\n";
  ASSERT_EQ(Run(script), 0) << log_;
  EXPECT_EQ(Unexpected(), "");
  std::vector<double> y;
  for (int i = 0; i < 60; ++i) y.push_back(State("s" + std::to_string(i) + ".json")["toys"][0]["parts"][0]["position"][1].number);
  const size_t first_low = static_cast<size_t>(std::min_element(y.begin(), y.begin() + 20) - y.begin());
  EXPECT_LT(y[first_low], 0.5);  // reached the floor (radius 0.4)
  const double rebound = *std::max_element(y.begin() + static_cast<long>(first_low), y.begin() + 40);
  EXPECT_GT(rebound, 0.6) << "no bounce";
  EXPECT_LT(rebound, 3.0);  // and lower than the drop
  for (size_t i = 50; i < 60; ++i) EXPECT_NEAR(y[i], 0.4, 0.05) << "step " << i;
}

TEST_F(SceneRunTest, PressDragReleaseOnTheBallThrowsItAwayFromTheViewer) {
  // The ball is put 10 units in front of the camera as it stands after the title.
  ASSERT_EQ(Run("steps 24\nstate eye.json\n"), 0) << log_;
  JsonValue eye_state = State("eye.json");
  const P3 e = Vec(eye_state["camera"]["position"]), f = Forward(eye_state["camera"]["orientation"]);
  const double flat = std::max(std::hypot(f.x, f.z), 1e-6);
  const std::string prefix = "steps 24\nplace toy 0 " + std::to_string(e.x + 10 * f.x / flat) +
                             " 0.4 " + std::to_string(e.z + 10 * f.z / flat) + "\nsteps 2\n";
  ASSERT_EQ(Run(prefix + "state a.json\n"), 0) << log_;
  JsonValue a = State("a.json");
  const JsonValue& b = a["toys"][0]["parts"][0]["bounds"];
  const int x = static_cast<int>((b[0].number + b[2].number) / 2);
  const int y = static_cast<int>((b[1].number + b[3].number) / 2);
  ASSERT_GT(x, 0);
  ASSERT_LT(x, 640);
  ASSERT_GT(y, 50);
  ASSERT_LT(y, 480);
  std::string drag = "mouse-down " + std::to_string(x) + " " + std::to_string(y) + "\nstate held.json\n";
  // A third of a second sweeping the pointer up 200 pixels, then let go.
  for (int i = 1; i <= 8; ++i)
    drag += "steps 1\nmouse-move " + std::to_string(x) + " " + std::to_string(y - 25 * i) + "\n";
  drag += "state released.json\nmouse-up " + std::to_string(x) + " " + std::to_string(y - 200) +
          "\nstate thrown.json\nsteps 36\nstate after.json\n";
  ASSERT_EQ(Run(prefix + "state a.json\n" + drag), 0) << log_;
  EXPECT_EQ(Unexpected(), "");
  EXPECT_TRUE(State("held.json")["held"].boolean);
  JsonValue thrown = State("thrown.json");
  EXPECT_FALSE(thrown["held"].boolean);
  const P3 eye = Vec(a["camera"]["position"]);
  const double before = Distance(eye, Vec(a["toys"][0]["parts"][0]["position"]));
  const double released = Distance(eye, Vec(State("released.json")["toys"][0]["parts"][0]["position"]));
  const double after = Distance(eye, Vec(State("after.json")["toys"][0]["parts"][0]["position"]));
  EXPECT_GT(released, before + 0.5) << "the drag pushed it into the scene";
  EXPECT_GT(after, released + 0.3) << "and it flew on after the release";
  EXPECT_GT(after, before + 1.5) << "from " << before << " to " << after;
}

TEST_F(SceneRunTest, TheFlashlightPostsCatsHeadThenNotAgainWithinThreeSeconds) {
  // The floor at the left, above the tool bar; the presses are a second apart.
  const std::string press = "mouse-down 12 400\n";
  const std::string release = "mouse-up 12 400\nsteps 24\n";
  ASSERT_EQ(Run("gadget flashlight\nsteps 24\n" + press + "state p1.json\n" + release + press +
                "state p2.json\n" + release + press + "state p3.json\n" + release +
                "gadget bone\n" + press + "state bone.json\n" + release),
            0)
      << log_;
  EXPECT_EQ(Unexpected(), "");
  JsonValue p1 = State("p1.json");
  EXPECT_TRUE(Posted(p1, "CatsHead"));
  EXPECT_FALSE(p1["held"].boolean);
  EXPECT_FALSE(Posted(State("p2.json"), "CatsHead"));  // within 3 s: nothing, the timer stops
  EXPECT_TRUE(Posted(State("p3.json"), "CatsHead"));   // so the next press posts again
  EXPECT_FALSE(Posted(State("bone.json"), "CatsHead"));
  bool kitty = false;
  for (const JsonValue& s : p1["sounds"].items) kitty = kitty || s["name"].text == "Sounds\\kitty.wav";
  EXPECT_TRUE(kitty) << "the spot purrs as it moves";
}

TEST_F(SceneRunTest, TheCameraCutsToANewShotWhenTheDogLeavesTheView) {
  if (!HaveDog()) GTEST_SKIP() << "no dog files in " TOVIK_DATA_DIR;
  constexpr int kStates = 80;  // ten seconds, a look every eighth of a second
  std::string script = "steps 48\nplace dog 60 0.6 -60\n";
  for (int i = 0; i < kStates; ++i) script += "steps 3\nstate s" + std::to_string(i) + ".json\n";
  ASSERT_EQ(Run(script), 0) << log_;
  EXPECT_EQ(Unexpected(), "");
  std::vector<JsonValue> states;
  for (int i = 0; i < kStates; ++i) states.push_back(State("s" + std::to_string(i) + ".json"));
  // A shot lasts at least three seconds; then the camera cuts because the dog is out of view.
  int cut = -1;
  for (int i = 1; i < kStates && cut < 0; ++i)
    if (states[i]["camera"]["shot_seconds"].number < states[i - 1]["camera"]["shot_seconds"].number) cut = i;
  ASSERT_GE(cut, 0) << "no new shot";
  EXPECT_LE(cut, 25) << "the new shot came later than three seconds after the last";
  // A shot may go to the toy first, but the camera keeps cutting until it looks at the dog.
  bool found = false;
  for (int i = cut; i < kStates && !found; ++i) {
    const P3 look = Vec(states[i]["camera"]["look"]);
    const P3 chest = Vec(Part(states[i]["dog"], "Chest")["position"]);
    found = std::hypot(look.x - chest.x, look.z - chest.z) < 3.0;
  }
  EXPECT_TRUE(found) << "the camera never found the dog again";
}

TEST_F(SceneRunTest, SceneKindsLoadTheirPicturesAndToys) {
  ASSERT_EQ(Run("steps 24\nscreenshot k1.bmp\nstate k1.json\nscene 2\nsteps 2\nscreenshot k2.bmp\n"
                "state k2.json\nscene 3\nsteps 2\nscreenshot k3.bmp\nstate k3.json\n"),
            0)
      << log_;
  EXPECT_EQ(Unexpected(), "") << "every picture loads";
  struct Case {
    const char* name;
    int kind;
    const char* toy;
    size_t min, max;
  } cases[] = {{"k1", 1, "football", 1, 1}, {"k2", 2, "beach ball", 1, 1}, {"k3", 3, "balloon", 4, 6}};
  std::vector<std::vector<uint32_t>> shots;
  for (const Case& k : cases) {
    JsonValue s = State(std::string(k.name) + ".json");
    EXPECT_EQ(s["scene"].number, k.kind) << k.name;
    EXPECT_GE(s["toys"].Size(), k.min) << k.name;
    EXPECT_LE(s["toys"].Size(), k.max) << k.name;
    for (const JsonValue& t : s["toys"].items) EXPECT_EQ(t["kind"].text, k.toy) << k.name;
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    ASSERT_TRUE(testing::ReadBmp24(dir_ / (std::string(k.name) + ".bmp"), &w, &h, &px));
    shots.push_back(px);
  }
  EXPECT_NE(shots[0], shots[1]);
  EXPECT_NE(shots[1], shots[2]);
  EXPECT_NE(shots[0], shots[2]);
}

TEST_F(SceneRunTest, ABalloonPopsOnTheFifthToSeventhTouchAndReappearsAwayFromTheDog) {
  if (!HaveDog()) GTEST_SKIP() << "no dog files in " TOVIK_DATA_DIR;
  ASSERT_EQ(Run("scene 3\nsteps 30\nstate a.json\n"), 0) << log_;
  const P3 chest = Vec(Part(State("a.json")["dog"], "Chest")["position"]);
  // The first balloon is put against the dog's chest every step until it pops.
  std::string script = "scene 3\nsteps 30\n";
  const std::string place = "place toy 0 " + std::to_string(chest.x) + " " + std::to_string(chest.y) +
                            " " + std::to_string(chest.z) + "\n";
  for (int i = 0; i < 10; ++i) script += place + "steps 1\nstate t" + std::to_string(i) + ".json\n";
  ASSERT_EQ(Run(script), 0) << log_;
  EXPECT_EQ(Unexpected(), "");
  int touches = 0;
  bool popped = false;
  for (int i = 0; i < 10 && !popped; ++i) {
    JsonValue t = State("t" + std::to_string(i) + ".json");
    const P3 dog = Vec(t["dog"]["parts"][0]["position"]);
    for (const JsonValue& s : t["stimuli"].items) {
      const P3 at = Vec(s["position"]);
      if (s["name"].text == "BallMove" && Distance(at, chest) < 2.0) ++touches;
      if (s["name"].text == "BalloonPop") {
        popped = true;
        EXPECT_GE(at.x - dog.x, 4.5);
        EXPECT_LE(at.x - dog.x, 10.5);
        EXPECT_GE(at.z - dog.z, 4.5);
        EXPECT_LE(at.z - dog.z, 10.5);
      }
    }
  }
  EXPECT_TRUE(popped);
  EXPECT_GE(touches, 4) << "popped on touch " << touches + 1;
  EXPECT_LE(touches, 6) << "popped on touch " << touches + 1;
}

TEST_F(SceneRunTest, ArrowKeysTakeTheViewAndDeveloperKeysNeedAltAndF10AtF5) {
  ASSERT_EQ(Run("steps 24\nstate a.json\nkey-down Left\nsteps 12\nkey-up Left\nstate turned.json\n"
                "key 4\nstate ungated.json\n"
                "key-down Left Alt\nkey-down F10\nkey F5\nkey-up F10\nkey-up Left Alt\n"
                "key 4\nsteps 1\nstate gated.json\n"),
            0)
      << log_;
  EXPECT_EQ(Unexpected(), "");
  JsonValue a = State("a.json"), turned = State("turned.json");
  EXPECT_FALSE(turned["camera"]["auto"].boolean);
  double moved = 0;
  for (size_t i = 0; i < 4; ++i)
    moved += std::fabs(a["camera"]["orientation"][i].number - turned["camera"]["orientation"][i].number);
  EXPECT_GT(moved, 0.01) << "the view turned";
  EXPECT_EQ(State("ungated.json")["breed"].number, 1);
  JsonValue gated = State("gated.json");
  EXPECT_EQ(gated["breed"].number, 2);
  EXPECT_EQ(gated["age"].number, 1);
  if (HaveDog("YBoxer")) {
    EXPECT_FALSE(gated["dog"].IsNull());
  }
}

TEST_F(SceneRunTest, BadSceneCommandsStopTheRunWithTheLine) {
  const char* cases[] = {"mouse-down 10",      "mouse-move 1 2 3",  "mouse-up x 2",
                         "key Nope",           "key-down",          "scene 4",
                         "dog 4 1",            "dog 1 0",           "stimulus CatsHead 1 2",
                         "stimulus Run 1 2 nan", "place toy 7 0 0 0", "place cat 0 0 0",
                         "gadget torch",       "state"};
  for (const char* c : cases) {
    EXPECT_EQ(Run(std::string("steps 1\n") + c + "\n"), 1) << c;
    EXPECT_NE(log_.find("line 2:"), std::string::npos) << c << ": " << log_;
  }
}

TEST_F(SceneRunTest, PostedStimuliAppearWithTheirPlaceOrTheCamerasForOneStep) {
  ASSERT_EQ(Run("steps 2\nstimulus TrainSit 1 0 2\nstimulus TrainCome\nstate a.json\nsteps 2\n"
                "state b.json\n"),
            0)
      << log_;
  JsonValue a = State("a.json");
  ASSERT_TRUE(Posted(a, "TrainSit"));
  ASSERT_TRUE(Posted(a, "TrainCome"));
  for (const JsonValue& s : a["stimuli"].items) {
    if (s["name"].text == "TrainSit") {
      EXPECT_EQ(Vec(s["position"]).z, 2.0);
    }
    if (s["name"].text == "TrainCome") {
      EXPECT_LT(Distance(Vec(s["position"]), Vec(a["camera"]["position"])), 1e-3);
    }
  }
  EXPECT_FALSE(Posted(State("b.json"), "TrainSit"));
}

}  // namespace
}  // namespace tovik
