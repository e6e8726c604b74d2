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
#include <set>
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
                          "stimuli", "praise_request", "sounds", "behavior_path", "trainer"})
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
  for (const char* key : {"current_command", "repeat_count", "level", "praise_open", "praise_blink",
                          "praise_seconds", "command_seconds", "obedience", "learned", "marker"})
    EXPECT_TRUE(s["trainer"].Has(key)) << key;
  EXPECT_EQ(s["trainer"]["obedience"].Size(), 9u);
  EXPECT_EQ(s["trainer"]["learned"].Size(), 9u);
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

// The 16 colours of an 8-bit BMP's colour table as 0x00RRGGBB; empty when unreadable.
std::vector<uint32_t> FloorColours(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 54 + 64) return {};
  const size_t table = 14 + (b[14] | b[15] << 8);
  std::vector<uint32_t> out;
  for (size_t i = 0; i < 16 && table + 4 * i + 3 < b.size(); ++i)
    out.push_back(uint32_t(b[table + 4 * i + 2]) << 16 | uint32_t(b[table + 4 * i + 1]) << 8 | b[table + 4 * i]);
  return out;
}

// Which of the floor band's shades (0 plain, 1 shadow, 2 lit) rgb shows, or -1 for none.
int FloorShade(const std::vector<uint32_t>& floor, uint32_t rgb) {
  auto channel = [](uint32_t c, int shift) { return double((c >> shift) & 255); };
  for (uint32_t c : floor) {
    for (int shade = 0; shade < 3; ++shade) {
      bool same = true;
      for (int shift : {0, 8, 16}) {
        const double v = channel(c, shift);
        const double want = (shade == 0 ? v : shade == 1 ? 0.7 * v : 0.5 * v + 127.5) * 255 / 256;
        same = same && std::fabs(channel(rgb, shift) - want) <= 2.5;
      }
      if (same) return shade;
    }
  }
  return -1;
}

TEST_F(SceneRunTest, TheFlashlightOverTheDogsShadowShowsOnlyFloorShadesInEveryScene) {
  if (!HaveDog("OPoodle")) GTEST_SKIP() << "no dog files in " TOVIK_DATA_DIR;
  const char* floors[] = {"fieldmip.bmp", "smip.bmp", "floor3d.bmp"};
  for (int kind = 1; kind <= 3; ++kind) {
    const std::vector<uint32_t> floor = FloorColours(fs::path(TOVIK_DATA_DIR) / "Bitmaps" / floors[kind - 1]);
    ASSERT_EQ(floor.size(), 16u) << floors[kind - 1];
    // A fixed camera, so that the press lands where the first picture showed the shadow: the
    // shot director's framing follows the dog's smallest differences.
    const std::string start =
        "scene " + std::to_string(kind) + "\ndog 3 3\ngadget flashlight\ncamera 10 3.07 0 0.3 1 0 250\nseconds 2\n";
    ASSERT_EQ(Run(start + "screenshot a.bmp\nstate a.json\n"), 0) << log_;
    int w = 0, h = 0;
    std::vector<uint32_t> before, after;
    ASSERT_TRUE(testing::ReadBmp24(dir_ / "a.bmp", &w, &h, &before));
    auto shade = [&](const std::vector<uint32_t>& shot, int x, int y) {
      return FloorShade(floor, shot[size_t(y) * w + x]);
    };
    // The dog's shadow lies under it, within its bounds (which hold the shadows): press on the
    // shadow pixel nearest the middle of the shadow there.
    int left = w, top = h, right = 0, bottom = 0;
    const JsonValue a = State("a.json");
    for (const JsonValue& p : a["dog"]["parts"].items) {
      const JsonValue& b = p["bounds"];
      if (b[2].number <= b[0].number) continue;
      left = std::min(left, int(b[0].number)), top = std::min(top, int(b[1].number));
      right = std::max(right, int(b[2].number)), bottom = std::max(bottom, int(b[3].number));
    }
    long sx = 0, sy = 0, n = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, h); ++y) {
      for (int x = std::max(left, 0); x < std::min(right, w); ++x) {
        if (shade(before, x, y) == 1) sx += x, sy += y, ++n;
      }
    }
    std::set<uint32_t> body;
    for (size_t i = 0; i < before.size(); ++i)
      if (FloorShade(floor, before[i]) < 0) body.insert(before[i]);
    ASSERT_GT(n, 500) << "no shadow in scene " << kind;
    // Press where the shadow lies farthest from anything drawn over the floor (the dog's body,
    // a balloon in front), so the press meets the floor: a multi-source walk from every pixel
    // of no floor shade gives each pixel its distance to the nearest one.
    std::vector<int> away(before.size(), -1);
    std::vector<size_t> queue;
    for (size_t i = 0; i < before.size(); ++i)
      if (FloorShade(floor, before[i]) < 0) away[i] = 0, queue.push_back(i);
    for (size_t q = 0; q < queue.size(); ++q) {
      const int x = int(queue[q] % size_t(w)), y = int(queue[q] / size_t(w));
      const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
      for (const auto& nb : next) {
        if (nb[0] < 0 || nb[0] >= w || nb[1] < 0 || nb[1] >= h) continue;
        const size_t k = size_t(nb[1]) * w + nb[0];
        if (away[k] < 0) away[k] = away[queue[q]] + 1, queue.push_back(k);
      }
    }
    int px = -1, py = -1;
    long best = -1;
    int deepest = -1;
    for (int y = std::max(top, 0); y < std::min(bottom, h); ++y) {
      for (int x = std::max(left, 0); x < std::min(right, w); ++x) {
        if (shade(before, x, y) != 1) continue;
        const int deep = away[size_t(y) * w + x];
        const long d = (x - sx / n) * (x - sx / n) + (y - sy / n) * (y - sy / n);
        if (deep > deepest || (deep == deepest && d < best)) deepest = deep, best = d, px = x, py = y;
      }
    }
    const std::string at = std::to_string(px) + " " + std::to_string(py);
    const std::string near = std::to_string(px + 2) + " " + std::to_string(py + 1);
    ASSERT_EQ(Run(start + "mouse-down " + at + "\nsteps 1\nmouse-move " + near + "\nsteps 1\nmouse-move " + at +
                  "\nsteps 1\nscreenshot b.bmp\nstate b.json\n"),
              0)
        << log_;
    EXPECT_EQ(Unexpected(), "");
    EXPECT_FALSE(State("b.json")["held"].boolean) << "the press was on the floor";
    ASSERT_TRUE(testing::ReadBmp24(dir_ / "b.bmp", &w, &h, &after));
    // Every pixel is a floor shade or a colour the picture showed before the spot came, and
    // both the spot and the shadow show. The dog, three steps on, has moved a little and may
    // show a few hundred pixels of a shade it did not; stray colours where the spot met the
    // shadow came to thousands.
    int count[3] = {0, 0, 0}, stray = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int is = shade(after, x, y);
        if (is >= 0) ++count[is];
        else if (!body.count(after[size_t(y) * w + x])) ++stray;
      }
    }
    EXPECT_LT(stray, 1000) << "pixels of no floor shade in scene " << kind;
    EXPECT_GT(count[1], 500) << "the shadow, scene " << kind;
    EXPECT_GT(count[2], 500) << "the spot, scene " << kind;
  }
}

