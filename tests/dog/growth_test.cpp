// The growth check: the calendar days it counts, across month and year turns and leap years,
// and what it answers and sets for each age.
#include "dog/growth.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tovik {
namespace {

// A local date at noon; month 1-12.
std::tm Date(int year, int month, int day) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so April 2026 is stored as 126 and 3.
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 12;
  // mktime may rewrite the other fields too, such as the hour under summer time. Working on a copy
  // leaves t at noon, and from noon a shift of one hour stays on the same day.
  std::tm copy = t;
  std::mktime(&copy);  // fills the day of the year and of the week, as stored records have them
  t.tm_yday = copy.tm_yday;
  t.tm_wday = copy.tm_wday;
  return t;
}

TEST(CalendarDaysBetween, CountsWholeDaysAcrossMonthsYearsAndLeapDays) {
  struct Case {
    std::tm from, to;
    // Signed, since the answer is negative when the second date comes first.
    int64_t days;
  } cases[] = {
      {Date(2026, 4, 10), Date(2026, 4, 14), 4},   // day of the year 99 to 103
      {Date(2026, 4, 10), Date(2026, 4, 15), 5},
      {Date(2024, 12, 30), Date(2025, 1, 2), 3},   // a leap year's end
      {Date(2023, 12, 30), Date(2024, 1, 2), 3},   // into a leap year
      {Date(2026, 12, 30), Date(2027, 1, 2), 3},
      {Date(2024, 2, 27), Date(2024, 3, 2), 4},    // over 29 February
      {Date(2025, 2, 27), Date(2025, 3, 2), 3},
      {Date(2099, 12, 31), Date(2100, 3, 1), 60},  // 2100 has no 29 February
      {Date(2024, 6, 1), Date(2026, 6, 1), 730},
      {Date(2026, 1, 2), Date(2025, 12, 30), -3},  // a clock set back
      {Date(2026, 5, 5), Date(2026, 5, 5), 0},
  };
  // Day numbers restart at a year's turn, so the length of the year being left matters: 30
  // December 2024 is day 364 of 366 and 2 January is day 1, giving 366 - 364 + 1 = 3. From 2023 it
  // is 365 - 363 + 1, also 3.
  for (const Case& c : cases)
    EXPECT_EQ(CalendarDaysBetween(c.from, c.to), c.days)
        << c.from.tm_year + 1900 << "-" << c.from.tm_mon + 1 << "-" << c.from.tm_mday << " to "
        << c.to.tm_year + 1900 << "-" << c.to.tm_mon + 1 << "-" << c.to.tm_mday;
  // The time of day plays no part: one minute before midnight to one after is a day.
  std::tm late = Date(2026, 3, 1), early = Date(2026, 3, 2);
  // Only two minutes pass, so dividing elapsed seconds by a day's length would give 0.
  late.tm_hour = 23, late.tm_min = 59, early.tm_hour = 0, early.tm_min = 1;
  EXPECT_EQ(CalendarDaysBetween(late, early), 1);
}

// One row of the table: the state before the check, then what must come of it. The result is 1
// when the dog grows or graduates, 0 when nothing happens and -2 when today is not later than the
// last training date. The certificate goes from 0 to 2 on graduation, and a dog that already has 2
// is left as it is.
struct GrowthCase {
  const char* name;
  AgeLevel age;
  int32_t day;
  std::tm begin, last, today;
  int32_t certificate;
  bool new_dog;
  // What it answers and leaves.
  int32_t result;
  AgeLevel age_after;
  int32_t day_after;
  int32_t certificate_after;
};

// GoogleTest finds this by the argument's type and prints the row's name instead of its raw bytes.
void PrintTo(const GrowthCase& c, std::ostream* os) { *os << c.name; }

class CheckGrowthTable : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(CheckGrowthTable, AnswersAndSets) {
  const GrowthCase& c = GetParam();
  ProgramState s;
  s.breed = Breed::kBoxer;
  s.age_level = c.age;
  s.day = c.day;
  s.start_date = c.begin;
  s.last_training_date = c.last;
  s.today = c.today;
  s.new_dog = c.new_dog;
  // The check writes through the pointer, while the table row is constant.
  int32_t certificate = c.certificate;
  EXPECT_EQ(CheckGrowth(s, &certificate), c.result);
  EXPECT_EQ(s.age_level, c.age_after);
  EXPECT_EQ(s.day, c.day_after);
  EXPECT_EQ(certificate, c.certificate_after);
  // Graduating also answers 1 but leaves the age alone, so these flags follow the age and not the
  // result.
  const bool grew = c.age_after != c.age;
  EXPECT_EQ(s.age_advanced != 0, grew);
  EXPECT_EQ(s.birthday_pending != 0, grew);
}

