// The dogs in the real program, headless through the scenario runner: loaded by breed and age,
// called, trained, put to sleep and dropped, checked from the runner's state dumps.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "math/vec3.h"
#include "tests/dogs/kit/live_dog.h"
#include "tests/lib/json_value.h"

namespace tovik::testing {
namespace {

namespace fs = std::filesystem;

class DogRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(TOVIK_BINARY_DIR "/tovik")) GTEST_SKIP() << "the program is not built";
    dir_ = fs::temp_directory_path() /
           ("tovik_dogs_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "run");
    ::chmod((dir_ / "run").c_str(), 0700);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the script in a quiet world (no passing cars to turn the dog's head); answers the
  // exit code. DOGS_SEED, when set, replaces the default seed (to take the measures with others).
  int Run(const std::string& script, int seed = DefaultSeed()) {
    std::ofstream(dir_ / "script.txt") << "ambient off\n" << script;
    const std::string cmd = "cd " + dir_.string() + " && env XDG_RUNTIME_DIR=" + (dir_ / "run").string() +
                            " timeout 60 " TOVIK_BINARY_DIR "/tovik --headless --script script.txt --seed " +
                            std::to_string(seed) + " --size 640x480 --data " TOVIK_DATA_DIR " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static int DefaultSeed() {
    const char* env = std::getenv("DOGS_SEED");
    return env ? std::atoi(env) : 11;
  }
  std::string State(const std::string& name) const {
    std::ifstream in(dir_ / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The position of the dog's part of that name in a state dump; NaN when it is not there.
  static Vec3 PartPosition(const std::string& state, const std::string& part) {
    const float nan = std::nanf("");
    size_t at = state.find("\"name\":\"" + part + "\"");
    if (at == std::string::npos) return Vec3(nan, nan, nan);
    at = state.find("\"position\":[", at);
    if (at == std::string::npos) return Vec3(nan, nan, nan);
    float x, y, z;
    if (std::sscanf(state.c_str() + at, "\"position\":[%f,%f,%f]", &x, &y, &z) != 3) return Vec3(nan, nan, nan);
    return Vec3(x, y, z);
  }
  static bool PraiseRequested(const std::string& state) {
    return state.find("\"praise_request\":true") != std::string::npos;
  }
  static std::string Load(int breed, int age) {
    return "dog " + std::to_string(breed) + " " + std::to_string(age) + "\nsteps 24\n";
  }

  fs::path dir_;
};

constexpr int kPerSecond = 24;

// A script and the state dumps it writes while time runs.
struct Script {
  std::string text;
  int dumps = 0;
  Script& Do(const std::string& line) {
    text += line + "\n";
    return *this;
  }
  // Runs the seconds given, dumping the state every `every` steps.
  Script& Watch(float seconds, int every) {
    for (int i = 0; i < static_cast<int>(seconds * kPerSecond) / every; ++i) {
      text += "steps " + std::to_string(every) + "\nstate t" + std::to_string(dumps++) + ".json\n";
    }
    return *this;
  }
};

// The dog's part of that name in a state dump; a null value when there is none.
const JsonValue& DogPart(const JsonValue& state, const std::string& name) {
  static const JsonValue kNone;
  const JsonValue& parts = state["dog"]["parts"];
  for (size_t i = 0; i < parts.Size(); ++i) {
    if (parts[i]["name"].text == name) return parts[i];
  }
  return kNone;
}

Vec3 Triple(const JsonValue& v) {
  return Vec3(static_cast<float>(v[0].number), static_cast<float>(v[1].number), static_cast<float>(v[2].number));
}
Vec3 PositionOf(const JsonValue& state, const std::string& part) { return Triple(DogPart(state, part)["position"]); }
// The y of the part's up axis, from its orientation [x, y, z, w].
float UpOf(const JsonValue& state, const std::string& part) {
  const JsonValue& q = DogPart(state, part)["orientation"];
  return static_cast<float>(1.0 - 2.0 * (q[0].number * q[0].number + q[2].number * q[2].number));
}
// UpOf with a rise toward the head (+x up) not counted: a sitting dog is upright too.
float UprightOf(const JsonValue& state, const std::string& part) {
  const JsonValue& q = DogPart(state, part)["orientation"];
  const double rise = 2.0 * (q[0].number * q[1].number + q[3].number * q[2].number);
  const double up = UpOf(state, part);
  return static_cast<float>(rise > 0.0 ? std::sqrt(up * up + rise * rise) : up);
}
// The lowest point of the lowest paw, or of any part.
float PawsLowest(const JsonValue& state) {
  double lowest = 1e9;
  for (const char* paw : {"FrontLeftPaw", "FrontRightPaw", "BackLeftPaw", "BackRightPaw"}) {
    lowest = std::fmin(lowest, DogPart(state, paw)["lowest"].number);
  }
  return static_cast<float>(lowest);
}
float DogLowest(const JsonValue& state) {
  double lowest = 1e9;
  const JsonValue& parts = state["dog"]["parts"];
  for (size_t i = 0; i < parts.Size(); ++i) lowest = std::fmin(lowest, parts[i]["lowest"].number);
  return static_cast<float>(lowest);
}
// The chest's height as the model is built, standing on straight legs: paw, two half legs and
// the chest's rise above the hips. Heights are measured against it rather than against the
// dog of the moment, which may be crouched in a stretch or lying.
float StandingHeight(const JsonValue& state) {
  return static_cast<float>(DogPart(state, "FrontLeftPaw")["radii"][1].number +
                            2.0 * DogPart(state, "FrontLeftLeg")["radii"][1].number +
                            0.35 * DogPart(state, "Shoulders")["radii"][1].number);
}

// Checks that some dogs do not pass yet, with what they lack. A listed check that passes
// fails the test, so that its line is deleted once the dog can do it.
struct Lacking {
  const char* check;
  int breed, age;
  const char* missing;
};
// Every dog walks on planted legs now; a dog that falls short again is listed here.
const std::vector<Lacking> kLacking = {};

// Expects `passed` of the check; for a dog listed as lacking it, skips with the reason instead.
void Check(const char* check, const DogCase& dog, bool passed, const std::string& detail) {
  for (const Lacking& l : kLacking) {
    if (std::string(l.check) != check || l.breed != dog.breed || l.age != dog.age) continue;
    if (passed) {
      ADD_FAILURE() << check << " passes now: delete its line in kLacking";
      return;
    }
    GTEST_SKIP() << l.missing << " (" << detail << ")";
  }
  EXPECT_TRUE(passed) << check << ": " << detail;
}

// Every number of every part is finite (the dump writes null for any other).
bool AllFinite(const JsonValue& state) {
  const JsonValue& parts = state["dog"]["parts"];
  if (parts.Size() == 0) return false;
  for (size_t i = 0; i < parts.Size(); ++i) {
    for (const char* key : {"position", "orientation", "velocity", "angular_velocity", "lowest"}) {
      const JsonValue& v = parts[i][key];
      if (v.type == JsonValue::Type::kNumber) continue;
      for (size_t k = 0; k < v.Size(); ++k) {
        if (v[k].type != JsonValue::Type::kNumber) return false;
      }
      if (v.type != JsonValue::Type::kArray) return false;
    }
  }
  return true;
}
// The angle in radians between two parts' orientations.
float AngleBetween(const JsonValue& state, const std::string& a, const std::string& b) {
  const JsonValue& p = DogPart(state, a)["orientation"];
  const JsonValue& q = DogPart(state, b)["orientation"];
  double dot = 0;
  for (size_t i = 0; i < 4; ++i) dot += p[i].number * q[i].number;
  return static_cast<float>(2.0 * std::acos(std::fmin(1.0, std::fabs(dot))));
}

// Every dog through the runner, with the state dumps of one run.
class EveryDogRun : public DogRun, public ::testing::WithParamInterface<DogCase> {
 protected:
  // Loads the dog and lets it wake: at 8 s it stands wagging after its waking stretch and yawn.
  static Script Settled() {
    Script s;
    s.Do("dog " + std::to_string(GetParam().breed) + " " + std::to_string(GetParam().age)).Do("steps 192");
    s.Do("state t0.json").dumps = 1;
    return s;
  }
  // Runs the script and reads its dumps; an empty list when the run or a dump failed.
  std::vector<JsonValue> Timeline(const Script& s) {
    std::vector<JsonValue> states;
    if (Run(s.text) != 0) {
      ADD_FAILURE() << "the run failed";
      return states;
    }
    for (int i = 0; i < s.dumps; ++i) {
      JsonValue v;
      if (!ReadJsonFile((dir_ / ("t" + std::to_string(i) + ".json")).string(), &v)) {
        ADD_FAILURE() << "state dump " << i << " does not read";
        return {};
      }
      states.push_back(std::move(v));
    }
    return states;
  }
  static bool Knows(int min_age) { return GetParam().age >= min_age; }
};

std::string RunCaseName(const ::testing::TestParamInfo<DogCase>& info) { return DogName(info.param); }

// Sit: within 4 s the rear is clearly lower than the chest, it stays so for 2 s, and the
// praise request was raised.
TEST_P(EveryDogRun, SitsWithinFourSecondsAndHoldsIt) {
  Script s = Settled();
  const auto states = Timeline(s.Do("stimulus TrainSit 0 2 10").Watch(6, 2));
  ASSERT_FALSE(states.empty());
  bool praised = false;
  int sitting = 0, longest = 0;
  for (size_t i = 1; i < states.size(); ++i) {
    praised = praised || states[i]["praise_request"].boolean;
    const float chest = PositionOf(states[i], "Chest").y;
    const bool down = PositionOf(states[i], "Rear").y < chest - 0.08f * chest - 0.02f;
    sitting = down ? sitting + 2 : 0;
    // A sit that began within 4 s.
    if (static_cast<int>(2 * i) - sitting <= 4 * kPerSecond) longest = std::max(longest, sitting);
  }
  EXPECT_TRUE(praised);
  Check("sit", GetParam(), longest >= 2 * kPerSecond, "sat " + std::to_string(longest) + " steps");
}

// Lie down (teens and adults): within 5 s the chest is below half its standing height.
TEST_P(EveryDogRun, LiesDownWithinFiveSeconds) {
  if (!Knows(2)) GTEST_SKIP() << "a puppy does not know Lie down";
  Script s = Settled();
  const auto states = Timeline(s.Do("stimulus TrainLie 0 2 10").Watch(5, 2));
  ASSERT_FALSE(states.empty());
  const float standing = StandingHeight(states[0]);
  float lowest = standing;
  for (const JsonValue& st : states) lowest = std::fmin(lowest, PositionOf(st, "Chest").y);
  EXPECT_LT(lowest, 0.5f * standing);
}

// Jump (teens and adults): within 4 s every paw is off the floor at once.
TEST_P(EveryDogRun, JumpsWithAllPawsOffTheFloor) {
  if (!Knows(2)) GTEST_SKIP() << "a puppy does not know Jump";
  Script s = Settled();
  const auto states = Timeline(s.Do("stimulus TrainJump 0 2 10").Watch(4, 1));
  ASSERT_FALSE(states.empty());
  float highest = -1.0f;
  for (const JsonValue& st : states) highest = std::fmax(highest, PawsLowest(st));
  // Visibly: the paws clear the floor by a good part of the dog's height, and it lands upright.
  EXPECT_GT(highest, 0.4f * StandingHeight(states[0]));
  EXPECT_GT(UpOf(states.back(), "Chest"), 0.9f);
  EXPECT_EQ(states.back()["behavior_path"][2].text, "jump");
}

// Speak: the jaw opens and a bark is asked for.
TEST_P(EveryDogRun, SpeaksWithOpenJawAndABark) {
  Script s = Settled();
  // A sound shows in the first dump after it only, so every step is dumped.
  const auto states = Timeline(s.Do("stimulus TrainSpeak 0 2 10").Watch(3, 1));
  ASSERT_FALSE(states.empty());
  float widest = 0.0f;
  bool barked = false;
  for (const JsonValue& st : states) {
    widest = std::fmax(widest, AngleBetween(st, "Jaw", "Head"));
    for (size_t k = 0; k < st["sounds"].Size(); ++k) {
      // A bark of the data folder ("Sounds\\RovrBrkO.wav" and the like), so that it can play.
      std::string name = st["sounds"][k]["name"].text;
      if (name.find("Brk") == std::string::npos) continue;
      std::replace(name.begin(), name.end(), '\\', '/');
      barked = barked || fs::exists(fs::path(TOVIK_DATA_DIR) / name);
    }
  }
  EXPECT_GT(widest, 0.3f);
  EXPECT_TRUE(barked);
}

// Sleep: down from 5 s on until "Awake" at 11 s, with the lids over the eyes wherever the
// camera sees one, from 7 s on the head resting low and the tail lying below the back; up
// again within 8 s of waking. (The activity clock's urge to play or wander,
// about every 21 s, still wakes a sleeping dog; with this seed none comes in those 11 s.)
TEST_P(EveryDogRun, SleepsUntilAwakeWithItsEyesShut) {
  Script s = Settled();
  s.Do("stimulus Sleep 0 2 10").Watch(11, 12);
  const int woken = s.dumps;
  const auto states = Timeline(s.Do("stimulus Awake 0 2 10").Watch(8, 12));
  ASSERT_FALSE(states.empty());
  const float standing = StandingHeight(states[0]);
  float highest = 0.0f, after = 0.0f;
  int eyes_seen = 0;
  for (int i = 11; i < woken; ++i) {
    const JsonValue& st = states[i];
    highest = std::fmax(highest, PositionOf(st, "Chest").y);
    for (const char* side : {"Left", "Right"}) {
      const JsonValue& eye = DogPart(st, std::string(side) + "Eye")["bounds"];
      const JsonValue& lid = DogPart(st, std::string(side) + "Eyelid")["bounds"];
      if (eye[2].number <= eye[0].number) continue;  // not in view
      ++eyes_seen;
      EXPECT_LE(lid[0].number, eye[0].number + 1) << side << " at dump " << i;
      EXPECT_LE(lid[1].number, eye[1].number + 1) << side << " at dump " << i;
      EXPECT_GE(lid[2].number, eye[2].number - 1) << side << " at dump " << i;
      EXPECT_GE(lid[3].number, eye[3].number - 1) << side << " at dump " << i;
    }
  }
  EXPECT_GT(eyes_seen, 0);
  EXPECT_LT(highest, 0.7f * standing);
  for (int i = 14; i < woken; ++i) {
    const JsonValue& st = states[i];
    EXPECT_LT(DogPart(st, "Head")["lowest"].number, 0.45 * standing) << "head up at dump " << i;
    const float back = PositionOf(st, "Rear").y + static_cast<float>(DogPart(st, "Rear")["radii"][1].number);
    const JsonValue& parts = st["dog"]["parts"];
    for (size_t k = 0; k < parts.Size(); ++k) {
      const std::string& name = parts[k]["name"].text;
      if (name.rfind("Tail", 0) != 0 && name.rfind("Pompom", 0) != 0) continue;
      EXPECT_LT(Triple(parts[k]["position"]).y, back) << name << " above the back at dump " << i;
    }
  }
  for (size_t i = woken; i < states.size(); ++i) after = std::fmax(after, PositionOf(states[i], "Chest").y);
  Check("wake", GetParam(), after > 0.85f * standing,
        "up to " + std::to_string(after / standing) + " of its standing height");
}

// Dropped from 4 units, the dog lands and stands again within 6 s.
TEST_P(EveryDogRun, LandsAndStandsWhenDropped) {
  Script s = Settled();
  const auto states = Timeline(s.Do("place dog 0 4 0").Watch(6, 2));
  ASSERT_FALSE(states.empty());
  const float standing = StandingHeight(states[0]);
  bool landed = false, stood = false;
  for (size_t i = 1; i < states.size() && !stood; ++i) {
    ASSERT_TRUE(AllFinite(states[i])) << "at dump " << i;
    landed = landed || PawsLowest(states[i]) < 0.01f;
    stood = landed && UpOf(states[i], "Chest") > 0.7f &&
            std::fabs(PositionOf(states[i], "Chest").y - standing) < 0.2f * standing;
  }
  EXPECT_TRUE(landed);
  EXPECT_TRUE(stood);
}

// Left alone a minute, the dog stays upright and finite, and nothing of it sinks into the floor.
TEST_P(EveryDogRun, LivesAMinuteAloneOnItsFeet) {
  Script s = Settled();
  const auto states = Timeline(s.Watch(60, 12));
  ASSERT_FALSE(states.empty());
  float lowest_up = 1.0f, lowest = 1e9f;
  for (const JsonValue& st : states) {
    ASSERT_TRUE(AllFinite(st)) << "at step " << st["step"].number;
    lowest_up = std::fmin(lowest_up, UprightOf(st, "Chest"));
    lowest = std::fmin(lowest, DogLowest(st));
  }
  EXPECT_GT(lowest_up, 0.7f);
  EXPECT_GT(lowest, -0.1f) << "a part sinks into the floor";
}

INSTANTIATE_TEST_SUITE_P(AllDogs, EveryDogRun, ::testing::ValuesIn(AllDogs()), RunCaseName);

// A call from a floor point 8 units away: within 15 s the chest comes within 2 units of it.
struct Approach {
  DogCase dog;
  const char* stimulus;
  const char* from;
  float x, z;
};

std::vector<Approach> Approaches() {
  struct Call {
    const char* stimulus;
    int min_age;
  };
  static const Call kCalls[] = {{"TrainCome", 1}, {"CatsHead", 1}, {"TrainGotoBall", 3}, {"TrainHeel", 3}};
  struct Side {
    const char* name;
    float x, z;
  };
  static const Side kSides[] = {{"Front", 8, 0}, {"Beside", 0, 8}, {"Behind", -8, 0}};
  std::vector<Approach> all;
  for (const DogCase& dog : AllDogs()) {
    for (const Call& call : kCalls) {
      if (dog.age < call.min_age) continue;
      for (const Side& side : kSides) {
        all.push_back({dog, call.stimulus, side.name, side.x, side.z});
      }
    }
  }
  return all;
}

class DogApproach : public DogRun, public ::testing::WithParamInterface<Approach> {};

TEST_P(DogApproach, ComesWithinTwoUnitsInFifteenSeconds) {
  const Approach& a = GetParam();
  const std::string place = std::to_string(a.x) + " 0 " + std::to_string(a.z);
  Script s;
  s.Do("dog " + std::to_string(a.dog.breed) + " " + std::to_string(a.dog.age)).Do("steps 48");
  s.Do("stimulus " + std::string(a.stimulus) + " " + place).Watch(15, 12);
  ASSERT_EQ(Run(s.text), 0);
  float nearest = 1e9f;
  for (int i = 0; i < s.dumps; ++i) {
    JsonValue st;
    ASSERT_TRUE(ReadJsonFile((dir_ / ("t" + std::to_string(i) + ".json")).string(), &st)) << i;
    nearest = std::fmin(nearest, (PositionOf(st, "Chest") - Vec3(a.x, 0, a.z)).Length());
  }
  EXPECT_LT(nearest, 2.0f);
}

std::string ApproachName(const ::testing::TestParamInfo<Approach>& info) {
  return DogName(info.param.dog) + "_" + info.param.stimulus + "_" + info.param.from;
}
void PrintTo(const Approach& a, std::ostream* os) { *os << DogName(a.dog) << " " << a.stimulus << " " << a.from; }

INSTANTIATE_TEST_SUITE_P(Calls, DogApproach, ::testing::ValuesIn(Approaches()), ApproachName);

// Dropped from a unit up and called at once, the dog still comes within 2 units in 15 s.
TEST_F(DogRun, PuppiesAndGrownDogsComeToAFloorPointInFront) {
  for (int age : {1, 3}) {
    for (int breed = 1; breed <= 3; ++breed) {
      Script s;
      s.text = Load(breed, age) + "place dog 0 1 0\nsteps 12\nstimulus TrainCome 8 0 0\n";
      s.Watch(15, 12);
      ASSERT_EQ(Run(s.text), 0);
      float nearest = 1e9f;
      for (int i = 0; i < s.dumps; ++i) {
        const Vec3 chest = PartPosition(State("t" + std::to_string(i) + ".json"), "Chest");
        nearest = std::fmin(nearest, (chest - Vec3(8, 0, 0)).Length());
      }
      EXPECT_LT(nearest, 2.0f) << "breed " << breed << " age " << age;
    }
  }
}

// Teens turn round to a call from beside or behind and are there 12 s later.
TEST_F(DogRun, PuppiesAndTeensTurnToAFloorPointBesideAndBehind) {
  struct Call {
    int breed;
    const char* stimulus;
    Vec3 at;
  };
  const Call calls[] = {{1, "CatsHead", Vec3(0, 0, 8)}, {2, "TrainCome", Vec3(-8, 0, 0)}, {3, "CatsHead", Vec3(0, 0, -8)}};
  for (int age : {1, 2}) {
    for (const Call& c : calls) {
      char stimulus[96];
      std::snprintf(stimulus, sizeof stimulus, "stimulus %s %g %g %g\n", c.stimulus, c.at.x, c.at.y, c.at.z);
      ASSERT_EQ(Run(Load(c.breed, age) + "place dog 0 1 0\nsteps 12\n" + stimulus + "seconds 12\nstate s.json\n"), 0);
      const Vec3 chest = PartPosition(State("s.json"), "Chest");
      EXPECT_LT((chest - c.at).Length(), 2.0f) << "breed " << c.breed << " age " << age << " " << c.stimulus;
    }
  }
}

// Called from straight behind, a grown dog turns round, walks there and stays.
TEST_F(DogRun, GrownDogsComeToAFloorPointBehind) {
  for (int breed = 1; breed <= 3; ++breed) {
    ASSERT_EQ(Run(Load(breed, 3) + "place dog 0 1 0\nsteps 12\nstimulus TrainCome -8 0 0\nseconds 15\nstate s.json\n"), 0);
    const Vec3 chest = PartPosition(State("s.json"), "Chest");
    EXPECT_LT((chest - Vec3(-8, 0, 0)).Length(), 2.0f) << "breed " << breed;
  }
}

TEST_F(DogRun, EveryDogSitsAndAsksForPraise) {
  for (int breed = 1; breed <= 3; ++breed) {
    for (int age = 1; age <= 3; ++age) {
      // The request stays up for the trainer's two-second praise window, so a look every
      // 1.5 s sees it.
      ASSERT_EQ(Run(Load(breed, age) + "stimulus TrainSit 0 0 0\nseconds 1.5\nstate a.json\nseconds 1.5\n"
                                        "state s.json\n"), 0);
      const std::string state = State("s.json");
      SCOPED_TRACE("breed " + std::to_string(breed) + " age " + std::to_string(age));
      EXPECT_TRUE(PraiseRequested(State("a.json")) || PraiseRequested(state));
      EXPECT_LT(PartPosition(state, "Rear").y, PartPosition(state, "Chest").y - 0.02f);
    }
  }
}

// How a dog walks to a call, measured from a state dump at every step of one approach.
struct GaitMeasure {
  float slip = 0;         // a planted paw's travel over the chest's in the same steps
  float low = 1e9f;       // the chest's lowest and highest height while walking, of standing
  float high = 0;
  float lean = 0;         // the most a leg with its paw on the floor leans from vertical, degrees
  float reached = -1;     // seconds to come within 2 units, or -1
  float speed = 0;        // the chest's mean speed while walking, units a second
};

// The lowest point of a part's ellipsoid: centre − R D² Rᵀ ŷ / |D Rᵀ ŷ|.
Vec3 LowestPointOf(const JsonValue& part) {
  const JsonValue& q = part["orientation"];
  const float x = static_cast<float>(q[0].number), y = static_cast<float>(q[1].number),
              z = static_cast<float>(q[2].number), w = static_cast<float>(q[3].number);
  // The world y axis in the part's frame: the second row of R.
  const Vec3 up(2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x));
  const Vec3 r = Triple(part["radii"]);
  const Vec3 du(r.x * up.x, r.y * up.y, r.z * up.z);
  const float n = du.Length();
  const Vec3 local(-r.x * du.x / n, -r.y * du.y / n, -r.z * du.z / n);
  // Turned to world by R: the columns of R are the part's axes.
  const Vec3 ax(1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y));
  const Vec3 ay(2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x));
  const Vec3 az(2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y));
  return Triple(part["position"]) + ax * local.x + ay * local.y + az * local.z;
}

