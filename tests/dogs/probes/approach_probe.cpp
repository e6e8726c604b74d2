// Probe: prints what a dog does, for tuning by eye. PROBE="breed age seconds stimulus x z"
// (stimulus "-" for none, "none" to switch the behavior off); DOGS_DATA points at other data,
// PROBE_SEED gives the random seed.
// Run build/tests/tovik-dogprobe --gtest_filter=DogProbe.*
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "body/limb.h"
#include "dog/dogtag.h"

#include <gtest/gtest.h>

#include "tests/dogs/kit/live_dog.h"

namespace tovik::testing {

TEST(DogProbe, Print) {
  const char* env = std::getenv("PROBE");
  int breed = 1, age = 3, seconds = 10;
  char stim[64] = "";
  float tx = 8, tz = 0;
  if (env) std::sscanf(env, "%d %d %d %63s %f %f", &breed, &age, &seconds, stim, &tx, &tz);
  const char* seed = std::getenv("PROBE_SEED");
  LiveDog d(breed, age, seed ? static_cast<unsigned>(std::atoi(seed)) : 7u);
  ASSERT_TRUE(d.Loaded());
  Vec3 target(tx, 0, tz);
  // PROBE_AT: the second at which the stimulus is posted (1 s by default).
  const char* at = std::getenv("PROBE_AT");
  const int post_at = at ? static_cast<int>(std::atof(at) * 24) : 24;
  if (std::string(stim) == "none") d.GetDog().SetBehaviorEnabled(0);
  for (int i = 0; i < seconds * 24; ++i) {
    if (i == post_at && stim[0] && stim[0] != '-') {
      // PROBE_REL: the point is taken from the chest where it is then.
      if (std::getenv("PROBE_REL")) target = Vec3(d.ChestPosition().x + tx, 0, d.ChestPosition().z + tz);
      d.Post(stim, &target);
    }
    d.Step();
    if (d.TakePraise()) std::printf("  PRAISE at %.2f\n", i / 24.0);
    if (i % 6 == 0) {
      Vec3 c = d.ChestPosition(), r = d.RearPosition();
      int low = 0;
      for (int k = 0; k < d.GetDog().PartCount(); ++k)
        if (d.GetDog().Part(k)->LowestPoint().y < d.GetDog().Part(low)->LowestPoint().y) low = k;
      std::printf("%-14s ", d.GetDog().Part(low)->Name().c_str());
      Vec3 fwd = d.GetDog().GetChest()->Pose().LocalDirToWorld(Vec3(1, 0, 0));
      std::printf("yaw %6.1f ", std::atan2(-fwd.z, fwd.x) * 57.3f);
      std::printf("t=%5.2f chest %6.2f %5.2f %6.2f rear y %5.2f up %5.2f low %6.3f paws %6.3f\n", i / 24.0, c.x, c.y,
                  c.z, r.y, d.ChestUp(), d.LowestPoint(), d.HighestPawBottom());
      if (std::getenv("PROBE_DOING")) std::printf("    %s\n", d.Doing().c_str());
      if (std::getenv("PROBE_LEGS")) {
        // Each leg's axis in the chest's frame: x forward, y up, z to the right.
        for (int k = 0; k < d.GetDog().PartCount(); ++k) {
          const Limb* leg = d.GetDog().Part(k);
          if (leg->Name().find("Leg") == std::string::npos) continue;
          Vec3 axis = d.GetDog().GetChest()->Pose().WorldDirToLocal(leg->Pose().LocalDirToWorld(Vec3(0, 1, 0)));
          std::printf("    %-13s axis %5.2f %5.2f %5.2f low %6.3f\n", leg->Name().c_str(), axis.x, axis.y, axis.z,
                      leg->LowestPoint().y);
        }
      }
    }
  }
}

}  // namespace tovik::testing


namespace tovik::testing {
TEST(DogProbe, Tag) {
  LiveDog d(1, 3);
  d.GetDog().SetBehaviorEnabled(0);
  for (int i = 0; i < 48; ++i) {
    d.Step();
    Vec3 t = d.GetDog().GetChest()->Pose().WorldToLocal(d.GetDog().GetTag()->Pose().p);
    if (i % 8 == 0) std::printf("tag local %.3f %.3f %.3f\n", t.x, t.y, t.z);
  }
}
}  // namespace tovik::testing

