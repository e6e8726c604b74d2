// How the dogs sit when told to, fresh and after a while of their own life: the rear on the
// floor, the front legs straight down under raised shoulders, the head up, held still.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/dogs/kit/live_dog.h"
#include "tests/dogs/kit/sit_measure.h"

namespace tovik::testing {
namespace {

struct SitLimits {
  float held = 1.5f;       // seconds of the hold measured
  float rear = 0.05f;      // the rear's lowest point at most this high
  float shoulders = 0.8f;  // of their standing height, at least
  float lean = 30.0f;      // a front leg from vertical, degrees at most (as for legs under the body)
  float head = 0.85f;      // of its standing height, at least
  float drift = 0.05f;     // rising or sinking while held, of the shoulders' standing height
};

// What failed of the sit, empty when it was a dog's sit.
std::string Faults(const SitMeasure& m, const SitLimits& l) {
  std::string f;
  auto expect = [&f](bool ok, const char* what) {
    if (!ok) f += std::string(f.empty() ? "" : ", ") + what;
  };
  expect(m.held >= l.held * 24, "not held");
  expect(m.rear <= l.rear, "rear up");
  expect(m.shoulders >= l.shoulders, "shoulders low");
  expect(m.lean <= l.lean, "front legs slanted");
  expect(m.head >= l.head, "head low");
  expect(m.drift <= l.drift, "not still");
  return f;
}

class DogSit : public ::testing::TestWithParam<DogCase> {};

// Fresh and after 10 and 30 s alone (it may be lying, sitting, wandering or wagging), with two
// seeds: every one a sit by all the measures.
TEST_P(DogSit, SitsOnItsRearWithStraightFrontLegsAndHeadUp) {
  const DogCase& dog = GetParam();
  for (float alone : {0.5f, 10.0f, 30.0f}) {
    for (unsigned seed : {7u, 11u}) {
      const SitMeasure m = MeasureSit(dog.breed, dog.age, alone, seed);
      std::printf("SIT %s alone %.1f seed %u: %s\n", DogName(dog).c_str(), alone, seed, m.Text().c_str());
      EXPECT_EQ(Faults(m, SitLimits()), "") << "after " << alone << " s alone, seed " << seed << ": " << m.Text();
    }
  }
}

std::string CaseName(const ::testing::TestParamInfo<DogCase>& info) { return DogName(info.param); }

INSTANTIATE_TEST_SUITE_P(AllDogs, DogSit, ::testing::ValuesIn(AllDogs()), CaseName);

}  // namespace
}  // namespace tovik::testing
