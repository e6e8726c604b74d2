// Trainer: the obedience tables of the three ages, the certain tenth repetition, the praise
// window with its blink, forgetting, commands' targets, and the heel marker's place.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "behavior/keyword_evaluator.h"
#include "behavior/stimulus.h"
#include "dog/floor_marker.h"
#include "dog/trainer.h"
#include "graphics/camera.h"
#include "math/random.h"

namespace tovik {
namespace {

constexpr float kStep = 1.0f / 24.0f;

class TrainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SeedRandom(7);
    KeywordEvaluator::Get().Reset();
    StimulusList::Get().Clear();
    Trainer::Hooks hooks;
    hooks.viewer = [this] { return with_viewer_ ? &viewer_ : nullptr; };
    hooks.ball = [this] { return with_ball_ ? &ball_ : nullptr; };
    hooks.trick_praised = [this](int32_t c) { praised_.push_back(c); };
    t_.SetHooks(hooks);
  }
  void TearDown() override {
    StimulusList::Get().Clear();
    KeywordEvaluator::Get().Reset();
    GetFloorMarker().SetActive(0);
  }

  // Gives the command; whether it was heard (its stimulus posted).
  bool Heard(int32_t c) {
    StimulusList::Get().Clear();
    t_.Command(c);
    return StimulusList::Get().Count() > 0;
  }
  // The dog's tree asks for praise; the trainer notices at its next tick.
  void AskForPraise() {
    KeywordEvaluator::Get().Evaluate(kActivePR, nullptr, nullptr);
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) t_.Tick(kStep);
  }
  // Commands c until it is heard; the number of commands it took.
  int UntilHeard(int32_t c) {
    for (int n = 1; n <= 100; ++n)
      if (Heard(c)) return n;
    return 0;
  }

  Trainer t_;
  Vec3 viewer_{0, 5, 20};
  Vec3 ball_{3, 0.4f, 1};
  bool with_viewer_ = true;
  bool with_ball_ = true;
  std::vector<int32_t> praised_;
};

TEST_F(TrainerTest, ObedienceDependsOnAgeLevelAndTrick) {
  struct Case {
    int32_t age, level, command;
    float obedience;
    int32_t learned;
  } cases[] = {
      {1, 0, 0, 0.1f, 0}, {1, 0, 8, 0.1f, 0}, {1, 3, 4, 0.4f, 0}, {1, 5, 0, 0.6f, 1},
      {2, 0, 0, 0.6f, 1}, {2, 0, 2, 0.6f, 1}, {2, 0, 3, 0.1f, 0}, {2, 4, 8, 0.5f, 0},
      {3, 0, 5, 0.6f, 1}, {3, 0, 6, 0.1f, 0}, {3, 2, 7, 0.3f, 0}, {3, 5, 8, 0.6f, 1},
      {0, 1, 1, 0.2f, 0},  // any other age is a puppy
      {7, 1, 1, 0.2f, 0},
      {3, -4, 6, 0.1f, 0},  // a stored level outside 0..5 is held to the table
      {3, 12, 6, 0.6f, 1},
  };
  for (const Case& c : cases) {
    t_.Reset(c.level, c.age);
    SCOPED_TRACE("age " + std::to_string(c.age) + " level " + std::to_string(c.level) + " command " +
                 std::to_string(c.command));
    EXPECT_EQ(t_.Obedience(c.command), c.obedience);
    EXPECT_EQ(t_.IsLearned(c.command), c.learned);
  }
  t_.Reset(0, 1);
  for (int32_t outside : {-1, 10, 1000}) EXPECT_EQ(t_.IsLearned(outside), 0) << outside;
}

