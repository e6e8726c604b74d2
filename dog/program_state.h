// ProgramState: the program-wide state the shell, the scene and the dog share (breed, age,
// scene kind, day, the dog's time of day, flags, panel mode, the stored dates).
#pragma once

#include <array>
#include <cstdint>

namespace tovik {

// A broken-down calendar time: seconds, minutes, hours, day of month, month (0-11),
// year - 1900, weekday, day of year, daylight flag.
using CalendarTime = std::array<int32_t, 9>;

struct ProgramState {
  int32_t doggy_type = 1;   // breed: 0 none chosen, 1 Rover, 2 Boxer, 3 Poodle
  int32_t doggy_age = 1;    // age level: 1 puppy, 2 teen, 3 adult
  int32_t background = 1;   // scene kind: 1 playfield, 2 beach, 3 ballroom
  int32_t day = 0;          // training days counted
  float dog_time = 0.0f;    // the dog's time of day, a fraction of a day in [0, 1)
  int32_t new_dog = 0;      // no dog chosen yet, or no start date stored
  int32_t birthday_pending = 0;
  int32_t growth_result = 0;  // of the last growth check: 0, 1 or -2
  int32_t panel_mode = 0;     // 0: no panel shown
  int32_t help_backdrop = 0;
  int32_t gadget = 1;         // 1 bone, 0 flashlight
  CalendarTime start_date{};
  CalendarTime today{};
  CalendarTime last_training{};

  // Back to the start-up defaults (the stored settings are loaded over them).
  void Reset() { *this = ProgramState(); }
};

// The one program-wide state.
ProgramState& GetProgramState();

}  // namespace tovik
