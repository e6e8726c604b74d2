// Growing up: whole calendar days between dates, and the start-up check that moves a dog on to
// its next age level or graduates an adult.
#pragma once

#include <cstdint>
#include <ctime>

#include "dog/program_state.h"

namespace tovik {

// Counted days a level needs, and calendar days since it began, before the dog grows.
constexpr int32_t kGrowthDays = 5;
// CheckGrowth's answer when today's training was already counted (or the clock went back).
constexpr int32_t kGrowthAlreadyCounted = -2;

// Whole calendar days from the local date of `from` to that of `to` (negative when `to` is
// earlier); the time of day plays no part. Out-of-range months and days are carried over
// as mktime would.
int64_t CalendarDaysBetween(const std::tm& from, const std::tm& to);

// The growth check, once per run before the dog is loaded. Reads the breed, age, day and the
// three dates of `s`, and the breed's certificate state (0-2) in *certificate. Answers 0
// (nothing changes), 1 (the dog grew: age + 1, day 0, age-advanced and birthday-pending set;
// or an adult graduated: *certificate = 2) or kGrowthAlreadyCounted.
int32_t CheckGrowth(ProgramState& s, int32_t* certificate);

}  // namespace tovik
