// End to end: training through the real tovik, headless: commands heard by chance and for
// certain at the tenth, praise inside and outside its window, forgetting, heel to the marker,
// the developer keys behind their gate, and every trick of every age learned.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/lib/headless_run.h"

namespace tovik {
namespace {

namespace fs = std::filesystem;
using testing::HeadlessRun;
using testing::JsonValue;

constexpr double kStepsPerSecond = 24;

std::string Repeat(const std::string& line, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += line + "\n";
  return s;
}

// A dog settled for a moment at the start of every script.
std::string Dog(int breed, int age) {
  return "dog " + std::to_string(breed) + " " + std::to_string(age) + "\nsteps 30\n";
}

// Ten requests in one step: the tenth is heard for certain. Heel rolls the ball well away and
// brings the camera home to the dog first (half a second: the director glides there while the
// tool bar is shown), then clicks the far left of the floor, some 5 units beyond the dog.
std::string TenTimes(int command) {
  if (command == 8) return "place toy 0 40 0.5 40\nkey Home\nsteps 12\n" + Repeat("heel 40 40", 10);
  return Repeat("command " + std::to_string(command), 10);
}

bool Posted(const JsonValue& state, const std::string& name) {
  for (const JsonValue& s : state["stimuli"].items)
    if (s["name"].text == name) return true;
  return false;
}

const JsonValue& Part(const JsonValue& state, const std::string& name) {
  for (const JsonValue& p : state["dog"]["parts"].items)
    if (p["name"].text == name) return p;
  return state["dog"]["parts"][0];
}

double Height(const JsonValue& state, const std::string& part) { return Part(state, part)["position"][1].number; }

// Floor distance from the chest to a point.
double FromChest(const JsonValue& state, const JsonValue& point) {
  const JsonValue& chest = Part(state, "Chest")["position"];
  return std::hypot(chest[0].number - point[0].number, chest[2].number - point[2].number);
}

class TrainingRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(TOVIK_DATA_DIR) / "Creatures" / "YRover.ban"))
      GTEST_SKIP() << "no dog files in " TOVIK_DATA_DIR;
  }
  // Seed 11 unless TOVIK_SEED asks for another, to try the same checks on other runs.
  static std::string Options() {
    const char* seed = std::getenv("TOVIK_SEED");
    return std::string("--seed ") + (seed && *seed ? seed : "11") + " --size 640x480";
  }
  // No passing cars: the dog hears only its trainer.
  int Run(const std::string& script, const std::string& options = Options()) {
    const int code = run_.Run("ambient off\n" + script, options);
    EXPECT_EQ(run_.Unexpected(), "");
    return code;
  }
  JsonValue State(const std::string& name) { return run_.State(name); }

  HeadlessRun run_{TOVIK_BINARY_DIR "/tovik", TOVIK_DATA_DIR};
};

TEST_F(TrainingRunTest, APuppyToldToSitTenTimesHearsItByTheTenthAndSits) {
  for (int seed : {11, 12, 13, 14}) {
    std::string script = Dog(1, 1);
    for (int i = 1; i <= 10; ++i) script += "command 1\nstate c" + std::to_string(i) + ".json\n";
    for (int i = 0; i < 24; ++i) script += "steps 3\nstate s" + std::to_string(i) + ".json\n";
    ASSERT_EQ(Run(script, "--seed " + std::to_string(seed) + " --size 640x480"), 0) << run_.Log();
    SCOPED_TRACE("seed " + std::to_string(seed));
    int heard = 0;
    for (int i = 1; i <= 10 && !heard; ++i) {
      const JsonValue c = State("c" + std::to_string(i) + ".json");
      if (Posted(c, "TrainSit")) {
        heard = i;
        EXPECT_EQ(c["trainer"]["repeat_count"].number, 0);
      } else {
        EXPECT_EQ(c["trainer"]["repeat_count"].number, i);
      }
      EXPECT_EQ(c["trainer"]["current_command"].number, 1);
    }
    EXPECT_GE(heard, 1) << "not heard by the tenth request";
    bool sat = false, asked = false;
    for (int i = 0; i < 24; ++i) {
      const JsonValue s = State("s" + std::to_string(i) + ".json");
      sat = sat || Height(s, "Rear") < Height(s, "Chest") - 0.02;
      asked = asked || s["trainer"]["praise_open"].boolean;
    }
    EXPECT_TRUE(sat);
    EXPECT_TRUE(asked);
  }
}

