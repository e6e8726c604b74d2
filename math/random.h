// The program's one random source (values 0..32767) and the draws built on it.
#pragma once

#include <cstdint>

#include "math/vec3.h"

namespace tovik {

// Largest value the source yields; every draw is in 0..kRandomMax.
constexpr int kRandomMax = 32767;

// Seeds the source from the clock (seconds), then discards four values. Called once at start-up.
void SeedRandom();
// Seeds the source with a fixed value, then discards four values, for repeatable runs and tests.
void SeedRandom(uint32_t seed);
// The generator's whole state, so a run can be hashed or resumed exactly.
uint32_t GetRandomState();
void SetRandomState(uint32_t state);

// One raw draw, 0..32767.
int RandomRaw();
// In [0, 1).
float RandomUnit();
// a + (b - a)·r/32768: in [a, b) for a < b.
float RandomRange(float a, float b);
// a..b inclusive when a <= b.
int RandomInt(int a, int b);
// True with probability p: p >= 1 always, p <= 0 never.
bool RandomChance(float p);
// A unit direction in the plane.
Vec2 RandomOnCircle();
// A unit direction in space, uniform on the sphere.
Vec3 RandomOnSphere();
// A point in the unit ball, uniform in volume.
Vec3 RandomInBall();

}  // namespace tovik
