// End to end: training days counted by praise in the real program, growing up at a later
// start, graduating, a new dog from the Kennel; the ambient schedule's rates, the mouse
// catching the dog's attention and balloons popping.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/lib/headless_run.h"
#include "tests/lib/scratch_dir.h"

namespace tovik {
namespace {

namespace fs = std::filesystem;
using testing::JsonValue;

std::string Seed() {
  const char* seed = std::getenv("TOVIK_SEED");
  return std::string("--seed ") + (seed && *seed ? seed : "11") + " --size 640x480";
}

std::string Repeat(const std::string& line, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += line + "\n";
  return s;
}

// Each trick of the age: ten requests (the tenth is heard for certain), then Good boy every
// quarter second while the command is remembered; eight times over, as the dog's own urges may
// take it from a trick before it asks for praise.
std::string PraiseTricks(int age) {
  std::string s = "ambient off\nsteps 30\n";
  for (int c = (age - 1) * 3; c < age * 3; ++c)
    for (int attempt = 0; attempt < 8; ++attempt)
      s += Repeat("command " + std::to_string(c), 10) + Repeat("steps 6\npraise", 40);
  return s + "state day.json\n";
}

class GrowthRunTest : public ::testing::Test {
 protected:
  static bool HaveDogs() { return fs::exists(fs::path(TOVIK_DATA_DIR) / "Creatures" / "OPoodle.ban"); }

