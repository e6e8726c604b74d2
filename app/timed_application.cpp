// TimedApplication: timer nesting, and the tick that steps at most twice and keeps at most one
// step of backlog.
#include "app/timed_application.h"

#include <cmath>

namespace tovik {

TimedApplication::TimedApplication() = default;

TimedApplication::~TimedApplication() { SuspendTimer(); }

int TimedApplication::ResumeTimer() {
  ++timer_count_;
  return StartTimerIfAllowed();
}

int TimedApplication::StartTimerIfAllowed() {
  if (timer_count_ < 0 || timer_set_) return 0;
  if (!window_) return 1;
  GetElapsedSeconds();  // restarts the clock, so the first tick does not see the idle time
  if (!window_->SetTimer(kTimerId, GetTimerInterval())) return 1;
  timer_set_ = true;
  return 0;
}

int TimedApplication::SuspendTimer() {
  --timer_count_;
  if (timer_count_ >= 0 || !timer_set_) return 0;
  // Without a window the timer is gone with it.
  if (window_ && !window_->KillTimer(kTimerId)) return 1;
  timer_set_ = false;
  return 0;
}

float TimedApplication::GetElapsedSeconds() {
  if (!instance_) return 0;
  uint32_t now = instance_->GetTicks();
  uint32_t diff = now - last_tick_;
  last_tick_ = now;
  return static_cast<float>(diff) * 0.001f;
}

int TimedApplication::Tick() {
  accumulator_ += GetElapsedSeconds();
  if (accumulator_ < kStepSeconds) return 0;
  if (step_count_ >= step_hold_) {
    accumulator_ = kStepSeconds;
    return 0;
  }
  for (int steps = 0; steps < 2 && accumulator_ >= kStepSeconds && step_count_ < step_hold_; ++steps) {
    Step(kStepSeconds);
    ++step_count_;
    accumulator_ -= kStepSeconds;
  }
  if (accumulator_ > kStepSeconds) accumulator_ = kStepSeconds;
  full_redraw_ = 1;
  OnPaint();
  repaint_.Clear();
  return 0;
}

uint32_t TimedApplication::MillisecondsUntilNextStep() {
  if (!instance_) return 0;
  const uint32_t since = instance_->GetTicks() - last_tick_;
  const float predicted = accumulator_ + static_cast<float>(since) * 0.001f;
  if (predicted >= kStepSeconds) return 0;
  // At least one: rounding must never make the loop wait zero while Tick declines to step.
  const float ms = std::ceil((kStepSeconds - predicted) * 1000.0f);
  return ms < 1.0f ? 1u : static_cast<uint32_t>(ms);
}

int TimedApplication::OnActivate() {
  PalettePresenter::OnActivate();
  SuspendTimer();
  return 0;
}

int TimedApplication::OnDeactivate() {
  PalettePresenter::OnDeactivate();
  ResumeTimer();
  return 0;
}

int TimedApplication::OnEraseBackground() {
  previous_.SetAll();
  repaint_.SetAll();
  return 0;
}

// Every tick repaints, so the window need not be told.
int TimedApplication::InvalidateMove(const Rect& old_rect, const Rect& new_rect) {
  Rect u;
  RecordMove(old_rect, new_rect, &u);
  return 0;
}

}  // namespace tovik