TEST_F(TrainerTest, TheTenthRequestInARowIsAlwaysHeard) {
  int first_time = 0, longest = 0;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    SeedRandom(seed);
    t_.Reset(0, 1);
    const int n = UntilHeard(kCommandSit);
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 10) << "seed " << seed;
    EXPECT_EQ(t_.RepeatCount(), 0);
    EXPECT_EQ(t_.CurrentCommand(), kCommandSit);  // kept for the praise
    first_time += n == 1;
    longest = std::max(longest, n);
  }
  // A puppy at level 0 hears a first request one time in ten, and nine may all go unheard.
  EXPECT_GT(first_time, 20);
  EXPECT_LT(first_time, 70);
  EXPECT_EQ(longest, 10);
}

TEST_F(TrainerTest, AnotherCommandStartsTheCountAgain) {
  SeedRandom(3);
  t_.Reset(0, 1);
  int32_t sits = 0;
  // Unheard requests count up; a different command counts from 1; an unknown one clears it.
  while (sits < 3) sits += Heard(kCommandSit) ? -sits : 1;
  EXPECT_EQ(t_.RepeatCount(), 3);
  if (!Heard(kCommandCome)) EXPECT_EQ(t_.RepeatCount(), 1);
  EXPECT_EQ(t_.CurrentCommand(), kCommandCome);
  EXPECT_FALSE(Heard(12));
  EXPECT_FALSE(Heard(-1));
  EXPECT_EQ(t_.RepeatCount(), 0);
  EXPECT_EQ(t_.CurrentCommand(), kCommandCome);
}

TEST_F(TrainerTest, CommandsPointAtTheViewerTheBallOrTheMarker) {
  t_.Reset(5, 3);  // 0.6 for all: ten tries are enough to hear each
  FloorMarker& marker = GetFloorMarker();
  struct Case {
    int32_t command;
    const char* stimulus;
    const Vec3* at;
  } cases[] = {{kCommandCome, "TrainCome", &viewer_},       {kCommandSit, "TrainSit", &viewer_},
               {kCommandDance, "TrainDance", &viewer_},     {kCommandGotoBall, "TrainGotoBall", &ball_},
               {kCommandHeel, "TrainHeel", marker.PositionPointer()}};
  for (const Case& c : cases) {
    ASSERT_GT(UntilHeard(c.command), 0) << c.stimulus;
    const Stimulus* s = StimulusList::Get().Find(c.stimulus);
    ASSERT_NE(s, nullptr) << c.stimulus;
    EXPECT_EQ(s->position, c.at) << c.stimulus;
  }
  // With no ball, or no camera, the command is spent but nothing is posted.
  with_ball_ = false;
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(Heard(kCommandGotoBall));
  with_viewer_ = false;
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(Heard(kCommandSit));
}

TEST_F(TrainerTest, PraiseCountsOnlyInsideTheTwoSecondWindow) {
  struct Case {
    int ticks;  // steps after the request, the first one noticing it
    bool counts;
  } cases[] = {{1, true}, {24, true}, {45, true}, {51, false}, {80, false}};
  for (const Case& c : cases) {
    t_.Reset(0, 1);
    praised_.clear();
    UntilHeard(kCommandSit);
    AskForPraise();
    Ticks(c.ticks);
    StimulusList::Get().Clear();
    t_.Praise();
    SCOPED_TRACE(std::to_string(c.ticks) + " steps after the request");
    EXPECT_EQ(t_.Obedience(kCommandSit), c.counts ? 0.2f : 0.1f);
    EXPECT_EQ(t_.IsLearned(kCommandSit), c.counts ? 1 : 0);
    EXPECT_EQ(StimulusList::Get().Find("PR") != nullptr, c.counts);
    EXPECT_EQ(praised_, c.counts ? std::vector<int32_t>{kCommandSit} : std::vector<int32_t>{});
    // Either way the window is shut and the request lowered.
    EXPECT_EQ(t_.PraiseOpen(), 0);
    EXPECT_FALSE(KeywordEvaluator::Get().PraiseRequested());
  }
}