TEST_F(SceneRunTest, ATrickIsWatchedToItsEndWithoutACut) {
  if (!HaveDog()) GTEST_SKIP() << "no dog files in " TOVIK_DATA_DIR;
  // Alone for 20 s, the camera takes random shots; then told to sit every half second for
  // 30 s, the dog is sitting on command nearly the whole time (a sit may end just before the
  // next command) and the shot holds.
  std::string script = "steps 480\n";
  for (int i = 0; i < 60; ++i) script += "stimulus TrainSit\nsteps 12\nstate s" + std::to_string(i) + ".json\n";
  ASSERT_EQ(Run(script, "--seed 5 --size 640x480"), 0) << log_;
  EXPECT_EQ(Unexpected(), "");
  double last = -1;
  int sitting = 0;
  for (int i = 0; i < 60; ++i) {
    JsonValue s = State("s" + std::to_string(i) + ".json");
    for (const JsonValue& name : s["behavior_path"].items) sitting += name.text == "sit";
    const double shot = s["camera"]["shot_seconds"].number;
    EXPECT_GT(shot, last) << "a cut at state " << i;
    last = shot;
  }
  EXPECT_GE(sitting, 54);
}

TEST_F(SceneRunTest, APressOnTheNoseGrabsTheDog) {
  // The home shot faces the dog: its nose is in front of everything else under it.
  for (const char* dog : {"dog 1 3", "dog 2 3", "dog 3 3", "dog 1 1"}) {
    ASSERT_EQ(Run(std::string(dog) + "\nseconds 1\nstate a.json\n"), 0) << log_;
    JsonValue a = State("a.json");
    const JsonValue& b = Part(a["dog"], "Nose")["bounds"];
    ASSERT_EQ(Part(a["dog"], "Nose")["name"].text, "Nose");
    const std::string at = std::to_string(int(b[0].number + b[2].number) / 2) + " " +
                           std::to_string(int(b[1].number + b[3].number) / 2);
    ASSERT_EQ(Run(std::string(dog) + "\nseconds 1\nmouse-down " + at + "\nsteps 2\nstate b.json\n"), 0) << log_;
    JsonValue held = State("b.json");
    EXPECT_TRUE(held["held"].boolean) << dog;
    EXPECT_EQ(held["cursor"].number, 6) << dog << ": the grabbing hand, not the bone";
  }
}

