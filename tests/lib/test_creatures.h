// Test creatures built in code: a small dog-like body and a long creature, and stepping them.
#pragma once

#include <cstdint>
#include <memory>

#include "creature/soft_animal.h"

namespace tovik::testing {

// A body (free Massy root), four Massy legs hanging from it, a Dynamic head and a Jointed
// tail, standing with its paws at `height` above the floor. Groups are built; 3 colours.
std::unique_ptr<SoftAnimal> MakeTestDog(float height = 0.0f);
// A body with `parts` - 1 further Massy parts: legs in pairs and a chain of segments, for
// benchmarks of larger creatures.
std::unique_ptr<SoftAnimal> MakeLongCreature(int parts);
// One world step of a creature in the world's order: physics, gravity, animate, floor.
void StepCreature(SoftAnimal& creature, float step = 1.0f / 24.0f);
void StepCreature(SoftAnimal& creature, int steps);
// FNV-1a hash of the bit patterns of every part's position, orientation and velocities.
uint64_t HashCreatureState(const SoftAnimal& creature);
// Whether every position, orientation and velocity of every part is finite, and every
// orientation of unit length within tolerance.
bool CreatureIsSane(const SoftAnimal& creature, float tolerance = 1e-3f);

}  // namespace tovik::testing
