// The random source: a 32-bit linear congruential generator giving 15-bit values.
#include "math/random.h"

#include <cmath>
#include <ctime>

namespace tovik {
namespace {

// The classic C library recurrence; its high bits are the 15-bit value. Our own copy, so that
// nothing else in the process (or another libc) can disturb or change the sequence.
uint32_t g_state = 1;

constexpr double kTwoPi = 6.28318530717958647692;

}  // namespace

void SeedRandom(uint32_t seed) {
  g_state = seed;
  for (int i = 0; i < 4; ++i) RandomRaw();
}

void SeedRandom() { SeedRandom(static_cast<uint32_t>(std::time(nullptr))); }

uint32_t GetRandomState() { return g_state; }
void SetRandomState(uint32_t state) { g_state = state; }

int RandomRaw() {
  g_state = g_state * 1103515245u + 12345u;
  return static_cast<int>((g_state >> 16) & 0x7fffu);
}

float RandomUnit() { return static_cast<float>(RandomRaw()) / 32768.0f; }

float RandomRange(float a, float b) { return a + (b - a) * static_cast<float>(RandomRaw()) / 32768.0f; }

int RandomInt(int a, int b) {
  // Wide, so a range as large as int allows cannot overflow the product.
  int64_t span = static_cast<int64_t>(b) - a + 1;
  return static_cast<int>(a + (static_cast<int64_t>(RandomRaw()) * span) / 32768);
}

bool RandomChance(float p) {
  int r = RandomRaw();
  // Compared as doubles: trunc(p·32768) may be beyond int for a large p.
  return static_cast<double>(r) < std::trunc(static_cast<double>(p) * 32768.0);
}

Vec2 RandomOnCircle() {
  float angle = static_cast<float>(RandomRaw() * kTwoPi / 32768.0);
  return {std::cos(angle), std::sin(angle)};
}

Vec3 RandomOnSphere() {
  float z = RandomRange(-1.0f, 1.0f);
  Vec2 c = RandomOnCircle() * std::sqrt(1.0f - z * z);
  return {c.x, c.y, z};
}

Vec3 RandomInBall() {
  float s = static_cast<float>(RandomRaw()) / 32767.0f;
  float radius = std::cbrt(s);
  return RandomOnSphere() * radius;
}

}  // namespace tovik