// The praise window is found in a first run (three tries of 5 s, as the dog's own urges may
// take it from the sit); the same run again praises 1.9 s and 2.1 s after the dog asked.
TEST_F(TrainingRunTest, PraiseInsideTheWindowTeachesTheTrickAndLatePraiseDoesNothing) {
  constexpr int kTries = 3, kLooks = 60, kTrySteps = 2 * kLooks;
  std::string look = Dog(2, 1);
  for (int t = 0; t < kTries; ++t) {
    look += TenTimes(1);
    for (int i = 0; i < kLooks; ++i) look += "steps 2\nstate w" + std::to_string(t * kLooks + i) + ".json\n";
  }
  ASSERT_EQ(Run(look), 0) << run_.Log();
  long asked_at = -1;  // the step during which the dog asked
  int in_try = 0;
  for (int i = 0; i < kTries * kLooks && asked_at < 0; ++i) {
    const JsonValue w = State("w" + std::to_string(i) + ".json");
    if (!w["trainer"]["praise_open"].boolean) continue;
    // The trainer noticed at the step after the request, then counted down once a step.
    const long seen = std::lround((2.0 - w["trainer"]["praise_seconds"].number) * kStepsPerSecond);
    asked_at = static_cast<long>(w["step"].number) - seen;
    in_try = i / kLooks;
  }
  ASSERT_GE(asked_at, 30) << "the dog never asked for praise";
  std::string before = Dog(2, 1);
  for (int t = 0; t < in_try; ++t) before += TenTimes(1) + "steps " + std::to_string(kTrySteps) + "\n";
  before += TenTimes(1);
  const long commanded_at = 30 + in_try * kTrySteps;
  struct Case {
    double seconds;
    bool counts;
  } cases[] = {{1.9, true}, {2.1, false}};
  for (const Case& c : cases) {
    const long steps = asked_at - commanded_at + std::lround(c.seconds * kStepsPerSecond);
    ASSERT_EQ(Run(before + "steps " + std::to_string(steps) + "\npraise\nstate p.json\n"), 0) << run_.Log();
    const JsonValue p = State("p.json");
    SCOPED_TRACE("praise " + std::to_string(c.seconds) + " s after the request");
    EXPECT_NEAR(p["trainer"]["obedience"][1].number, c.counts ? 0.2 : 0.1, 1e-6);
    EXPECT_EQ(p["trainer"]["learned"][1].boolean, c.counts);
    EXPECT_EQ(Posted(p, "PR"), c.counts);
    EXPECT_FALSE(p["trainer"]["praise_open"].boolean);
    EXPECT_EQ(p["trainer"]["current_command"].number, c.counts ? -1 : 1);
  }
}

// Ten seconds after the last request the command is gone; sits asked of the dog directly
// afterwards (three, 3 s apart) open a praise window in which Good boy teaches nothing.
TEST_F(TrainingRunTest, ACommandLeftTenSecondsIsForgotten) {
  std::string script = Dog(1, 1) + TenTimes(1) + "seconds 9.9\nstate kept.json\nseconds 0.2\nstate gone.json\n";
  for (int i = 0; i < 36; ++i) {
    if (i % 12 == 0) script += "stimulus TrainSit\n";
    script += "steps 6\nstate w" + std::to_string(i) + ".json\npraise\n";
  }
  script += "state after.json\n";
  ASSERT_EQ(Run(script), 0) << run_.Log();
  const JsonValue kept = State("kept.json"), gone = State("gone.json");
  EXPECT_EQ(kept["trainer"]["current_command"].number, 1);
  EXPECT_NEAR(kept["trainer"]["command_seconds"].number, 0.1, 0.05);
  EXPECT_EQ(gone["trainer"]["current_command"].number, -1);
  bool window = false;
  for (int i = 0; i < 36; ++i) window = window || State("w" + std::to_string(i) + ".json")["trainer"]["praise_open"].boolean;
  EXPECT_TRUE(window) << "the sit asked for no praise";
  EXPECT_NEAR(State("after.json")["trainer"]["obedience"][1].number, 0.1, 1e-6);
}