TEST_F(TrainerTest, PraiseWithoutARecentUnlearnedCommandDoesNothing) {
  struct Case {
    const char* what;
    int32_t age;
    int32_t command;     // -1: none given
    int forget_ticks;    // steps between the command and the request
  } cases[] = {{"no command", 1, -1, 0},
               {"a command 10 s old", 1, kCommandSit, 240},
               {"a trick already at the next level's value", 3, kCommandCome, 0}};
  for (const Case& c : cases) {
    t_.Reset(0, c.age);
    praised_.clear();
    if (c.command >= 0) UntilHeard(c.command);
    Ticks(c.forget_ticks);
    AskForPraise();
    Ticks(1);
    ASSERT_EQ(t_.PraiseOpen(), 1) << c.what;
    StimulusList::Get().Clear();
    t_.Praise();
    EXPECT_EQ(StimulusList::Get().Count(), 0) << c.what;
    EXPECT_TRUE(praised_.empty()) << c.what;
    EXPECT_EQ(t_.PraiseOpen(), 1) << c.what << ": the window stays open";
  }
  // A command is remembered for just under 10 s.
  t_.Reset(0, 1);
  UntilHeard(kCommandSit);
  Ticks(239);
  EXPECT_EQ(t_.CurrentCommand(), kCommandSit);
  Ticks(1);
  EXPECT_EQ(t_.CurrentCommand(), -1);
}

TEST_F(TrainerTest, GoodBoyBlinksEveryHalfSecondWhileTheWindowIsOpen) {
  t_.Reset(0, 1);
  UntilHeard(kCommandSit);
  AskForPraise();
  // Runs of on and off, in steps: half a second each (12 steps, 13 where the float
  // countdown lands a hair above 0), then off for good when the window shuts after 2 s.
  std::vector<int> runs;
  bool last = false;
  for (int i = 0; i < 72; ++i) {
    t_.Tick(kStep);
    const bool on = t_.IsLearned(kGoodBoyIndex) != 0;
    if (runs.empty() || on != last) runs.push_back(0);
    ++runs.back();
    last = on;
  }
  ASSERT_EQ(runs.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(runs[i], 12) << i;
    EXPECT_LE(runs[i], 13) << i;
  }
  EXPECT_EQ(t_.PraiseOpen(), 0);
  EXPECT_EQ(t_.PraiseBlink(), 0);
}

// A click on the bottom row lands where that pixel's ray meets the floor; higher clicks slide
// the marker away along the ground, 2 L H / (H + 1) beyond at the top row.
TEST(FloorMarkerTest, TheMarkerSlidesAwayAsTheClickRises) {
  Camera camera;
  camera.SetViewport(320, 240, 0.5f, 0.5f);
  camera.Pose().p = Vec3(0, 6, 20);
  camera.Pose().q = Quat::FromAxisLetter('x', -15.0f);
  const float W = 320, H = 240;
  auto floor_hit = [&](float u) {
    const Vec3 d = camera.PixelRay(u, H);
    return camera.Position() - d * (camera.Position().y / d.y);
  };
  const Vec3 span = floor_hit(W) - floor_hit(0);
  const float L = std::sqrt(Dot(span, span));
  FloorMarker marker;
  marker.SetActive(1);
  for (float u : {0.0f, 100.0f, 320.0f}) {
    marker.PlaceAt(u, H, camera);
    const Vec3 bottom = marker.Position(), hit = floor_hit(u);
    EXPECT_NEAR(bottom.x, hit.x, 1e-3f);
    EXPECT_NEAR(bottom.z, hit.z, 1e-3f);
    EXPECT_EQ(bottom.y, 0.0f);
    marker.PlaceAt(u, 0, camera);
    const Vec3 along = marker.Position() - bottom;
    EXPECT_NEAR(std::sqrt(Dot(along, along)), 2.0f * L * H / (H + 1.0f), 1e-2f) << u;
    EXPECT_LT(marker.Position().z, bottom.z);  // away from the viewer on +z
  }
  EXPECT_EQ(marker.IsPlaced(), 1);
  marker.SetActive(0);
  EXPECT_EQ(marker.IsPlaced(), 0);
}

}  // namespace
}  // namespace tovik
