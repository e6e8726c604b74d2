// The random source and noise: ranges, repeatability and the degenerate arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "math/random.h"
#include "math/value_noise.h"

namespace tovik {
namespace {

TEST(Random, SameSeedSameSequence) {
  SeedRandom(1234);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(RandomRaw());
  SeedRandom(1234);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomRaw(), first[i]);
  SeedRandom(1235);
  int same = 0;
  for (int i = 0; i < 50; ++i) same += RandomRaw() == first[i];
  EXPECT_LT(same, 5);
  // The state can be saved and put back.
  uint32_t state = GetRandomState();
  int next = RandomRaw();
  SetRandomState(state);
  EXPECT_EQ(RandomRaw(), next);
}

TEST(Random, DrawsStayInTheirRanges) {
  SeedRandom(7);
  int seen_low = 0, seen_high = 0;
  for (int i = 0; i < 20000; ++i) {
    int r = RandomRaw();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, kRandomMax);
    float u = RandomUnit();
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
    int n = RandomInt(-2, 2);
    ASSERT_GE(n, -2);
    ASSERT_LE(n, 2);
    seen_low += n == -2;
    seen_high += n == 2;
    ASSERT_EQ(RandomInt(3, 3), 3);
    ASSERT_TRUE(RandomChance(1.0f));
    ASSERT_FALSE(RandomChance(0.0f));
    float f = RandomRange(5.0f, 6.0f);
    ASSERT_GE(f, 5.0f);
    ASSERT_LT(f, 6.0f);
  }
  EXPECT_GT(seen_low, 3000);
  EXPECT_GT(seen_high, 3000);
  // The widest range cannot overflow the product.
  int wide = RandomInt(-2147483647 - 1, 2147483647);
  (void)wide;
  EXPECT_TRUE(RandomChance(1e30f));
}

TEST(Random, DirectionsAreUnitAndBallPointsInside) {
  SeedRandom(99);
  for (int i = 0; i < 2000; ++i) {
    Vec2 c = RandomOnCircle();
    ASSERT_NEAR(c.x * c.x + c.y * c.y, 1.0f, 1e-5f);
    Vec3 s = RandomOnSphere();
    ASSERT_NEAR(s.LengthSquared(), 1.0f, 1e-5f);
    Vec3 b = RandomInBall();
    ASSERT_LE(b.LengthSquared(), 1.0f + 1e-5f);
  }
}

TEST(Random, BallDrawsRadiusBeforeDirection) {
  SeedRandom(5);
  Vec3 b = RandomInBall();
  SeedRandom(5);
  float radius = std::cbrt(static_cast<float>(RandomRaw()) / 32767.0f);
  Vec3 dir = RandomOnSphere();
  EXPECT_FLOAT_EQ(b.x, dir.x * radius);
  EXPECT_FLOAT_EQ(b.z, dir.z * radius);
}

TEST(ValueNoise, OctavesAndDegenerateCells) {
  EXPECT_EQ(ValueNoise2D(4, 4, 1.5f, 2, 8, 2.5f), 0.0f);
  // At a lattice point one octave is the hash of i XOR j.
  EXPECT_FLOAT_EQ(ValueNoise2D(1, 0.5f, 3, 1, 0.5f, 5), NoiseHash(3 ^ 5));
  EXPECT_FLOAT_EQ(NoiseHash(0), -1.0f);
  // Mirror symmetry: the noise reads |x| and |y|.
  EXPECT_FLOAT_EQ(ValueNoise2D(8, 1, -3.7f, 8, 1, 2.2f), ValueNoise2D(8, 1, 3.7f, 8, 1, 2.2f));
  float sum = ValueNoise2D(64, 1, 123.4f, 64, 1, 56.7f);
  EXPECT_LT(std::fabs(sum), 2.0f);  // 1 + 1/2 + 1/4 + ...
  // A negative minimum never stops the halving, a zero cell would divide by zero, and a huge
  // coordinate would overflow the cell number: each still gives a finite value at once.
  EXPECT_TRUE(std::isfinite(ValueNoise2D(1, -1, 3, 1, -1, 4)));
  EXPECT_TRUE(std::isfinite(ValueNoise2D(0, -1, 3, 4, 1, 4)));
  EXPECT_TRUE(std::isfinite(ValueNoise2D(1e-30f, 1e-32f, 3e38f, 1, 0.5f, 4)));
}

}  // namespace
}  // namespace tovik
