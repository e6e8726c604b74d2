// LiveDog: one of the nine generated dogs loaded into a world with gravity, stepped headless,
// with the measures the dog checks need.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "math/vec3.h"
#include "dog/dog.h"
#include "world/world.h"

namespace tovik::testing {

// One of the nine dogs, for tests that run every breed and age.
struct DogCase {
  int breed;
  int age;
};
std::vector<DogCase> AllDogs();
// "AdultRover" and the like.
std::string DogName(const DogCase& dog);
// Test parameters print by name.
void PrintTo(const DogCase& dog, std::ostream* os);

class LiveDog {
 public:
  static constexpr float kStep = 1.0f / 24.0f;

  // Loads breed 1-3, age 1-3 from the data folder; Loaded() tells whether both files read.
  LiveDog(int breed, int age, unsigned seed = 7);
  ~LiveDog();

  bool Loaded() const { return loaded_; }
  Dog& GetDog() { return dog_; }
  World& GetWorld() { return world_; }
  void Step(int steps = 1);
  // Posts a stimulus for the next step (the position must outlive the behavior's use of it).
  void Post(const char* name, const Vec3* position);

  // Measures in world units.
  Vec3 ChestPosition() const;
  Vec3 RearPosition() const;
  float ChestUp() const;  // y of the chest's up axis
  // ChestUp with a rise toward the head not counted: a sitting dog is upright too.
  float ChestUpright() const;
  float LowestPoint() const;  // lowest point of any part
  float HighestPawBottom() const;  // lowest point of the lowest paw
  bool Finite() const;
  // Moves the whole dog by d and turns it by yaw radians about its chest.
  void Place(const Vec3& d, float yaw);
  // Whether the praise request was raised since the last call.
  bool TakePraise();
  std::string Name() const;
  // The chain of behaviors the dog is in, from its mind down to the running one under it:
  // "sit/stand_up/gather".
  std::string Doing() const;

 private:
  int breed_;
  int age_;
  Dog dog_;
  World world_;
  bool loaded_ = false;
};

}  // namespace tovik::testing