// How far the part's long (y) axis leans from vertical, degrees.
float LeanOf(const JsonValue& part) {
  const JsonValue& q = part["orientation"];
  const double up = 1.0 - 2.0 * (q[0].number * q[0].number + q[2].number * q[2].number);
  return static_cast<float>(std::acos(std::fmax(-1.0, std::fmin(1.0, up))) * 57.29578);
}

float Flat(const Vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

GaitMeasure MeasureGait(const std::vector<JsonValue>& states, const Vec3& target) {
  GaitMeasure m;
  if (states.size() < 2) return m;
  const float standing = StandingHeight(states[0]);
  const Vec3 start = PositionOf(states[0], "Chest");
  static const char* kLegs[4][2] = {{"FrontLeftLeg", "FrontLeftPaw"}, {"FrontRightLeg", "FrontRightPaw"},
                                    {"BackLeftLeg", "BackLeftPaw"}, {"BackRightLeg", "BackRightPaw"}};
  float paw_travel = 0, chest_travel = 0, walked = 0;
  int walking_steps = 0;
  for (size_t i = 1; i < states.size(); ++i) {
    const JsonValue& a = states[i - 1];
    const JsonValue& b = states[i];
    const Vec3 chest = PositionOf(b, "Chest");
    if ((chest - Vec3(target.x, chest.y, target.z)).Length() < 2.0f) {
      m.reached = static_cast<float>(i) / kPerSecond;
      break;
    }
    // Walking: once the chest has left its place.
    if (Flat(chest - start) < 0.3f) continue;
    const float moved = Flat(chest - PositionOf(a, "Chest"));
    ++walking_steps;
    walked += moved;
    m.low = std::fmin(m.low, chest.y / standing);
    m.high = std::fmax(m.high, chest.y / standing);
    for (const auto& leg : kLegs) {
      const JsonValue& pa = DogPart(a, leg[1]);
      const JsonValue& pb = DogPart(b, leg[1]);
      if (pb["lowest"].number < 0.02) m.lean = std::fmax(m.lean, LeanOf(DogPart(b, leg[0])));
      if (pa["lowest"].number >= 0.02 || pb["lowest"].number >= 0.02) continue;
      paw_travel += Flat(LowestPointOf(pb) - LowestPointOf(pa));
      chest_travel += moved;
    }
  }
  m.slip = chest_travel > 0 ? paw_travel / chest_travel : 0;
  m.speed = walking_steps > 0 ? walked * kPerSecond / static_cast<float>(walking_steps) : 0;
  return m;
}

struct GaitCase {
  DogCase dog;
  const char* from;
  float x, z;
};

std::vector<GaitCase> GaitCases() {
  struct Side {
    const char* name;
    float x, z;
  };
  static const Side kSides[] = {{"Front", 8, 0}, {"Beside", 0, 8}, {"Behind", -8, 0}};
  std::vector<GaitCase> all;
  for (const DogCase& dog : AllDogs()) {
    for (const Side& side : kSides) all.push_back({dog, side.name, side.x, side.z});
  }
  return all;
}

class DogGait : public DogRun, public ::testing::WithParamInterface<GaitCase> {};

// Called to a floor point 8 units away, the dog walks there on planted paws: a paw on the floor
// in two successive steps moves at most a quarter as far as the chest, the chest keeps within
// 10% of its standing height, and the legs stand within 30 degrees of vertical.
TEST_P(DogGait, WalksToACallOnPlantedPaws) {
  const GaitCase& c = GetParam();
  Script s;
  s.Do("dog " + std::to_string(c.dog.breed) + " " + std::to_string(c.dog.age)).Do("steps 48");
  s.Do("stimulus TrainCome " + std::to_string(c.x) + " 0 " + std::to_string(c.z)).Watch(15, 1);
  ASSERT_EQ(Run(s.text), 0);
  std::vector<JsonValue> states(static_cast<size_t>(s.dumps));
  for (int i = 0; i < s.dumps; ++i) {
    ASSERT_TRUE(ReadJsonFile((dir_ / ("t" + std::to_string(i) + ".json")).string(), &states[static_cast<size_t>(i)]));
  }
  const GaitMeasure m = MeasureGait(states, Vec3(c.x, 0, c.z));
  std::printf("GAIT %s %s slip %.2f chest %.2f-%.2f lean %.0f reached %.1f speed %.2f\n", DogName(c.dog).c_str(),
              c.from, m.slip, m.low, m.high, m.lean, m.reached, m.speed);
  const std::string detail = "slip " + std::to_string(m.slip) + ", chest " + std::to_string(m.low) + " to " +
                             std::to_string(m.high) + ", lean " + std::to_string(m.lean);
  Check("planted paws", c.dog, m.slip <= 0.25f, detail);
  Check("level chest", c.dog, m.low >= 0.9f && m.high <= 1.1f, detail);
  Check("legs under the body", c.dog, m.lean <= 30.0f, detail);
}

std::string GaitName(const ::testing::TestParamInfo<GaitCase>& info) {
  return DogName(info.param.dog) + "_" + info.param.from;
}
void PrintTo(const GaitCase& c, std::ostream* os) { *os << DogName(c.dog) << " " << c.from; }

INSTANTIATE_TEST_SUITE_P(Calls, DogGait, ::testing::ValuesIn(GaitCases()), GaitName);

// After 10, 30 and 60 s of its own life (playing with its ball, wandering, lying, sitting),
// every call of the dog's age from 8 units in front of it, beside it and behind it is reached
// within 15 s. Where the dog is and which way it faces after its time alone come from a first
// run; the calls are placed from there.
class DogCallsAlone : public EveryDogRun {};

TEST_P(DogCallsAlone, ReachesEveryCallFromEverySide) {
  struct Call {
    const char* stimulus;
    int min_age;
  };
  static const Call kCalls[] = {{"TrainCome", 1}, {"CatsHead", 1}, {"TrainGotoBall", 3}, {"TrainHeel", 3}};
  static const float kSides[][2] = {{8, 0}, {0, 8}, {-8, 0}};  // ahead and to its left, dog's frame
  const std::string dog = "dog " + std::to_string(GetParam().breed) + " " + std::to_string(GetParam().age) + "\n";
  std::string missed;
  for (int alone : {10, 30, 60}) {
    const std::string wait = "seconds " + std::to_string(alone) + "\n";
    ASSERT_EQ(Run(dog + wait + "state where.json\n"), 0);
    JsonValue where;
    ASSERT_TRUE(ReadJsonFile((dir_ / "where.json").string(), &where));
    const Vec3 chest = PositionOf(where, "Chest");
    const JsonValue& q = DogPart(where, "Chest")["orientation"];
    const float qx = static_cast<float>(q[0].number), qy = static_cast<float>(q[1].number),
                qz = static_cast<float>(q[2].number), qw = static_cast<float>(q[3].number);
    Vec3 ahead(1 - 2 * (qy * qy + qz * qz), 0, 2 * (qx * qz - qw * qy));
    ahead = ahead * (1.0f / Flat(ahead));
    const Vec3 left(ahead.z, 0, -ahead.x);
    for (const Call& call : kCalls) {
      if (GetParam().age < call.min_age) continue;
      for (const auto& side : kSides) {
        const Vec3 at = Vec3(chest.x, 0, chest.z) + ahead * side[0] + left * side[1];
        char line[96];
        std::snprintf(line, sizeof line, "stimulus %s %.3f 0 %.3f\n", call.stimulus, at.x, at.z);
        Script s;
        s.Do(dog + wait + line).Watch(15, 12);
        ASSERT_EQ(Run(s.text), 0);
        float nearest = 1e9f;
        for (int i = 0; i < s.dumps; ++i) {
          nearest = std::fmin(nearest, Flat(PartPosition(State("t" + std::to_string(i) + ".json"), "Chest") - at));
        }
        if (nearest >= 2.0f) {
          missed += std::string(missed.empty() ? "" : "; ") + call.stimulus + " from (" + std::to_string(side[0]) +
                    ", " + std::to_string(side[1]) + ") after " + std::to_string(alone) + " s: nearest " +
                    std::to_string(nearest);
        }
      }
    }
  }
  Check("calls after time alone", GetParam(), missed.empty(), missed);
}

INSTANTIATE_TEST_SUITE_P(AllDogs, DogCallsAlone, ::testing::ValuesIn(AllDogs()), RunCaseName);

// A dog sitting still is nearly silent: its legs' springs press the paws into the floor every
// step, and those pushes once played a thud each step, back to back, as long as it sat or
// stood. A paw set down fast enough is still heard (the sound table has its own check).
TEST_F(DogRun, ADogSittingStillDoesNotThudEveryStep) {
  for (const DogCase& dog : std::vector<DogCase>{{1, 3}, {2, 1}, {3, 2}}) {
    Script s;
    s.Do("dog " + std::to_string(dog.breed) + " " + std::to_string(dog.age)).Do("seconds 12");
    s.Do("stimulus TrainSit 0 2 10").Do("seconds 6");
    s.Watch(48.0f / kPerSecond, 1);
    ASSERT_EQ(Run(s.text), 0);
    std::set<double> loud;  // the steps that asked for a landing sound
    for (int i = 0; i < s.dumps; ++i) {
      JsonValue st;
      ASSERT_TRUE(ReadJsonFile((dir_ / ("t" + std::to_string(i) + ".json")).string(), &st)) << i;
      const JsonValue& sounds = st["sounds"];
      for (size_t k = 0; k < sounds.Size(); ++k) {
        const std::string& name = sounds[k]["name"].text;
        if (name.find("thud") != std::string::npos || name.find("dogtrot") != std::string::npos) {
          loud.insert(sounds[k]["step"].number);
        }
      }
    }
    // A sitting dog still shifts a paw now and then; before, nearly every step thudded.
    EXPECT_LE(loud.size(), static_cast<size_t>(s.dumps / 2)) << DogName(dog) << ": landing sounds at " << loud.size() << " of " << s.dumps
                               << " steps";
  }
}

// A heard command is carried out: called to a floor point 8 ahead, then tempted every second
// by play, a mood or the world, the dog still comes within 2 units in 15 s; a newer command
// takes over at once.
TEST_F(DogRun, AHeardCommandWinsOverPlayAndMoods) {
  const char* kTemptations[] = {"PlayBall 0 0 -6", "BallMove 2 0 -4", "GoAway 0 2 10", "Sleep", "MouseMove"};
  const DogCase kDogs[] = {{3, 1}, {1, 2}, {2, 3}};
  for (const DogCase& dog : kDogs) {
    for (const char* temptation : kTemptations) {
      Script s;
      s.Do("dog " + std::to_string(dog.breed) + " " + std::to_string(dog.age)).Do("steps 48");
      s.Do("stimulus TrainCome 8 0 0");
      for (int i = 0; i < 15; ++i) s.Do("steps 12").Do(std::string("stimulus ") + temptation).Watch(0.5f, 12);
      ASSERT_EQ(Run(s.text), 0);
      float nearest = 1e9f;
      for (int i = 0; i < s.dumps; ++i) {
        const Vec3 chest = PartPosition(State("t" + std::to_string(i) + ".json"), "Chest");
        nearest = std::fmin(nearest, (chest - Vec3(8, 0, 0)).Length());
      }
      EXPECT_LT(nearest, 2.0f) << DogName(dog) << " tempted by " << temptation;
    }
  }
  ASSERT_EQ(Run(Load(1, 3) + "stimulus TrainCome 8 0 0\nsteps 24\nstimulus TrainSit 0 2 10\nsteps 2\nstate s.json\n"), 0);
  JsonValue state;
  ASSERT_TRUE(ReadJsonFile((dir_ / "s.json").string(), &state));
  EXPECT_EQ(state["behavior_path"][2].text, "sit");
}

// A fixed camera stays where the script put it, looking at its point, through the shots the
// director would cut to, until it is handed back; a camera line it cannot use fails the script.
TEST_F(DogRun, AFixedCameraHoldsUntilItIsHandedBack) {
  const Vec3 at(2, 1, 9), look(0, 0.5f, 0);
  ASSERT_EQ(Run(Load(1, 3) + "camera 2 1 9 0 0.5 0 120\nseconds 20\nstate a.json\ncamera auto\nsteps 2\nstate b.json\n"),
            0);
  JsonValue fixed, freed;
  ASSERT_TRUE(ReadJsonFile((dir_ / "a.json").string(), &fixed));
  ASSERT_TRUE(ReadJsonFile((dir_ / "b.json").string(), &freed));
  const JsonValue& camera = fixed["camera"];
  EXPECT_LT((Triple(camera["position"]) - at).Length(), 1e-3f);
  EXPECT_NEAR(camera["focal"].number, 120.0, 1e-3);
  // The camera looks along its -z: the look point lies straight ahead of it.
  const JsonValue& q = camera["orientation"];
  const float x = static_cast<float>(q[0].number), y = static_cast<float>(q[1].number),
              z = static_cast<float>(q[2].number), w = static_cast<float>(q[3].number);
  const Vec3 forward(-2 * (x * z + w * y), -2 * (y * z - w * x), -(1 - 2 * (x * x + y * y)));
  const Vec3 toward = (look - at) * (1.0f / (look - at).Length());
  EXPECT_GT(forward.x * toward.x + forward.y * toward.y + forward.z * toward.z, 0.9999f);
  EXPECT_GT((Triple(freed["camera"]["position"]) - at).Length(), 0.5f);
  for (const char* line : {"camera 1 2 3", "camera 0 0 0 0 0 0 50", "camera 0 1 8 0 0 0 0", "camera 0 1 8 0 0 0 x",
                           "camera fixed"}) {
    EXPECT_EQ(Run(Load(1, 3) + line + "\n"), 1) << line;
  }
}

// Called and praised again and again, the Boxer puppy stays on its feet: with these seeds its
// jittering legs once spun its chest up until the whole dog left the floor and never came back.
TEST_F(DogRun, TheBoxerPuppyStaysOnTheFloorThroughRepeatedCommands) {
  for (int seed : {11, 24}) {
    std::string script = "dog 2 1\nsteps 30\n";
    int dumps = 0;
    for (int c = 0; c < 3; ++c)
      for (int attempt = 0; attempt < 8; ++attempt) {
        for (int i = 0; i < 10; ++i) script += "command " + std::to_string(c) + "\n";
        for (int i = 0; i < 40; ++i) script += "steps 6\npraise\n";
        script += "state s" + std::to_string(dumps++) + ".json\n";
      }
    ASSERT_EQ(Run(script, seed), 0) << "seed " << seed;
    for (int d = 0; d < dumps; ++d) {
      const Vec3 chest = PartPosition(State("s" + std::to_string(d) + ".json"), "Chest");
      ASSERT_LT(chest.y, 1.5f) << "seed " << seed << ", after " << d + 1 << " of " << dumps << " tries";
      ASSERT_LT(std::hypot(chest.x, chest.z), 150.0f) << "seed " << seed;  // walking, not thrown off
    }
  }
}

}  // namespace
}  // namespace tovik::testing
