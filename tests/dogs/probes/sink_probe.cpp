// Probes for tuning by eye: how deep each dog's parts go into the floor in each activity and
// how far its walks get (Print), and how often a walk arrives from slightly different starts
// (Robust). Run build/tests/tovik-dogprobe --gtest_filter=DogSinkProbe.*
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "behavior/stimulus.h"
#include "body/limb.h"
#include "tests/dogs/kit/live_dog.h"

namespace tovik::testing {
namespace {

// The deepest any part went, which part and when.
struct Deepest {
  float y = 1e9f;
  std::string part;
  float when = 0;
  void Look(LiveDog& d, float t) {
    for (int k = 0; k < d.GetDog().PartCount(); ++k) {
      const Limb* p = d.GetDog().Part(k);
      if (p->LowestPoint().y < y) y = p->LowestPoint().y, part = p->Name(), when = t;
    }
  }
};

void Watch(LiveDog& d, int steps, Deepest& deep, float& t) {
  for (int i = 0; i < steps; ++i) {
    d.Step();
    t += LiveDog::kStep;
    deep.Look(d, t);
  }
}

void Report(const LiveDog& d, const char* what, const Deepest& deep) {
  std::printf("%-12s %-6s deepest %7.3f %-14s at %5.2f s\n", d.Name().c_str(), what, deep.y, deep.part.c_str(),
              deep.when);
}

// Every dog: left alone 60 s, told to sit, lie, sleep (and woken), dropped from 4 units, and
// called from 8 units ahead, beside and behind (nearest approach and distance moved).
TEST(DogSinkProbe, Print) {
  const Vec3 viewer(0, 2, 10);
  for (int breed = 1; breed <= 3; ++breed) {
    for (int age = 1; age <= 3; ++age) {
      {
        LiveDog d(breed, age);
        Deepest deep;
        float t = 0;
        Watch(d, 60 * 24, deep, t);
        Report(d, "idle", deep);
      }
      for (const char* trick : {"TrainSit", "TrainLie"}) {
        LiveDog d(breed, age);
        d.Step(12);
        d.Post(trick, &viewer);
        Deepest deep;
        float t = 0;
        Watch(d, 6 * 24, deep, t);
        Report(d, trick + 5, deep);
      }
      {
        LiveDog d(breed, age);
        d.Step(12);
        d.Post("Sleep", &kStimulusOrigin);
        Deepest deep;
        float t = 0;
        Watch(d, 24 * 24, deep, t);
        d.Post("Awake", &kStimulusOrigin);
        Watch(d, 8 * 24, deep, t);
        Report(d, "sleep", deep);
      }
      {
        LiveDog d(breed, age);
        d.Step(12);
        d.Place(Vec3(0, 4, 0), 0.0f);
        Deepest deep;
        float t = 0;
        Watch(d, 6 * 24, deep, t);
        Report(d, "drop", deep);
      }
      struct Call {
        const char* name;
        float x, z;
        int seconds;
      } calls[] = {{"TrainCome", 8, 0, 15}, {"CatsHead", 8, 0, 15}, {"CatsHead", 0, 8, 25},
                   {"CatsHead", 0, -8, 25}, {"CatsHead", -8, 0, 25}};
      for (const Call& c : calls) {
        LiveDog d(breed, age);
        d.Step(12);
        const Vec3 start = d.ChestPosition();
        const Vec3 point(start.x + c.x, 0, start.z + c.z);
        d.Post(c.name, &point);
        Deepest deep;
        float t = 0, nearest = 1e9f;
        for (int i = 0; i < c.seconds * 24; ++i) {
          d.Step();
          t += LiveDog::kStep;
          deep.Look(d, t);
          Vec3 flat = d.ChestPosition() - point;
          flat.y = 0;
          nearest = std::fmin(nearest, flat.Length());
        }
        Vec3 moved = d.ChestPosition() - start;
        std::printf("%-12s walk %-9s %3.0f %3.0f nearest %6.2f moved %6.2f %6.2f deepest %7.3f %-14s at %5.2f\n",
                    d.Name().c_str(), c.name, c.x, c.z, nearest, moved.x, moved.z, deep.y, deep.part.c_str(),
                    deep.when);
      }
    }
  }
}

// ROBUST="breed age [x z alone]": 100 slightly different starts (time alone before the call,
// a small turn, a small drop), each called from (x, z) in the dog's frame (8 ahead unless
// given); how many came within 2 units in 15 s, and the mean nearest.
TEST(DogSinkProbe, Robust) {
  int breed = 3, age = 3;
  float x = 8, z = 0, alone = 0;
  if (const char* env = std::getenv("ROBUST")) std::sscanf(env, "%d %d %f %f %f", &breed, &age, &x, &z, &alone);
  int arrived = 0;
  float sum = 0;
  for (int k = 0; k < 100; ++k) {
    LiveDog d(breed, age, 7 + k % 3);
    d.Step(static_cast<int>(alone * 24) + 10 + k % 7);
    d.Place(Vec3(0, 0.05f * (k % 4), 0), 0.01f * ((k / 4) % 5 - 2));
    d.Step(12);
    const Vec3 start = d.ChestPosition();
    const Vec3 at = d.GetDog().GetChest()->Pose().LocalDirToWorld(Vec3(x, 0, z));
    const Vec3 point(start.x + at.x, 0, start.z + at.z);
    d.Post("TrainCome", &point);
    float nearest = 1e9f;
    for (int i = 0; i < 15 * 24; ++i) {
      d.Step();
      Vec3 f = d.ChestPosition() - point;
      f.y = 0;
      nearest = std::fmin(nearest, f.Length());
    }
    arrived += nearest < 2.0f;
    sum += nearest;
  }
  std::printf("%s arrived %d/100, mean nearest %.2f\n", Dog::ModelFile(breed, age), arrived, sum / 100);
}

}  // namespace
}  // namespace tovik::testing