  // A run on the settings of this test at local date `now` ("2026-12-28"), at ten o'clock.
  JsonValue Start(const std::string& now, const std::string& script, const std::string& dump = "day.json") {
    const std::string options = Seed() + " --config " + config_.Path().string() + " --now " + now + "T10:00";
    EXPECT_EQ(run_.Run(script, options), 0) << now << ": " << run_.Log();
    EXPECT_EQ(run_.Unexpected(), "") << now;
    return run_.State(dump);
  }
  JsonValue Look(const std::string& now) { return Start(now, "steps 2\nstate day.json\n"); }
  // Replaces the stored value (a line "Name = DWORD n") as a user editing the file would.
  void StoreNumber(const std::string& name, int value) {
    const std::string path = config_.File("settings.ini");
    std::string text = testing::ScratchDir::Read(path);
    const std::regex line("(^|\n)" + name + " = DWORD [0-9]+");
    ASSERT_TRUE(std::regex_search(text, line)) << name;
    text = std::regex_replace(text, line, "$1" + name + " = DWORD " + std::to_string(value));
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string Stored() const { return testing::ScratchDir::Read(config_.File("settings.ini")); }

  testing::ScratchDir config_;
  testing::HeadlessRun run_{TOVIK_BINARY_DIR "/tovik", TOVIK_DATA_DIR};
};

// Five days of the puppy's three tricks over the year turn, each with its fanfare; a second
// start on the fifth day counts nothing; the sixth calendar day brings the teen and its party.
TEST_F(GrowthRunTest, FiveDaysOfPraisedTricksGrowThePuppyOnTheSixthDay) {
  if (!HaveDogs()) GTEST_SKIP() << "no dogs in the data folder";
  const char* days[] = {"2026-12-28", "2026-12-29", "2026-12-30", "2026-12-31", "2027-01-01"};
  // The first run's Kennel: OK gives the Rover puppy, whose help page is closed.
  const std::string kennel = "steps 30\nmouse-down 320 377\nmouse-up 320 377\nsteps 1\n"
                             "mouse-down 321 381\nmouse-up 321 381\n";
  for (int d = 0; d < 5; ++d) {
    const JsonValue s = Start(days[d], (d == 0 ? kennel : "") + PraiseTricks(1));
    SCOPED_TRACE(days[d]);
    const JsonValue& g = s["growth"];
    ASSERT_EQ(g["day"].number, d + 1) << "the three tricks were not all praised";
    EXPECT_TRUE(g["day_counted"].boolean);
    EXPECT_EQ(g["fanfare"].text, d < 4 ? "Sounds\\smfanfar.wav" : "Sounds\\lgfanfar.wav");
    EXPECT_EQ(g["result"].number, 0);
    EXPECT_EQ(s["age"].number, 1);
    EXPECT_EQ(g["begin"].text, "2026-12-28 10:00:00");
  }
  const JsonValue again = Start("2027-01-01", PraiseTricks(1));
  EXPECT_EQ(again["growth"]["result"].number, -2);
  EXPECT_FALSE(again["growth"]["day_counted"].boolean);
  EXPECT_TRUE(again["growth"]["fanfare"].IsNull());
  EXPECT_EQ(again["growth"]["day"].number, 5);
  const JsonValue grown = Start("2027-01-02", "steps 2\nstate day.json\nseconds 2\nstate party.json\nkey Escape\n"
                                              "steps 2\nstate after.json\n");
  EXPECT_EQ(grown["age"].number, 2);
  EXPECT_EQ(grown["growth"]["result"].number, 1);
  EXPECT_EQ(grown["growth"]["day"].number, 0);
  EXPECT_TRUE(grown["growth"]["birthday_pending"].boolean);
  EXPECT_TRUE(grown["growth"]["age_advanced"].boolean);
  EXPECT_EQ(grown["trainer"]["level"].number, 0);
  EXPECT_NE(Stored().find("DoggyAge = DWORD 2"), std::string::npos);
  // The party plays once the title has gone; when it ends, no birthday is pending any more.
  EXPECT_FALSE(run_.State("party.json")["party"].IsNull());
  EXPECT_FALSE(run_.State("after.json")["growth"]["birthday_pending"].boolean);
  // After the party, the help page of the new age over the plain backdrop.
  EXPECT_EQ(run_.State("after.json")["panel_mode"].number, 7);
  EXPECT_TRUE(run_.State("after.json")["panel"]["backdrop"].boolean);
  EXPECT_EQ(run_.State("after.json")["panel"]["background"].text, "Bitmaps\\teenhplo.bmp");
  // The teen's age began on the day it grew; the party was that run's alone.
  const JsonValue next = Look("2027-01-03");
  EXPECT_EQ(next["growth"]["begin"].text, "2027-01-02 10:00:00");
  EXPECT_FALSE(next["growth"]["birthday_pending"].boolean);
  EXPECT_EQ(next["age"].number, 2);
}

// The stored day count set by hand: a teen begun on 24 February of a leap year grows on
// 29 February's next day, not before; the adult graduates five days later and stays so; a new
// dog from the Kennel starts again as a puppy.
TEST_F(GrowthRunTest, TheTeenGrowsTheAdultGraduatesAndANewDogStartsAgain) {
  if (!HaveDogs()) GTEST_SKIP() << "no dogs in the data folder";
  Start("2028-02-25", "dog 1 2\nsteps 2\nstate day.json\n");
  StoreNumber("Day", 5);
  const JsonValue early = Look("2028-02-29");
  EXPECT_EQ(early["age"].number, 2);
  EXPECT_EQ(early["growth"]["result"].number, 0);
  const JsonValue adult = Look("2028-03-01");
  EXPECT_EQ(adult["age"].number, 3);
  EXPECT_EQ(adult["growth"]["result"].number, 1);
  EXPECT_TRUE(adult["growth"]["birthday_pending"].boolean);
  StoreNumber("Day", 5);
  EXPECT_EQ(Look("2028-03-05")["growth"]["certificate"][0].number, 0);
  const JsonValue graduate = Look("2028-03-06");
  EXPECT_EQ(graduate["growth"]["result"].number, 1);
  EXPECT_EQ(graduate["growth"]["certificate"][0].number, 2);
  EXPECT_EQ(graduate["age"].number, 3);
  EXPECT_EQ(graduate["growth"]["day"].number, 5);
  EXPECT_FALSE(graduate["growth"]["birthday_pending"].boolean);
  // Graduated without names entered: the certificate opens with its lines empty.
  const JsonValue later = Start("2028-04-20", "steps 2\nstate day.json\nmenu 40024\nstate cert.json\n");
  EXPECT_EQ(later["growth"]["result"].number, 0);
  EXPECT_EQ(later["growth"]["certificate"][0].number, 2);
  const JsonValue cert = run_.State("cert.json");
  EXPECT_EQ(cert["panel_mode"].number, 5);
  EXPECT_EQ(cert["panel"]["texts"].Size(), 2u);
  const JsonValue chosen = Start("2028-04-21", "steps 24\nnew-dog 2\nstate chosen.json\nsteps 1\nstate day.json\n",
                                "chosen.json");
  EXPECT_EQ(chosen["breed"].number, 2);
  EXPECT_EQ(chosen["age"].number, 1);
  EXPECT_EQ(chosen["growth"]["day"].number, 0);
  EXPECT_EQ(chosen["growth"]["begin"].text, "2028-04-21 10:00:00");
  EXPECT_EQ(chosen["growth"]["certificate"][0].number, 2);
  EXPECT_EQ(chosen["growth"]["certificate"][1].number, 0);
  bool welcome = false;
  const JsonValue after = run_.State("day.json");
  for (const JsonValue& p : after["stimuli"].items) welcome = welcome || p["name"].text == "Welcome";
  EXPECT_TRUE(welcome);
  const JsonValue back = Look("2028-04-22");
  EXPECT_EQ(back["breed"].number, 2);
  EXPECT_EQ(back["age"].number, 1);
  EXPECT_EQ(back["growth"]["begin"].text, "2028-04-21 10:00:00");
}

// Over 1000 s a pass comes at 0.004 a step (96 expected) and one in five is the jet, on the
// playfield and the beach; the ballroom has no passes.
TEST(AmbientRunTest, PassesComeAtTheirRateAndOneInFiveIsTheJet) {
  if (!fs::exists(fs::path(TOVIK_DATA_DIR) / "Creatures" / "YRover.ban")) GTEST_SKIP() << "no dogs";
  struct Case {
    int scene;
    double passes, tolerance;  // per 24000 steps
  } cases[] = {{1, 96, 40}, {2, 96, 40}, {3, 0, 0}};
  for (const Case& c : cases) {
    testing::HeadlessRun run{TOVIK_BINARY_DIR "/tovik", TOVIK_DATA_DIR};
    const int seconds = c.scene == 3 ? 100 : 1000;
    ASSERT_EQ(run.Run("scene " + std::to_string(c.scene) + "\nseconds " + std::to_string(seconds) + "\nstate r.json\n",
                      Seed()), 0) << run.Log();
    const JsonValue state = run.State("r.json");
    const JsonValue& a = state["ambient"];
    const double cars = a["car_passes"].number, jets = a["jet_passes"].number;
    SCOPED_TRACE("scene " + std::to_string(c.scene));
    EXPECT_NEAR(cars + jets, c.passes, c.tolerance);
    if (c.passes > 0) {
      EXPECT_NEAR(jets / (cars + jets), 0.2, 0.12);
    }
  }
}

// In the ballroom a waltz starts at once, and the next no sooner than four minutes after the
// last ended, and no later than ten (songs last under three minutes).
TEST(AmbientRunTest, WaltzesComeWithFourToTenMinutesBetween) {
  if (!fs::exists(fs::path(TOVIK_DATA_DIR) / "Creatures" / "YRover.ban")) GTEST_SKIP() << "no dogs";
  testing::HeadlessRun run{TOVIK_BINARY_DIR "/tovik", TOVIK_DATA_DIR};
  std::string script = "scene 3\nsteps 1\nstate w0.json\n";
  for (int i = 1; i <= 60; ++i) script += "seconds 20\nstate w" + std::to_string(i) + ".json\n";
  ASSERT_EQ(run.Run(script, Seed()), 0) << run.Log();
  std::vector<double> starts;  // seconds
  for (int i = 0; i <= 60; ++i) {
    const JsonValue state = run.State("w" + std::to_string(i) + ".json");
    const JsonValue& a = state["ambient"];
    const double at = a["step"].number / 24.0;
    if (a["waltzes"].number > static_cast<double>(starts.size())) starts.push_back(at);
    ASSERT_EQ(a["waltzes"].number, static_cast<double>(starts.size())) << "two songs within 20 s";
  }
  ASSERT_GE(starts.size(), 2u);
  EXPECT_LT(starts[0], 1.0);
  for (size_t i = 1; i < starts.size(); ++i) {
    EXPECT_GE(starts[i] - starts[i - 1], 240.0) << "song " << i;
    EXPECT_LE(starts[i] - starts[i - 1], 600.0 + 180.0) << "song " << i;
  }
}

// The dog's touches: each bounce posts "BallMove"; the fifth to seventh pops the balloon, which
// comes back 5 to 10 units from the dog in x and z, and counts again from nothing.
TEST(ToyContactRunTest, ABalloonPopsOnTheFifthToSeventhTouch) {
  if (!fs::exists(fs::path(TOVIK_DATA_DIR) / "Creatures" / "YRover.ban")) GTEST_SKIP() << "no dogs";
  constexpr int kTouches = 24;
  // The ballroom has four to six balloons: how many this seed gives.
  testing::HeadlessRun run{TOVIK_BINARY_DIR "/tovik", TOVIK_DATA_DIR};
  ASSERT_EQ(run.Run("scene 3\nstate n.json\n", Seed()), 0) << run.Log();
  const size_t balloons = run.State("n.json")["toys"].Size();
  ASSERT_GE(balloons, 4u);
  std::string script = "scene 3\nambient off\nseconds 1\n";
  for (int k = 0; k < kTouches; ++k) {
    script += "place dog 0 1 0\n";
    // The other balloons far away, the first against the dog's shoulders.
    for (size_t i = 1; i < balloons; ++i) script += "place toy " + std::to_string(i) + " " + std::to_string(30 * i) + " 1 60\n";
    script += "place toy 0 0.3 1 0\nsteps 1\nstate t" + std::to_string(k) + ".json\n";
  }
  ASSERT_EQ(run.Run(script, Seed()), 0) << run.Log();
  int touches = 0, pops = 0;
  for (int k = 0; k < kTouches; ++k) {
    const JsonValue state = run.State("t" + std::to_string(k) + ".json");
    bool bounced = false, popped = false;
    for (const JsonValue& p : state["stimuli"].items) {
      bounced = bounced || (p["name"].text == "BallMove" && p["step"].number == state["step"].number - 1);
      popped = popped || (p["name"].text == "BalloonPop" && p["step"].number == state["step"].number - 1);
    }
    ASSERT_TRUE(bounced != popped) << "touch " << k << ": one touch, one answer";
    ++touches;
    const JsonValue& balloon = state["toys"][0];
    if (!popped) {
      EXPECT_EQ(balloon["touches"].number, touches) << "touch " << k;
      continue;
    }
    EXPECT_GE(touches, 5) << "pop " << pops;
    EXPECT_LE(touches, 7) << "pop " << pops;
    EXPECT_EQ(balloon["touches"].number, 0);
    const JsonValue& dog = state["dog"]["parts"][0]["position"];
    const JsonValue& body = balloon["parts"][0]["position"];
    for (int axis : {0, 2}) {
      EXPECT_GE(body[axis].number - dog[axis].number, 5.0 - 1.0) << "pop " << pops;
      EXPECT_LE(body[axis].number - dog[axis].number, 10.0 + 1.0) << "pop " << pops;
    }
    ++pops;
    touches = 0;
  }
  EXPECT_GE(pops, 3);
}

// Moving the mouse for 2.5 s catches the dog's attention: "MouseMove" once, then five seconds
// of tracking without another, then 2.5 s more moving for the next. A press on empty floor
// shows the bone with the bone gadget ("BoneCursor"), else "MouseDown".
TEST(AttentionRunTest, TheMouseCatchesTheDogsEyeAndThePressShowsTheBone) {
  if (!fs::exists(fs::path(TOVIK_DATA_DIR) / "Creatures" / "YRover.ban")) GTEST_SKIP() << "no dogs";
  constexpr int kSteps = 12 * 24;
  std::string script = "ambient off\nseconds 1\nstate start.json\n";
  for (int k = 0; k < kSteps; ++k)
    script += "mouse-move " + std::to_string(300 + (k % 2) * 40) + " 200\nsteps 1\nstate m" + std::to_string(k) + ".json\n";
  script += "gadget bone\nmouse-down 600 400\nstate bone.json\nmouse-up 600 400\nsteps 2\n";
  script += "gadget flashlight\nmouse-down 600 400\nstate press.json\nmouse-up 600 400\n";
  testing::HeadlessRun run{TOVIK_BINARY_DIR "/tovik", TOVIK_DATA_DIR};
  ASSERT_EQ(run.Run(script, Seed()), 0) << run.Log();
  const double first_step = run.State("start.json")["step"].number;
  std::vector<double> posted;  // seconds of moving before each "MouseMove"
  for (int k = 0; k < kSteps; ++k) {
    const JsonValue state = run.State("m" + std::to_string(k) + ".json");
    for (const JsonValue& p : state["stimuli"].items)
      if (p["name"].text == "MouseMove" && p["step"].number == state["step"].number - 1)
        posted.push_back((p["step"].number - first_step) / 24.0);
  }
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_NEAR(posted[0], 2.5, 0.15);
  EXPECT_NEAR(posted[1] - posted[0], 7.5, 0.15);
  auto last = [&](const std::string& name) {
    const JsonValue state = run.State(name);
    const JsonValue& stimuli = state["stimuli"];
    return stimuli.Size() ? stimuli[stimuli.Size() - 1]["name"].text : std::string();
  };
  EXPECT_EQ(last("bone.json"), "BoneCursor");
  EXPECT_EQ(last("press.json"), "MouseDown");
}

}  // namespace
}  // namespace tovik
