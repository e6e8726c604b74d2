// The growth check and its calendar arithmetic.
#include "dog/growth.h"

namespace tovik {
namespace {

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a proleptic Gregorian date (month 1-12).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The record's date as a day number; a month outside 0-11 moves into the year first.
int64_t DayNumber(const std::tm& t) {
  const int64_t months = static_cast<int64_t>(t.tm_year) * 12 + t.tm_mon;
  const int64_t year = 1900 + FloorDiv(months, 12);
  const int64_t month = months - FloorDiv(months, 12) * 12 + 1;
  return DaysFromCivil(year, month, 1) + t.tm_mday - 1;
}

}  // namespace

int64_t CalendarDaysBetween(const std::tm& from, const std::tm& to) {
  return DayNumber(to) - DayNumber(from);
}

int32_t CheckGrowth(ProgramState& s, int32_t* certificate) {
  if (s.breed == Breed::kNone || !certificate) return 0;
  if (*certificate == 2 && s.day >= kGrowthDays) return 0;  // graduated: nothing changes now
  if (s.new_dog) return 0;                                  // no dates stored yet
  // A day counted today, or a last day in the future (a clock set back), counts no other.
  if (s.day != 0 && CalendarDaysBetween(s.last_training_date, s.today) <= 0)
    return kGrowthAlreadyCounted;
  const bool due = CalendarDaysBetween(s.start_date, s.today) >= kGrowthDays && s.day >= kGrowthDays;
  if (!due) return 0;
  switch (s.age_level) {
    case AgeLevel::kPuppy:
    case AgeLevel::kTeen:
      s.day = 0;
      s.age_advanced = 1;
      s.age_level = static_cast<AgeLevel>(Number(s.age_level) + 1);
      s.birthday_pending = 1;
      return 1;
    case AgeLevel::kAdult:
      *certificate = 2;
      return 1;
  }
  return 0;
}

}  // namespace tovik
