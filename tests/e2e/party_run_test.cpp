// End to end: the birthday party through the real tovik, headless: its timing, Escape, one
// party at a time, and a missing animation.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/lib/headless_run.h"

namespace tovik {
namespace {

namespace fs = std::filesystem;
using testing::JsonValue;

class PartyRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(TOVIK_DATA_DIR) / "Bday.flc")) GTEST_SKIP() << "no Bday.flc in " TOVIK_DATA_DIR;
  }
  // The party's state every tenth of a second for `seconds`, after the script's start.
  std::string Watch(double seconds) {
    std::string s;
    for (int i = 0; i < int(seconds * 10); ++i) s += "seconds 0.1\nstate w" + std::to_string(i) + ".json\n";
    return s;
  }
  JsonValue State(const std::string& name) { return run_.State(name); }

  testing::HeadlessRun run_{TOVIK_BINARY_DIR "/tovik", TOVIK_DATA_DIR};
};

// Eight ticks of waiting, one frame a tick, twelve ticks on the last frame: (8 + N + 12) x 83 ms.
TEST_F(PartyRunTest, WaitsPlaysHoldsTheLastFrameAndEnds) {
  ASSERT_EQ(run_.Run("dog 1 3\nsteps 24\nparty\nstate start.json\n" + Watch(6)), 0) << run_.Log();
  EXPECT_EQ(run_.Unexpected(), "");
  const JsonValue start = State("start.json");
  ASSERT_FALSE(start["party"].IsNull());
  const int frames = int(start["party"]["frames"].number);
  EXPECT_EQ(start["panel_mode"].number, 6);
  EXPECT_EQ(start["party"]["frame"].number, 0);
  EXPECT_EQ(start["party"]["rect"][0].number, (640 - 514) / 2);
  EXPECT_EQ(start["party"]["rect"][1].number, (480 - 343) / 2);
  double ended = -1, moved = -1;
  for (int i = 0; i < 60; ++i) {
    const JsonValue s = State("w" + std::to_string(i) + ".json");
    if (moved < 0 && !s["party"].IsNull() && s["party"]["frame"].number > 0) moved = (i + 1) * 0.1;
    if (s["party"].IsNull()) {
      ended = (i + 1) * 0.1;
      break;
    }
  }
  const double tick = 0.083;
  EXPECT_NEAR(moved, 9 * tick, 0.1) << "the first frame waits eight ticks";
  EXPECT_NEAR(ended, (8 + frames + 12) * tick, 0.15);
  const JsonValue after = State("w" + std::to_string(int(ended * 10 + 0.5)) + ".json");
  if (!after["growth"].IsNull()) EXPECT_FALSE(after["growth"]["birthday_pending"].boolean);
  // The help page of the dog's age follows, over the plain backdrop.
  EXPECT_EQ(after["panel_mode"].number, 7);
  EXPECT_TRUE(after["panel"]["backdrop"].boolean);
  EXPECT_EQ(after["panel"]["background"].text, "Bitmaps\\adhelplo.bmp");
}

TEST_F(PartyRunTest, EscapeEndsItAtOnceAndASecondStartChangesNothing) {
  ASSERT_EQ(run_.Run("dog 2 2\nsteps 24\nparty\nseconds 1\nstate going.json\nkey Escape\nstate gone.json\n"), 0)
      << run_.Log();
  EXPECT_FALSE(State("going.json")["party"].IsNull());
  EXPECT_TRUE(State("gone.json")["party"].IsNull());
  EXPECT_NE(State("gone.json")["panel_mode"].number, 6);
  // While one plays, another start is refused and the one playing goes on.
  EXPECT_EQ(run_.Run("dog 1 1\nsteps 24\nparty\nseconds 1\nstate one.json\nparty\n"), 1);
  EXPECT_NE(run_.Log().find("the party could not start"), std::string::npos) << run_.Log();
  EXPECT_GT(State("one.json")["party"]["frame"].number, 0);
}

// Without its animation there is no party, and the run says why.
TEST_F(PartyRunTest, AMissingAnimationStartsNoParty) {
  // The data folder is made in the run's own scratch folder, after the run has made it anew.
  testing::HeadlessRun without(TOVIK_BINARY_DIR "/tovik", run_.File("data"));
  const fs::path data = fs::path(without.File("data"));
  fs::create_directories(data);
  for (const auto& entry : fs::directory_iterator(TOVIK_DATA_DIR))
    if (entry.path().filename() != "Bday.flc") fs::create_symlink(entry.path(), data / entry.path().filename());
  EXPECT_EQ(without.Run("dog 1 2\nsteps 24\nparty\n"), 1);
  EXPECT_NE(without.Log().find("Bday.flc cannot be played"), std::string::npos) << without.Log();
}

}  // namespace
}  // namespace tovik