// Up to three tries, each with the camera brought home first: the dog's own urges may take it
// elsewhere on the way.
TEST_F(TrainingRunTest, HeelPlacesTheMarkerOnTheFloorAndTheAdultHeelsToIt) {
  constexpr int kTries = 3, kSeconds = 12;
  std::string script = Dog(1, 3) + "state before.json\n";
  for (int t = 0; t < kTries; ++t) {
    script += TenTimes(8) + "state placed" + std::to_string(t) + ".json\n";
    for (int i = 0; i < kSeconds; ++i) script += "seconds 1\nstate s" + std::to_string(t) + "_" + std::to_string(i) + ".json\n";
  }
  ASSERT_EQ(Run(script), 0) << run_.Log();
  EXPECT_TRUE(State("before.json")["trainer"]["marker"].IsNull());
  bool arrived = false;
  for (int t = 0; t < kTries && !arrived; ++t) {
    const JsonValue placed = State("placed" + std::to_string(t) + ".json");
    const JsonValue& marker = placed["trainer"]["marker"];
    ASSERT_EQ(marker.Size(), 3u);
    EXPECT_NEAR(marker[1].number, 0, 1e-4);
    EXPECT_GT(FromChest(placed, marker), 3.0) << "the marker lies beside the dog";
    EXPECT_EQ(placed["trainer"]["current_command"].number, 8);
    // The command carries the marker's place.
    bool carried = false;
    for (const JsonValue& s : placed["stimuli"].items)
      carried = carried || (s["name"].text == "TrainHeel" && s["position"][0].number == marker[0].number &&
                            s["position"][2].number == marker[2].number);
    EXPECT_TRUE(carried);
    for (int i = 0; i < kSeconds; ++i)
      arrived = arrived || FromChest(State("s" + std::to_string(t) + "_" + std::to_string(i) + ".json"), marker) < 2.0;
  }
  EXPECT_TRUE(arrived);
}

TEST_F(TrainingRunTest, DeveloperKeysWorkOnlyBehindTheirGate) {
  struct Key {
    const char* name;
    const char* stimulus;
  } keys[] = {{"Q", "TrainSit"},  {"C", "TrainCome"}, {"B", "TrainSpeak"}, {"D", "TrainDance"},
              {"J", "TrainJump"}, {"L", "TrainLie"},  {"Y", "TrainStay"},  {"W", "GoAway"},
              {"G", "TrainGotoBall"}};
  std::string keys_down;
  for (const Key& k : keys) keys_down += std::string("key ") + k.name + "\n";
  std::string script = Dog(1, 1) + keys_down + "key 5\nkey I\nkey F6\nstate before.json\nsteps 1\n" +
                       "key-down Left Alt\nkey-down F10\nkey F5\nkey-up F10\nkey-up Left Alt\n";
  for (const Key& k : keys) script += std::string("key ") + k.name + "\nstate " + k.name + ".json\n";
  script += "key I\nkey S\nanswer cancel\nstate more.json\nkey F6\nstate scene.json\n"
            "steps 2\nkey F5\nkey Q\nkey 5\nstate closed.json\n";
  ASSERT_EQ(Run(script), 0) << run_.Log();
  const JsonValue before = State("before.json");
  for (const Key& k : keys) {
    EXPECT_FALSE(Posted(before, k.stimulus)) << k.name << " before the gate";
    EXPECT_TRUE(Posted(State(std::string(k.name) + ".json"), k.stimulus)) << k.name;
  }
  EXPECT_EQ(before["breed"].number, 1);
  EXPECT_EQ(before["scene"].number, 1);
  EXPECT_EQ(before["trainer"]["level"].number, 0);
  // I: five days counted and the dog loaded again, so training starts at the top level.
  const JsonValue more = State("more.json");
  EXPECT_EQ(more["trainer"]["level"].number, 5);
  for (const JsonValue& learned : more["trainer"]["learned"].items) EXPECT_TRUE(learned.boolean);
  bool snapshot = false;
  for (const JsonValue& s : more["sounds"].items) snapshot = snapshot || s["name"].text == "Sounds\\snapshot.wav";
  EXPECT_TRUE(snapshot);
  EXPECT_EQ(State("scene.json")["scene"].number, 2);
  // F5 without Alt and F10 closes the gate again.
  const JsonValue closed = State("closed.json");
  EXPECT_FALSE(Posted(closed, "TrainSit"));
  EXPECT_EQ(closed["breed"].number, 1);
}

