// Periodic value noise: smooth random patterns that repeat exactly over a tile or a turn.
#pragma once

#include <cstdint>

namespace picgen {

// A small deterministic hash of integers to 0..1.
float Hash01(uint32_t a, uint32_t b, uint32_t seed);

// Deterministic random numbers for recipes (one stream per recipe, seeded by name).
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
  uint32_t Next();
  float Unit();                       // 0..1
  float Range(float lo, float hi);    // lo..hi
  int Int(int lo, int hi);            // lo..hi inclusive
 private:
  uint32_t state_;
};

// Value noise over a lattice that repeats every periodX by periodY cells; x and y are in
// cells. Result 0..1, smooth (quintic) between lattice points.
float PeriodicNoise(float x, float y, int periodX, int periodY, uint32_t seed);

// Sum of octaves of PeriodicNoise, each twice the frequency and gain times the weight of the
// one before; the base lattice has periodX by periodY cells over the picture. Result 0..1.
// u and v are positions in the picture as fractions 0..1 of its width and height.
float Fbm(float u, float v, int periodX, int periodY, int octaves, float gain, uint32_t seed);

}  // namespace picgen
