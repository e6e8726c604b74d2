// ActivityClock: clock steps, sleep and waking, and the occasional urge to play or wander.
#include "dog/activity_clock.h"

#include <cmath>

#include "behavior/stimulus.h"
#include "math/random.h"
#include "dog/program_state.h"

namespace tovik {

// A slow clock step decides whether the dog sleeps or wakes, and each tick then sends out what was
// decided. Advance runs before Step, so a change of state is announced in the same tick. The posts
// still due are kept as counters, which Step drains one per tick.
int32_t ActivityClock::Tick(float seconds) {
  Advance(seconds);
  return Step(seconds);
}

int32_t ActivityClock::Advance(float seconds) {
  float& dog_time = GetProgramState().dog_time;
  if (rewinding_) {
    if (dog_time > 0.0f) {
      dog_time -= 0.1f * seconds;
    } else {
      dog_time = 0.0f;
      rewinding_ = 0;
    }
  }
  countdown_ -= seconds;
  // At most one clock step is taken per call. Adding the interval keeps the overshoot: a countdown
  // of -0.5 leaves 13.5625 seconds to the next step.
  if (countdown_ <= 0.0f) {
    countdown_ += kStepInterval;
    dog_time = std::fmod(dog_time + 1.0f / 256.0f, 1.0f);
    if (dog_time < 0.0f) dog_time += 1.0f;
    CheckState();
  }
  return 0;
}

int32_t ActivityClock::Rewind() {
  rewinding_ = 1;
  return 0;
}

int32_t ActivityClock::CheckState() {
  if (awake_ != 0) {
    if (WantsSleep()) FallAsleep();
  } else if (SleepOver()) {
    WakeUp();
  }
  return 0;
}

int32_t ActivityClock::Step(float seconds) {
  if (sleep_posts_ > 0) {
    TrainingRing().Post("Sleep");
    --sleep_posts_;
  } else if (awake_posts_ > 0) {
    TrainingRing().Post("Awake");
    --awake_posts_;
  }
  // Sleep runs down every tick but is tested only at clock steps, so a sleep of 120 seconds ends
  // at the ninth step, after about 127.
  if (awake_ == 0) sleep_left_ -= seconds;
  if (RandomChance(0.002f)) {
    if (RandomChance(0.5f)) TrainingRing().Post("PlayBall", toy_position_);
    else TrainingRing().Post("GoAway", camera_position_);
  }
  return 0;
}

int32_t ActivityClock::WantsSleep() { return RandomChance(1.0f / 256.0f) ? 1 : 0; }

int32_t ActivityClock::SleepOver() { return sleep_left_ <= 0.0f ? 1 : 0; }

int32_t ActivityClock::FallAsleep() {
  if (awake_ == 0) return 1;
  sleep_posts_ = 3;
  sleep_left_ = RandomRange(120.0f, 360.0f);
  awake_ = 0;
  notices_ = 0;
  return 0;
}

int32_t ActivityClock::WakeUp() {
  // The start-up value -1 passes this test and becomes 1. One post goes out at once, and Step
  // sends three more.
  if (awake_ == 1) return 1;
  TrainingRing().Post("Awake");
  awake_ = 1;
  awake_posts_ = 3;
  sleep_left_ = 0.0f;
  return 0;
}

int32_t ActivityClock::Notice() {
  if (awake_ != 0) return 0;
  if (++notices_ > 1) {
    WakeUp();
    notices_ = 0;
  }
  return 0;
}

ActivityClock& GetActivityClock() {
  static ActivityClock clock;
  return clock;
}

}  // namespace tovik
