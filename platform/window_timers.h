// WindowTimers: the window timers of a backend, kept as deadlines on its millisecond counter.
#pragma once

#include <cstdint>
#include <vector>

namespace tovik {

// Timers fire on the loop's thread: the backend asks for the time to the next deadline when it
// waits, and takes due timers as events. A late timer fires once, not once per missed interval.
class WindowTimers {
 public:
  // Starts or restarts timer `id`; the first event is due `interval_ms` after `now`.
  void Set(int32_t id, uint32_t interval_ms, uint32_t now);
  // False when no such timer runs.
  bool Kill(int32_t id);
  bool IsSet(int32_t id) const;
  bool Empty() const { return timers_.empty(); }
  // Milliseconds from `now` to the earliest deadline (0 when one is due); kNone without timers.
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  uint32_t MillisecondsToNext(uint32_t now) const;
  // A due timer's id (its next deadline moves one interval past `now`), or 0 when none is due.
  int32_t TakeDue(uint32_t now);

 private:
  struct Timer {
    int32_t id;
    uint32_t interval;
    uint32_t due;
  };
  std::vector<Timer> timers_;
};

}  // namespace tovik
