// The roster of dogs: every breed and age with its file names, sound codes and display names.
#pragma once

#include <cstddef>

#include "dog/dog_kinds.h"

namespace tovik {

// One breed: its name and the code its own sounds carry ("Rovr" in "RovrBrkO.wav").
struct BreedEntry {
  Breed breed;
  const char* name;        // "Rover"
  const char* sound_code;  // "Rovr"
};

// One age level: its name and the letter its sounds carry ("O" in "RovrBrkO.wav").
struct AgeEntry {
  AgeLevel age;
  const char* name;        // "adult"
  const char* title;       // "Adult", as test cases are named
  const char* sound_code;  // "O"
};

// One dog of the roster: the stems of its model ("Creatures\<model>.ban") and behavior
// ("Behavior\<behavior>.bbe").
struct DogEntry {
  Breed breed;
  AgeLevel age;
  const char* model;     // "ORover"
  const char* behavior;  // "orover"
};

inline constexpr BreedEntry kBreeds[] = {
    {Breed::kRover, "Rover", "Rovr"},
    {Breed::kBoxer, "Boxer", "Boxr"},
    {Breed::kPoodle, "Poodle", "Podl"},
};

inline constexpr AgeEntry kAges[] = {
    {AgeLevel::kPuppy, "puppy", "Puppy", "Y"},
    {AgeLevel::kTeen, "teen", "Teen", "M"},
    {AgeLevel::kAdult, "adult", "Adult", "O"},
};

// Breed by breed, youngest first.
inline constexpr DogEntry kRoster[] = {
    {Breed::kRover, AgeLevel::kPuppy, "YRover", "yrover"},
    {Breed::kRover, AgeLevel::kTeen, "MRover", "mrover"},
    {Breed::kRover, AgeLevel::kAdult, "ORover", "orover"},
    {Breed::kBoxer, AgeLevel::kPuppy, "YBoxer", "YBoxer"},
    {Breed::kBoxer, AgeLevel::kTeen, "MBoxer", "MBoxer"},
    {Breed::kBoxer, AgeLevel::kAdult, "OBoxer", "OBoxer"},
    {Breed::kPoodle, AgeLevel::kPuppy, "YPoodle", "YPoodle"},
    {Breed::kPoodle, AgeLevel::kTeen, "MPoodle", "MPoodle"},
    {Breed::kPoodle, AgeLevel::kAdult, "OPoodle", "OPoodle"},
};

inline constexpr size_t kRosterSize = sizeof kRoster / sizeof kRoster[0];

// The entry of that breed and age, or null when the roster has none.
constexpr const DogEntry* FindDog(Breed breed, AgeLevel age) {
  for (const DogEntry& d : kRoster) {
    if (d.breed == breed && d.age == age) return &d;
  }
  return nullptr;
}

constexpr const BreedEntry* FindBreed(Breed breed) {
  for (const BreedEntry& b : kBreeds) {
    if (b.breed == breed) return &b;
  }
  return nullptr;
}

constexpr const AgeEntry* FindAge(AgeLevel age) {
  for (const AgeEntry& a : kAges) {
    if (a.age == age) return &a;
  }
  return nullptr;
}

}  // namespace tovik
