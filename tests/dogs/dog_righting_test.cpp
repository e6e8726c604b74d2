// Dogs thrown down on their backs or sides get back on their feet ("UpRight").
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "body/limb.h"
#include "tests/dogs/kit/live_dog.h"

namespace tovik::testing {
namespace {

constexpr int kPerSecond = 24;

// Rolls the whole settled dog by `degrees` about its own length, lifted so nothing starts in
// the floor.
void Roll(LiveDog& d, float degrees) {
  Dog& dog = d.GetDog();
  const Vec3 centre = d.ChestPosition();
  const Vec3 axis = dog.GetChest()->Pose().LocalDirToWorld(Vec3(1, 0, 0));
  const Quat turn = Quat::FromAxis(axis, degrees);
  for (int i = 0; i < dog.PartCount(); ++i) {
    Limb& p = *dog.Part(i);
    Placement pose = p.Pose();
    pose.p = centre + turn.Rotate(pose.p - centre) + Vec3(0, 0.6f, 0);
    pose.q = turn * pose.q;
    p.PlaceAt(pose);
  }
}

TEST(DogRighting, ARolledDogGetsBackOnItsFeet) {
  for (int breed = 1; breed <= 3; ++breed) {
    for (int age = 1; age <= 3; ++age) {
      for (float roll : {90.0f, 180.0f, -120.0f}) {
        LiveDog d(breed, age);
        ASSERT_TRUE(d.Loaded());
        d.Step(kPerSecond / 2);
        Roll(d, roll);
        float up = -1;
        int i = 0;
        for (; i < 8 * kPerSecond; ++i) {
          d.Step();
          ASSERT_TRUE(d.Finite());
          up = d.ChestUp();
          if (i > kPerSecond && up > 0.9f && d.HighestPawBottom() < 0.05f) break;
        }
        EXPECT_GT(up, 0.9f) << d.Name() << " rolled " << roll;
      }
    }
  }
}

}  // namespace
}  // namespace tovik::testing