// A bad argument, or a heel click on the dog itself, stops the run at its line.
TEST_F(TrainingRunTest, BadTrainingCommandsStopTheRunWithTheLine) {
  const char* cases[] = {"command",   "command sit", "command 1 2", "command 99999999999", "praise now",
                         "heel",      "heel 10",     "heel -1 5",   "heel 10 20 30",       "heel 320 300"};
  for (const char* c : cases) {
    EXPECT_EQ(run_.Run(Dog(1, 3) + c + "\n", Options()), 1) << c;
    EXPECT_NE(run_.Log().find("line 3:"), std::string::npos) << c << ": " << run_.Log();
  }
  // Numbers outside the nine commands are the trainer's to ignore.
  EXPECT_EQ(Run(Dog(1, 3) + "command 9\ncommand -7\nstate s.json\n"), 0) << run_.Log();
  EXPECT_EQ(State("s.json")["trainer"]["repeat_count"].number, 0);
}

// Each age's own tricks (a puppy's Come, Sit and Speak, a teen's Stay, Lie down and Jump, an
// adult's Dance, Go to ball and Heel; the earlier ones an older dog knows from the start): ten
// requests, then Good boy every quarter second for the 10 s the command is remembered; eight
// times, since the dog's own urges to play or wander off (about every 20 s) and a ball in its
// way may take it from a trick before it asks.
class EveryTrick : public TrainingRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryTrick, OfEveryAgeIsLearnedByCommandAndPraise) {
  const int breed = GetParam();
  for (int age = 1; age <= 3; ++age) {
    std::string script = Dog(breed, age) + "state start.json\n";
    const int first = (age - 1) * 3;
    // The growth chart comes up once the third trick is praised and takes the clicks heel
    // needs, so the adult's heel is not last (and comes after Go to ball: it rolls the ball off).
    const int order[3] = {age == 3 ? 7 : first, age == 3 ? 8 : first + 1, age == 3 ? 6 : first + 2};
    for (int c : order) {
      for (int attempt = 0; attempt < 8; ++attempt) script += TenTimes(c) + Repeat("steps 6\npraise", 40);
      script += "state t" + std::to_string(c) + ".json\n";
    }
    ASSERT_EQ(Run(script), 0) << run_.Log();
    SCOPED_TRACE("age " + std::to_string(age));
    const JsonValue start = State("start.json");
    for (int c = 0; c < 9; ++c) EXPECT_EQ(start["trainer"]["learned"][c].boolean, c < first) << "trick " << c;
    for (int c = first; c < first + 3; ++c) {
      const JsonValue t = State("t" + std::to_string(c) + ".json");
      EXPECT_TRUE(t["trainer"]["learned"][c].boolean) << "trick " << c;
      EXPECT_NEAR(t["trainer"]["obedience"][c].number, 0.2, 1e-6) << "trick " << c;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Breeds, EveryTrick, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == 1 ? "Rover" : info.param == 2 ? "Boxer" : "Poodle");
                         });

}  // namespace
}  // namespace tovik