constexpr AgeLevel kP = AgeLevel::kPuppy, kT = AgeLevel::kTeen, kA = AgeLevel::kAdult;

// Growing takes both five counted days and five calendar days from the start: 10 to 14 April is
// four and fails, 15 April passes and sets the day to 0. In the clock row the day of the year
// alone would mislead, as 30 December (363) looks later than 5 January (4). The last row meets
// both conditions, and only its new-dog flag holds it back.
INSTANTIATE_TEST_SUITE_P(
    Growth, CheckGrowthTable,
    ::testing::Values(
        GrowthCase{"FourDaysAfterDay100IsTooSoon", kP, 5, Date(2026, 4, 10), Date(2026, 4, 13),
                   Date(2026, 4, 14), 0, false, 0, kP, 5, 0},
        GrowthCase{"FiveDaysAfterDay100GrowsThePuppy", kP, 5, Date(2026, 4, 10), Date(2026, 4, 14),
                   Date(2026, 4, 15), 0, false, 1, kT, 0, 0},
        GrowthCase{"TheTeenGrowsOverTheYearTurn", kT, 5, Date(2024, 12, 28), Date(2025, 1, 1),
                   Date(2025, 1, 2), 0, false, 1, kA, 0, 0},
        GrowthCase{"ThirtyDecemberToTwoJanuaryIsThreeDays", kT, 5, Date(2024, 12, 30), Date(2025, 1, 1),
                   Date(2025, 1, 2), 0, false, 0, kT, 5, 0},
        GrowthCase{"FourCountedDaysAreTooFew", kP, 4, Date(2026, 4, 1), Date(2026, 4, 9),
                   Date(2026, 4, 20), 0, false, 0, kP, 4, 0},
        GrowthCase{"ASecondStartOnACountedDay", kP, 5, Date(2026, 4, 1), Date(2026, 4, 20),
                   Date(2026, 4, 20), 0, false, -2, kP, 5, 0},
        GrowthCase{"AClockSetBackOverTheYearTurn", kP, 3, Date(2026, 12, 1), Date(2027, 1, 5),
                   Date(2026, 12, 30), 0, false, -2, kP, 3, 0},
        GrowthCase{"DayZeroSkipsTheSameDayTest", kT, 0, Date(2026, 4, 20), Date(2026, 4, 20),
                   Date(2026, 4, 20), 0, false, 0, kT, 0, 0},
        GrowthCase{"AnAdultGraduatesWithoutItsNames", kA, 5, Date(2026, 4, 1), Date(2026, 4, 5),
                   Date(2026, 4, 6), 0, false, 1, kA, 5, 2},
        GrowthCase{"AGraduateStaysAsItIs", kA, 5, Date(2026, 4, 1), Date(2026, 4, 30),
                   Date(2026, 4, 30), 2, false, 0, kA, 5, 2},
        GrowthCase{"ABrandNewDogIsLeftAlone", kP, 5, Date(2026, 4, 1), Date(2026, 4, 1),
                   Date(2026, 4, 30), 0, true, 0, kP, 5, 0}),
    [](const ::testing::TestParamInfo<GrowthCase>& info) { return std::string(info.param.name); });

TEST(CheckGrowth, NoDogOrNoCertificateChangesNothing) {
  ProgramState s;
  s.breed = Breed::kNone;
  s.day = 5;
  s.today = Date(2026, 6, 1);
  int32_t certificate = 0;
  EXPECT_EQ(CheckGrowth(s, &certificate), 0);
  // With a breed set, the missing certificate pointer is what this second call tests.
  s.breed = Breed::kRover;
  EXPECT_EQ(CheckGrowth(s, nullptr), 0);
  // The age was never assigned, so this also relies on a fresh ProgramState starting as a puppy.
  EXPECT_EQ(s.age_level, AgeLevel::kPuppy);
}

}  // namespace
}  // namespace tovik
