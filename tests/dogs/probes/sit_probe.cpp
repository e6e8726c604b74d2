// Probe: how every dog sits when told to, fresh and after a while alone, for several seeds.
// SIT="breed age" limits it to one dog; SIT_SEEDS="7 11 23" and SIT_ALONE="0.5 10 30" choose
// the runs; DOGS_DATA points it at other data.
// Run build/tests/tovik-dogprobe --gtest_filter=DogSitProbe.*
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dogs/kit/live_dog.h"
#include "body/limb.h"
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

namespace tovik::testing {

// How each dog lies when told to (teens and adults) and sleeps (every dog): the lowest points
// of the trunk's parts, the head's height against standing, the highest tail piece against
// the back. SIT="breed age" limits it to one dog.
TEST(DogSitProbe, LiesAndSleeps) {
  int only_breed = 0, only_age = 0;
  if (const char* env = std::getenv("SIT")) std::sscanf(env, "%d %d", &only_breed, &only_age);
  for (const DogCase& dog : AllDogs()) {
    if (only_breed && (dog.breed != only_breed || dog.age != only_age)) continue;
    for (const char* what : {"TrainLie", "Sleep"}) {
      if (what[0] == 'T' && dog.age < 2) continue;
      LiveDog d(dog.breed, dog.age);
      Dog& g = d.GetDog();
      const float head_standing = g.FindPart("Head")->Pose().p.y;
      d.Step(12);
      const Vec3 viewer = d.ChestPosition() + Vec3(10, 2, 0);
      d.Post(what, &viewer);
      d.Step(what[0] == 'T' ? 4 * 24 : 8 * 24);
      float tail = -1e9f;
      for (int i = 0; i < g.PartCount(); ++i) {
        const std::string& n = g.Part(i)->Name();
        if (n.rfind("Tail", 0) == 0 || n.rfind("Pompom", 0) == 0) tail = std::fmax(tail, g.Part(i)->Pose().p.y);
      }
      const Limb& rear = *g.FindPart("Rear");
      std::printf("%-12s %-8s chest %.3f rear %.3f shoulders %.3f head %.2f head low %.3f tail %.3f back %.3f %s\n",
                  DogName(dog).c_str(), what, g.GetChest()->LowestPoint().y, rear.LowestPoint().y,
                  g.FindPart("Shoulders")->LowestPoint().y, g.FindPart("Head")->Pose().p.y / head_standing,
                  g.FindPart("Head")->LowestPoint().y, tail, rear.Pose().p.y + rear.GetRadii().y, d.Doing().c_str());
    }
  }
}

}  // namespace tovik::testing
