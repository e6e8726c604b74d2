// Dog shots: the program's own dogs stepped by their behaviors until they show a trick, then
// drawn by the engine into an 8-bit picture for the interface pictures to be made from.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>

namespace picshot {

// What the interface pictures read back from a dog shot: pixels of these palette entries are
// the empty background and the dog's shadow on it; every other entry is the dog.
inline constexpr int kShotBackground = 64;
inline constexpr int kShotShadow = 80;  // the background with the shadow bit (16) set

struct DogShot {
  std::string_view name;      // file name without ".bmp"
  int breed, age;             // 1 Rover, 2 Boxer, 3 Poodle; 1 puppy .. 3 adult
  std::string_view stimulus;  // "" for a dog left to itself
  float settle;               // seconds alone before the stimulus, and seconds after it to wait
  float seconds;
  // Which step of the wait to keep: the last, or the one where the trick shows most.
  enum class Pick { kLast, kHighestPaws, kHighestFrontPaws, kWidestJaw } pick;
  float heading;    // degrees round the dog from its front (+x), towards its left side
  float elevation;  // degrees above the chest's height
  int width, height;  // pixels of the picture
};

// Every dog shot the interface pictures use.
std::span<const DogShot> DogShots();

// Steps the shot's dog and writes the picture; false with a message when it cannot.
bool WriteDogShot(const DogShot& shot, const std::filesystem::path& file);

}  // namespace picshot