namespace tovik::testing {
// How long the dogs of one age take to reach calls from eight directions, for three seeds,
// after a time alone: APPROACH="age steps_alone [scale]" (default "2 12 1", the calls 8 units
// away times the scale); DOGS_DATA points it at
// other data, which makes it the measure of a parameter sweep. Each entry is the seconds to
// come within 2 units, or "n" and the nearest distance for a call missed in 25 s; "!u" marks
// a chest that tipped below 0.7.
TEST(DogProbe, Approaches) {
  int age = 2, alone = 12;
  float scale = 1.0f;  // a third number scales the calls' distances
  if (const char* env = std::getenv("APPROACH")) std::sscanf(env, "%d %d %f", &age, &alone, &scale);
  struct Call {
    const char* stimulus;
    float x, z;
  };
  const Call calls[] = {{"CatsHead", 0, 8},   {"CatsHead", 0, -8}, {"CatsHead", -8, 0}, {"TrainCome", -8, 0},
                        {"CatsHead", 8, 0},   {"TrainCome", 8, 0}, {"TrainCome", 0, 8}, {"CatsHead", 6, 6}};
  int missed = 0, slow = 0;
  for (int breed = 1; breed <= 3; ++breed) {
    std::printf("breed %d:", breed);
    for (const Call& c : calls) {
      for (unsigned seed : {7u, 3u, 11u}) {
        LiveDog d(breed, age, seed);
        ASSERT_TRUE(d.Loaded());
        d.Step(alone);
        const Vec3 at = d.ChestPosition() + Vec3(c.x, 0, c.z) * scale;
        const Vec3 floor_point(at.x, 0, at.z);
        d.Post(c.stimulus, &floor_point);
        float up = 1.0f, nearest = 1e9f;
        int reached = -1;
        for (int i = 0; i < 25 * 24 && reached < 0; ++i) {
          d.Step();
          up = std::fmin(up, d.ChestUp());
          nearest = std::fmin(nearest, (d.ChestPosition() - floor_point).Length());
          if (nearest <= 2.0f) reached = i;
        }
        if (reached >= 0) {
          std::printf(" %5.1f", reached / 24.0);
          slow += reached >= 15 * 24;
        } else {
          std::printf("  n%4.1f", nearest);
          ++missed;
        }
        if (up < 0.7f) std::printf("!u%.2f", up);
      }
      std::printf(" |");
    }
    std::printf("\n");
  }
  std::printf("missed %d, over 15 s %d of %d\n", missed, slow, 3 * 3 * 8);
}
}  // namespace tovik::testing

namespace tovik::testing {

// How far each dog of one age gets from the viewer in 6 s when told to go away, for four seeds,
// three viewers (beside, in front, behind) and three times alone: GOAWAY="age" (default 1).
// Prints the gains along the floor and counts those under 1.5 units.
TEST(DogProbe, GoAway) {
  int age = 1;
  if (const char* env = std::getenv("GOAWAY")) std::sscanf(env, "%d", &age);
  const float viewers[][2] = {{0, 10}, {10, 0}, {-10, 0}};
  int short_of = 0, all = 0;
  for (int breed = 1; breed <= 3; ++breed) {
    std::printf("breed %d:", breed);
    for (float alone : {0.5f, 10.0f, 30.0f}) {
      for (const auto& v : viewers) {
        for (unsigned seed : {7u, 3u, 11u, 23u}) {
          LiveDog d(breed, age, seed);
          d.Step(static_cast<int>(alone * 24));
          const Vec3 viewer = d.ChestPosition() + Vec3(v[0], 2, v[1]);
          auto along = [&]() { return std::hypot(d.ChestPosition().x - viewer.x, d.ChestPosition().z - viewer.z); };
          const float before = along();
          d.Post("GoAway", &viewer);
          d.Step(6 * 24);
          const float gain = along() - before;
          std::printf(" %4.1f", gain);
          short_of += gain <= 1.5f;
          ++all;
        }
      }
      std::printf(" |");
    }
    std::printf("\n");
  }
  std::printf("short of 1.5 units: %d of %d\n", short_of, all);
}

}  // namespace tovik::testing