// Left alone for three minutes, every scene, breed and age (a Latin square: each scene sees each
// breed and each age once), at several seeds and window sizes: the camera keeps the dog an eighth
// of the window high at least 75% of the time, never under 24 pixels for more than 5 s, and its
// shots still vary.
struct Alone {
  int scene, breed, age;
  unsigned seed;
  int width, height;
};

void PrintTo(const Alone& c, std::ostream* out) {
  *out << "scene " << c.scene << ", dog " << c.breed << " " << c.age << ", seed " << c.seed << ", " << c.width << "x"
       << c.height;
}

class AloneRunTest : public SceneRunTest, public ::testing::WithParamInterface<Alone> {};

std::string AloneName(const ::testing::TestParamInfo<Alone>& info) {
  const char* breeds[] = {"Rover", "Boxer", "Poodle"};
  const char* ages[] = {"Puppy", "Teen", "Adult"};
  return std::string("Scene") + std::to_string(info.param.scene) + ages[info.param.age - 1] +
         breeds[info.param.breed - 1];
}

TEST_P(AloneRunTest, TheCameraKeepsTheDogInFrame) {
  const Alone& c = GetParam();
  const char* models[3][3] = {{"YRover", "MRover", "ORover"}, {"YBoxer", "MBoxer", "OBoxer"},
                              {"YPoodle", "MPoodle", "OPoodle"}};
  if (!HaveDog(models[c.breed - 1][c.age - 1])) GTEST_SKIP() << "no dog files in " TOVIK_DATA_DIR;
  constexpr int kSeconds = 180;
  std::string script = "scene " + std::to_string(c.scene) + "\ndog " + std::to_string(c.breed) + " " +
                       std::to_string(c.age) + "\n";
  for (int i = 0; i < kSeconds; ++i) script += "steps 24\nstate s" + std::to_string(i) + ".json\n";
  ASSERT_EQ(Run(script, "--seed " + std::to_string(c.seed) + " --size " + std::to_string(c.width) + "x" +
                            std::to_string(c.height)),
            0)
      << log_;
  EXPECT_EQ(Unexpected(), "");
  int framed = 0, small = 0, longest_small = 0, shots = 0;
  double last_shot = 1e9, near = 1e9, far = 0, short_lens = 1e9, long_lens = 0;
  for (int i = 0; i < kSeconds; ++i) {
    JsonValue s = State("s" + std::to_string(i) + ".json");
    int top = c.height, bottom = 0, left = c.width, right = 0;
    for (const JsonValue& p : s["dog"]["parts"].items) {
      const JsonValue& b = p["bounds"];
      if (b[2].number <= b[0].number || p["hidden"].boolean) continue;
      top = std::min(top, int(b[1].number)), bottom = std::max(bottom, int(b[3].number));
      left = std::min(left, int(b[0].number)), right = std::max(right, int(b[2].number));
    }
    // The part of the dog's rectangle inside the window.
    const bool across = right > 0 && left < c.width;
    const int tall = across ? std::max(0, std::min(bottom, c.height) - std::max(top, 0)) : 0;
    framed += tall * 8 >= c.height;
    small = tall < 24 ? small + 1 : 0;
    longest_small = std::max(longest_small, small);
    const JsonValue& cam = s["camera"];
    if (cam["shot_seconds"].number < last_shot) ++shots;
    last_shot = cam["shot_seconds"].number;
    near = std::min(near, cam["distance"].number), far = std::max(far, cam["distance"].number);
    short_lens = std::min(short_lens, cam["focal"].number), long_lens = std::max(long_lens, cam["focal"].number);
  }
  EXPECT_GE(framed, kSeconds * 3 / 4) << "seconds of " << kSeconds << " with the dog an eighth high";
  EXPECT_LE(longest_small, 5) << "seconds on end with the dog under 24 pixels";
  EXPECT_GE(shots, 8) << "new shots in three minutes";
  EXPECT_GT(far / near, 2.0) << "distances from " << near << " to " << far;
  EXPECT_GT(long_lens / short_lens, 1.5) << "focal lengths from " << short_lens << " to " << long_lens;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, AloneRunTest,
                         ::testing::Values(Alone{1, 1, 1, 31, 640, 480}, Alone{1, 2, 2, 32, 800, 600},
                                           Alone{1, 3, 3, 33, 1024, 768}, Alone{2, 1, 2, 34, 640, 480},
                                           Alone{2, 2, 3, 35, 800, 600}, Alone{2, 3, 1, 36, 1024, 768},
                                           Alone{3, 1, 3, 37, 640, 480}, Alone{3, 2, 1, 38, 800, 600},
                                           Alone{3, 3, 2, 39, 1024, 768}),
                         AloneName);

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
