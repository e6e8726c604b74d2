// ActivityClock: the dog's own moods over its hour-long day: falling asleep, waking, wanting to
// play or to wander off, posted as stimuli; it also keeps the dog's time of day.
#pragma once

#include <cstdint>

#include "math/vec3.h"

namespace tovik {

class ActivityClock {
 public:
  // One clock step is 1/256 of a dog's day of one hour, seconds.
  static constexpr float kStepInterval = 3600.0f / 256.0f;

  virtual ~ActivityClock() = default;

  // One simulation step of seconds: the day's clock, then the posting step.
  virtual int32_t Tick(float seconds);
  virtual int32_t Advance(float seconds);
  // Runs the dog's time of day back to 0.
  virtual int32_t Rewind();
  virtual int32_t CheckState();
  virtual int32_t Step(float seconds);
  virtual int32_t WantsSleep();
  virtual int32_t SleepOver();
  // 1 when already asleep (nothing changes).
  virtual int32_t FallAsleep();
  // 1 when already awake (nothing changes).
  virtual int32_t WakeUp();
  // The user paid attention; the second notice of a sleep wakes the dog.
  int32_t Notice();

  // Where "PlayBall" and "GoAway" point: the first toy's reference part and the camera. The
  // positions must outlive their use; null points at the origin.
  void SetToyPosition(const Vec3* p) { toy_position_ = p; }
  void SetCameraPosition(const Vec3* p) { camera_position_ = p; }
  const Vec3* ToyPosition() const { return toy_position_; }

  int32_t IsAwake() const { return awake_ != 0; }
  float SleepLeft() const { return sleep_left_; }
  int32_t IsRewinding() const { return rewinding_; }

 private:
  int32_t rewinding_ = 0;
  int32_t awake_ = -1;  // -1 at start-up behaves as awake
  float sleep_left_ = 0.0f;
  int32_t awake_posts_ = 3;
  int32_t sleep_posts_ = 0;
  int32_t notices_ = 0;
  float countdown_ = 0.0f;  // to the next clock step; the first comes with the first Tick
  const Vec3* toy_position_ = nullptr;
  const Vec3* camera_position_ = nullptr;
};

// The one clock the scene advances.
ActivityClock& GetActivityClock();

}  // namespace tovik
