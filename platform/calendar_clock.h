// CalendarClock: the date and time of day the whole program reads (start dates, training days,
// today), from the system's clock or from a fixed moment that only moves when told to.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace tovik {

// Seconds are seconds since 1970-01-01 00:00 UTC; broken-down times are local time.
// Simulated time never moves this clock: it is the calendar, not the step count.
class CalendarClock {
 public:
  static CalendarClock& Get();

  // Now, seconds since 1970: the system's clock plus what Advance added, or the fixed moment.
  int64_t Now() const;
  // Now as local time (the calendar record the settings store).
  std::tm LocalNow() const;
  // From now on the clock stands at `seconds` and moves only by Advance (a run's --now).
  void Fix(int64_t seconds);
  // Moves the clock on by `seconds` (negative moves it back).
  void Advance(int64_t seconds);
  // Back to the system's clock with nothing added.
  void UseSystemClock();
  bool IsFixed() const { return fixed_; }

 private:
  bool fixed_ = false;
  int64_t fixed_seconds_ = 0;
  int64_t offset_ = 0;  // added to the system's clock, seconds
};

// Local time of a moment, seconds since 1970.
std::tm LocalTime(int64_t seconds);
// Reads local "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS" (years 1970-9999); false for anything
// else, including dates that do not exist (February 30th, hour 24).
bool ParseLocalDateTime(std::string_view text, int64_t* seconds);
// "YYYY-MM-DD HH:MM:SS" of a broken-down time (fields shown as they are).
std::string FormatDateTime(const std::tm& t);

}  // namespace tovik
