// TimedApplication: the third level of the chain, the background timer and the fixed-step tick.
#pragma once

#include <cstdint>

#include "app/palette_presenter.h"

namespace tovik {

class TimedApplication : public PalettePresenter {
 public:
  // One simulation step, seconds (single-precision 1/24).
  static constexpr float kStepSeconds = 1.0f / 24.0f;
  static constexpr int kTimerId = 1;

  TimedApplication();
  ~TimedApplication() override;

  int Tick() override;
  int IsTimerEnabled() override { return timer_count_ >= 0; }
  int OnActivate() override;
  int OnDeactivate() override;
  int OnEraseBackground() override;
  int InvalidateMove(const Rect& old_rect, const Rect& new_rect) override;

  // 0 ok, 1 failed. The 41 ms timer runs exactly while the nesting count is 0 or more.
  virtual int ResumeTimer();
  virtual int SuspendTimer();
  // Starts the timer when the count allows it and none is set: a window shown but never
  // activated has count 0 and must still be stepped. 0 ok, 1 failed.
  int StartTimerIfAllowed();
  virtual uint32_t GetTimerInterval() { return 41; }  // milliseconds
  // Seconds since the last call, from the millisecond counter (wraps safely).
  virtual float GetElapsedSeconds();
  virtual int Step(float step_seconds) { return 0; }

  // How long the loop may wait before Tick would take a step, milliseconds (0: due now).
  // Asks the counter without touching the tick clock.
  uint32_t MillisecondsUntilNextStep();
  int32_t GetTimerCount() const { return timer_count_; }
  bool HasTimer() const { return timer_set_; }
  float GetAccumulator() const { return accumulator_; }
  // Steps taken since start-up.
  uint64_t GetStepCount() const { return step_count_; }
  // Tick takes no step while the count is at `step` or beyond (a replay holds the program
  // until it has handed out the input of that step); the largest value holds nothing.
  void HoldStepsAt(uint64_t step) { step_hold_ = step; }

 protected:
  int32_t timer_count_ = 0;
  bool timer_set_ = false;
  uint32_t last_tick_ = 0;  // milliseconds
  float accumulator_ = 0;   // seconds
  uint64_t step_count_ = 0;
  uint64_t step_hold_ = UINT64_MAX;
};

}  // namespace tovik
