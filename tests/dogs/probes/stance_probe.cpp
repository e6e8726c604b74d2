// Probe: how high each dog stands after what it did, for tuning by eye. Prints the chest's
// height as a share of its first standing height every half second after the stimulus.
// STANCE="breed age" limits it to one dog; DOGS_DATA points it at other data.
// Run build/tests/tovik-dogprobe --gtest_filter=DogStanceProbe.*
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "behavior/stimulus.h"
#include "tests/dogs/kit/live_dog.h"

namespace tovik::testing {
TEST(DogStanceProbe, Print) {
  int only_breed = 0, only_age = 0;
  if (const char* env = std::getenv("STANCE")) std::sscanf(env, "%d %d", &only_breed, &only_age);
  struct Situation {
    const char* name;
    const char* stimulus;
    const char* then;  // posted 6 s later, or null
    int min_age;
  };
  const Situation situations[] = {{"approach", "CatsHead", nullptr, 1}, {"sit", "TrainSit", nullptr, 1},
                                  {"lie", "TrainLie", nullptr, 2},      {"wake", "Sleep", "Awake", 1},
                                  {"jump", "TrainJump", nullptr, 2},    {"dance", "TrainDance", nullptr, 3}};
  for (int breed = 1; breed <= 3; ++breed) {
    for (int age = 1; age <= 3; ++age) {
      if (only_breed && (breed != only_breed || age != only_age)) continue;
      for (const Situation& s : situations) {
        if (age < s.min_age) continue;
        LiveDog d(breed, age);
        ASSERT_TRUE(d.Loaded());
        d.Step(12);
        const float standing = d.ChestPosition().y;
        const Vec3 at = d.ChestPosition() + Vec3(8, 0, 0);
        const Vec3 floor_point(at.x, 0, at.z);
        d.Post(s.stimulus, &floor_point);
        std::printf("%d%d %-8s %.2f:", breed, age, s.name, standing);
        int arrived = -1;
        for (int i = 0; i < 18 * 24; ++i) {
          if (s.then && i == 6 * 24) d.Post(s.then, &kStimulusOrigin);
          d.Step();
          if (arrived < 0 && (d.ChestPosition() - floor_point).Length() < 2.0f) arrived = i;
          if (i % 12 == 11) std::printf(" %3.0f", 100 * d.ChestPosition().y / standing);
          if (std::getenv("STANCE_DOING") && i % 12 == 11) std::printf("(%s)\n", d.Doing().c_str());
        }
        if (s.stimulus == std::string("CatsHead")) std::printf("  arrived %.1f", arrived / 24.0);
        std::printf("\n");
      }
    }
  }
}

}  // namespace tovik::testing
