// The kinds the program stores as numbers: breeds, age levels and scene kinds.
#pragma once

#include <cstdint>

namespace tovik {

// The breed ("DoggyType" in the settings). kNone: no dog chosen yet.
enum class Breed : int32_t { kNone = 0, kRover = 1, kBoxer = 2, kPoodle = 3 };

// The age level ("DoggyAge").
enum class AgeLevel : int32_t { kPuppy = 1, kTeen = 2, kAdult = 3 };

// The scene ("Background").
enum class SceneKind : int32_t { kPlayfield = 1, kBeach = 2, kBallroom = 3 };

constexpr bool IsBreed(int32_t n) { return n >= 1 && n <= 3; }
constexpr bool IsAgeLevel(int32_t n) { return n >= 1 && n <= 3; }
constexpr bool IsSceneKind(int32_t n) { return n >= 1 && n <= 3; }

// The stored number of a kind.
template <typename Kind>
constexpr int32_t Number(Kind kind) {
  return static_cast<int32_t>(kind);
}

}  // namespace tovik
