// Activity clock: the first step, the day's length, rewinding, sleep, notices and urges.
#include <gtest/gtest.h>

#include <string>

#include "behavior/stimulus.h"
#include "math/random.h"
#include "dog/activity_clock.h"
#include "dog/program_state.h"

namespace tovik {
namespace {

constexpr float kStep = 1.0f / 24.0f;

// Ticks the clock once and answers whether it posted the stimulus named.
bool TickPosts(ActivityClock& clock, const char* name) {
  StimulusList::Get().Clear();
  clock.Tick(kStep);
  return StimulusList::Get().Find(name) != nullptr;
}

TEST(ActivityClock, FirstStepRunsTheClockAndADayLastsAnHour) {
  SeedRandom(1);
  GetProgramState().dog_time = 0.25f;
  ActivityClock clock;
  EXPECT_TRUE(TickPosts(clock, "Awake"));
  EXPECT_NEAR(GetProgramState().dog_time, 0.25f + 1.0f / 256.0f, 1e-6f);
  // One hour later, just before the 257th clock step, the time of day is back where it began.
  for (int i = 1; i < 24 * 3600 - 2; ++i) clock.Tick(kStep);
  EXPECT_NEAR(GetProgramState().dog_time, 0.25f, 1e-3f);
}

TEST(ActivityClock, RewindingReachesZeroAndStops) {
  ActivityClock clock;
  GetProgramState().dog_time = 0.05f;
  clock.Advance(kStep);  // the first clock step: + 1/256
  clock.Rewind();
  int steps = 0;
  while (clock.IsRewinding() && steps < 1000) {
    clock.Advance(kStep);
    ++steps;
  }
  EXPECT_EQ(GetProgramState().dog_time, 0.0f);
  EXPECT_NEAR(steps * kStep, (0.05f + 1.0f / 256.0f) / 0.1f, 2 * kStep);
}

TEST(ActivityClock, SleepPostsThriceAndTheSecondNoticeWakes) {
  SeedRandom(2);
  ActivityClock clock;
  for (int i = 0; i < 4; ++i) clock.Tick(kStep);  // the start-up "Awake" posts are done
  EXPECT_EQ(clock.WakeUp(), 0);  // awake as at start-up, but not yet woken
  EXPECT_EQ(clock.WakeUp(), 1);
  EXPECT_EQ(clock.FallAsleep(), 0);
  EXPECT_EQ(clock.FallAsleep(), 1);
  EXPECT_GE(clock.SleepLeft(), 120.0f);
  EXPECT_LE(clock.SleepLeft(), 360.0f);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(TickPosts(clock, "Sleep"));
  EXPECT_FALSE(TickPosts(clock, "Sleep"));
  clock.Notice();
  EXPECT_FALSE(clock.IsAwake());
  StimulusList::Get().Clear();
  clock.Notice();
  EXPECT_TRUE(clock.IsAwake());
  EXPECT_NE(StimulusList::Get().Find("Awake"), nullptr);  // at once
}

TEST(ActivityClock, UrgesToPlayOrWanderComeAboutOnceInFiveHundredSteps) {
  SeedRandom(4);
  ActivityClock clock;
  Vec3 toy{3, 0, 1}, eye{0, 2, 20};
  clock.SetToyPosition(&toy);
  clock.SetCameraPosition(&eye);
  int play = 0, away = 0;
  const int steps = 200000;
  for (int i = 0; i < steps; ++i) {
    StimulusList::Get().Clear();
    clock.Step(kStep);
    if (Stimulus* s = StimulusList::Get().Find("PlayBall")) {
      ++play;
      EXPECT_EQ(s->position, &toy);
    }
    if (Stimulus* s = StimulusList::Get().Find("GoAway")) {
      ++away;
      EXPECT_EQ(s->position, &eye);
    }
  }
  EXPECT_NEAR((play + away) / double(steps), 0.002, 0.0004);
  EXPECT_NEAR(play / double(play + away), 0.5, 0.1);
}

}  // namespace
}  // namespace tovik
