// CalendarClock: the system's clock, an offset, or a fixed moment; local time conversions.
#include "platform/calendar_clock.h"

#include <cstdio>

namespace tovik {
namespace {

// Tells the current time and converts between seconds since 1970, local broken-down time and text.
// One shared clock, built on the first Get, holds either a fixed moment or an offset added to the
// system time at each reading. Parsing checks the text field by field before mktime turns it into
// seconds, and the caller's value is written only on success.
bool ReadField(std::string_view text, size_t at, size_t digits, int lo, int hi, int* value) {
  if (at + digits > text.size()) return false;
  int v = 0;
  for (size_t i = at; i < at + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
  }
  if (v < lo || v > hi) return false;
  *value = v;
  return true;
}

bool ExpectChar(std::string_view text, size_t at, char c) { return at < text.size() && text[at] == c; }

}  // namespace

CalendarClock& CalendarClock::Get() {
  static CalendarClock clock;
  return clock;
}

int64_t CalendarClock::Now() const {
  if (fixed_) return fixed_seconds_;
  return static_cast<int64_t>(std::time(nullptr)) + offset_;
}

std::tm CalendarClock::LocalNow() const { return LocalTime(Now()); }

void CalendarClock::Fix(int64_t seconds) {
  fixed_ = true;
  fixed_seconds_ = seconds;
  offset_ = 0;
}

void CalendarClock::Advance(int64_t seconds) {
  // Moves just the field that Now reads in the current mode; with an offset of 60 the system clock
  // keeps running, read 60 seconds ahead.
  if (fixed_)
    fixed_seconds_ += seconds;
  else
    offset_ += seconds;
}

void CalendarClock::UseSystemClock() {
  fixed_ = false;
  fixed_seconds_ = 0;
  offset_ = 0;
}

std::tm LocalTime(int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm out{};
  // A moment that cannot be converted gives an all-zero time, which FormatDateTime shows as
  // 1900-01-00 00:00:00.
  if (!localtime_r(&t, &out)) out = std::tm{};
  return out;
}

bool ParseLocalDateTime(std::string_view text, int64_t* seconds) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // 16 characters end at the minutes, 19 include seconds; second stays 0 for the short form.
  if (text.size() != 16 && text.size() != 19) return false;
  if (!ReadField(text, 0, 4, 1970, 9999, &year) || !ExpectChar(text, 4, '-') ||
      !ReadField(text, 5, 2, 1, 12, &month) || !ExpectChar(text, 7, '-') ||
      !ReadField(text, 8, 2, 1, 31, &day) || !ExpectChar(text, 10, 'T') ||
      !ReadField(text, 11, 2, 0, 23, &hour) || !ExpectChar(text, 13, ':') ||
      !ReadField(text, 14, 2, 0, 59, &minute))
    return false;
  if (text.size() == 19 && (!ExpectChar(text, 16, ':') || !ReadField(text, 17, 2, 0, 59, &second)))
    return false;
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // Negative lets mktime decide whether daylight saving applies on that date.
  t.tm_isdst = -1;
  // mktime normalises its argument in place, so the request is kept for comparison: 2023-02-30
  // comes back as March 2nd.
  std::tm asked = t;
  const std::time_t v = std::mktime(&t);
  // mktime rolls a day that does not exist into the next month; such a date is refused.
  if (v == static_cast<std::time_t>(-1) || t.tm_mday != asked.tm_mday || t.tm_mon != asked.tm_mon)
    return false;
  *seconds = static_cast<int64_t>(v);
  return true;
}

std::string FormatDateTime(const std::tm& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return buf;
}

}  // namespace tovik
