// Value noise: hashed lattice values blended bilinearly, summed over halving octaves.
#include "math/value_noise.h"

#include <cmath>

namespace tovik {
namespace {

// A float halves to zero within about 280 steps; a negative minimum cell would never end the
// loop. Octaves beyond this add less than 2^-40 to the sum.
constexpr int kMaxOctaves = 40;
// Lattice coordinates beyond this are all the same to a float, and must fit the integer cell.
constexpr float kMaxLattice = 1073741824.0f;

// Position on the lattice of one axis; a cell that is not positive and finite gives 0.
float Lattice(float coord, float cell) {
  if (!(cell > 0.0f) || !std::isfinite(cell)) return 0.0f;
  float u = std::fabs(coord) / cell;
  if (!(u < kMaxLattice)) return u == u ? kMaxLattice : 0.0f;
  return u;
}

}  // namespace

float NoiseHash(int32_t n) {
  uint32_t u = static_cast<uint32_t>(n);
  uint32_t m = u * u * 1397320427u;
  return (static_cast<float>(m >> 16) - 32768.0f) / 32768.0f;
}

float ValueNoise2D(float cellX, float minCellX, float x, float cellY, float minCellY, float y) {
  float amplitude = 1.0f;
  float sum = 0.0f;
  for (int octave = 0; octave < kMaxOctaves && (cellX > minCellX || cellY > minCellY); ++octave) {
    float u = Lattice(x, cellX), v = Lattice(y, cellY);
    int32_t i = static_cast<int32_t>(u), j = static_cast<int32_t>(v);
    float fx = u - static_cast<float>(i), fy = v - static_cast<float>(j);
    float h00 = NoiseHash(i ^ j), h01 = NoiseHash(i ^ (j + 1));
    float h10 = NoiseHash((i + 1) ^ j), h11 = NoiseHash((i + 1) ^ (j + 1));
    sum += amplitude * ((fx * h10 + (1.0f - fx) * h00) * (1.0f - fy) + fy * (fx * h11 + (1.0f - fx) * h01));
    cellX *= 0.5f;
    cellY *= 0.5f;
    amplitude *= 0.5f;
  }
  return sum;
}

}  // namespace tovik
