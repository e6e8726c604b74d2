// WindowTimers: deadlines compared by wrapping differences, so the counter may wrap.
#include "platform/window_timers.h"

#include <algorithm>

namespace tovik {
namespace {

// Signed distance from now to due; negative or zero when due. Valid for deadlines within 24 days.
int32_t Until(uint32_t due, uint32_t now) { return static_cast<int32_t>(due - now); }

}  // namespace

void WindowTimers::Set(int32_t id, uint32_t interval_ms, uint32_t now) {
  interval_ms = std::max<uint32_t>(interval_ms, 1);
  for (Timer& t : timers_) {
    if (t.id == id) {
      t.interval = interval_ms;
      t.due = now + interval_ms;
      return;
    }
  }
  timers_.push_back({id, interval_ms, now + interval_ms});
}

bool WindowTimers::Kill(int32_t id) {
  auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
  if (it == timers_.end()) return false;
  timers_.erase(it);
  return true;
}

bool WindowTimers::IsSet(int32_t id) const {
  return std::any_of(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
}

uint32_t WindowTimers::MillisecondsToNext(uint32_t now) const {
  uint32_t best = kNone;
  for (const Timer& t : timers_) {
    int32_t d = Until(t.due, now);
    best = std::min(best, d <= 0 ? 0u : static_cast<uint32_t>(d));
  }
  return best;
}

int32_t WindowTimers::TakeDue(uint32_t now) {
  for (Timer& t : timers_) {
    if (Until(t.due, now) <= 0) {
      t.due = now + t.interval;
      return t.id;
    }
  }
  return 0;
}

}  // namespace tovik
