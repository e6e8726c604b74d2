// Hash-based lattice noise that wraps at a whole number of cells.
#include "tools/picgen/paint/noise.h"

#include <cmath>

namespace picgen {

// Turns integer lattice coordinates into repeatable pseudo-random values and blends them into
// smooth noise that wraps. Fbm calls PeriodicNoise once per octave, which hashes the four corners
// of the cell holding the point with Hash01 and interpolates between them. Rng stands apart: it
// steps its own 32-bit state, so its results depend on the order of the calls.
float Hash01(uint32_t a, uint32_t b, uint32_t seed) {
  uint32_t h = a * 0x8da6b343u ^ b * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return float(h >> 8) * (1.0f / 16777216.0f);
}

uint32_t Rng::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

float Rng::Unit() { return float(Next() >> 8) * (1.0f / 16777216.0f); }

float Rng::Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

// Needs hi >= lo, as the modulus is the number of values: Int(2, 5) adds 0..3 to 2.
int Rng::Int(int lo, int hi) { return lo + int(Next() % uint32_t(hi - lo + 1)); }

namespace {

float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

int Wrap(int i, int period) {
  // C++ keeps the sign of the dividend: -1 % 8 is -1, which the next step moves up to cell 7.
  i %= period;
  return i < 0 ? i + period : i;
}

}  // namespace

float PeriodicNoise(float x, float y, int periodX, int periodY, uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = int(fx), iy = int(fy);
  const float tx = Fade(x - fx), ty = Fade(y - fy);
  auto v = [&](int i, int j) {
    return Hash01(uint32_t(Wrap(ix + i, periodX)), uint32_t(Wrap(iy + j, periodY)), seed);
  };
  const float a = v(0, 0) + (v(1, 0) - v(0, 0)) * tx;
  const float b = v(0, 1) + (v(1, 1) - v(0, 1)) * tx;
  return a + (b - a) * ty;
}

float Fbm(float u, float v, int periodX, int periodY, int octaves, float gain, uint32_t seed) {
  float sum = 0, weight = 1, total = 0;
  for (int o = 0; o < octaves; ++o) {
    // The period doubles with the frequency, so each octave still closes at u = 1: 4 cells become
    // 16 at octave 2.
    const int px = periodX << o, py = periodY << o;
    sum += weight * PeriodicNoise(u * float(px), v * float(py), px, py, seed + uint32_t(o) * 101u);
    total += weight;
    weight *= gain;
  }
  return total > 0 ? sum / total : 0;
}

}  // namespace picgen
