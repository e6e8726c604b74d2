// Probe: how every dog sits when told to, fresh and after a while alone, for several seeds.
// SIT="breed age" limits it to one dog; SIT_SEEDS="7 11 23" and SIT_ALONE="0.5 10 30" choose
// the runs; DOGS_DATA points it at other data.
// Run build/tests/tovik-dogprobe --gtest_filter=DogSitProbe.*
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dogs/kit/live_dog.h"
#include "tests/dogs/kit/sit_measure.h"

namespace tovik::testing {
namespace {

template <typename T>
std::vector<T> List(const char* env, std::vector<T> fallback) {
  const char* text = std::getenv(env);
  if (!text) return fallback;
  std::vector<T> out;
  std::istringstream in(text);
  T v;
  while (in >> v) out.push_back(v);
  return out;
}

}  // namespace

TEST(DogSitProbe, Print) {
  int only_breed = 0, only_age = 0;
  if (const char* env = std::getenv("SIT")) std::sscanf(env, "%d %d", &only_breed, &only_age);
  const auto seeds = List<unsigned>("SIT_SEEDS", {7, 11, 23});
  const auto alone = List<float>("SIT_ALONE", {0.5f, 10, 30});
  for (const DogCase& dog : AllDogs()) {
    if (only_breed && (dog.breed != only_breed || dog.age != only_age)) continue;
    for (float a : alone) {
      for (unsigned seed : seeds) {
        const SitMeasure m = MeasureSit(dog.breed, dog.age, a, seed);
        std::printf("SIT %d%d %-12s alone %4.1f seed %2u: %s\n", dog.breed, dog.age, DogName(dog).c_str(), a, seed,
                    m.Text().c_str());
      }
    }
  }
}

}  // namespace tovik::testing

namespace tovik::testing {

// How the dog's trunk tilts through a minute alone, a rise toward the head not counted: prints
// the moments it leans far, with what it is doing. SIT="breed age".
TEST(DogSitProbe, Tilts) {
  int breed = 1, age = 1;
  if (const char* env = std::getenv("SIT")) std::sscanf(env, "%d %d", &breed, &age);
  LiveDog d(breed, age);
  for (int i = 0; i < 60 * 24; ++i) {
    d.Step();
    if (d.ChestUpright() < 0.8f) {
      std::printf("%6.2f upright %.2f up %.2f %s\n", i / 24.0f, d.ChestUpright(), d.ChestUp(), d.Doing().c_str());
    }
  }
}

}  // namespace tovik::testing
