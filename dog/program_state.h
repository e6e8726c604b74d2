// ProgramState: the program-wide state the shell, the scene and the dog share (breed, age,
// scene kind, day, the dog's time of day, flags, panel mode, the gadget, the stored dates).
#pragma once

#include <cstdint>
#include <ctime>

#include "dog/dog_kinds.h"

namespace tovik {

// Reset at start-up, then loaded with the settings.
struct ProgramState {
  Breed breed = Breed::kRover;                 // DoggyType (kNone: no dog chosen yet)
  AgeLevel age_level = AgeLevel::kPuppy;       // DoggyAge
  SceneKind background = SceneKind::kPlayfield; // Background
  int32_t day = 0;              // counted training days
  float dog_time = 0;           // the dog's time of day, fraction of a day in [0, 1)
  int32_t growth_result = 0;    // of the last CheckGrowth: 0, 1 or -2
  int32_t panel_mode = 0;       // 0 no panel shown, else the panel's number
  int32_t new_dog = 0;          // no dog chosen yet, or no start date stored
  int32_t birthday_pending = 0; // the dog has just reached the next age level
  int32_t help_backdrop = 0;    // help pages show the backdrop panel
  int32_t gadget = 1;           // the pointer gadget on empty floor: 1 bone, 0 flashlight
  int32_t age_advanced = 0;     // the dog reached its next age level at this start
  int32_t training_day_done = 0;  // a training day was completed in this run (saved as LastTime)
  std::tm start_date{};
  std::tm today{};
  std::tm last_training_date{};

  // Back to the start-up defaults.
  void Reset() { *this = ProgramState(); }
};

// The one program-wide state.
ProgramState& GetProgramState();

}  // namespace tovik
