// Lost bodies: a creature racing away or at a place that is not a number comes back to the
// middle, on its feet; fast play and a body the mouse holds are left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "body/limb.h"
#include "tests/lib/test_creatures.h"
#include "world/world.h"

namespace tovik {
namespace {

constexpr float kStep = 1.0f / 24.0f;

float Out(const SoftAnimal& creature) {
  const Vec3 p = creature.ReferencePosition();
  return std::hypot(p.x, p.z);
}

TEST(LostBody, RacingOrNotANumberComesBackUprightAndFastPlayStays) {
  struct Case {
    const char* name;
    Vec3 at;          // where the body starts (its paws' height in y)
    Vec3 velocity;    // units a second, every part
    bool not_a_number;
    bool held;
    bool lost;
  } cases[] = {
      // Flying far faster than play, yet not far out or high up for the first second.
      {"racing", {0.0f, 100.0f, 0.0f}, {180.0f, 0.0f, 0.0f}, false, false, true},
      {"a part not a number", {20.0f, 0.0f, 10.0f}, {}, true, false, true},
      {"fast play", {20.0f, 2.0f, 10.0f}, {60.0f, 0.0f, 0.0f}, false, false, false},
      {"far out in the user's hand", {500.0f, 0.0f, 0.0f}, {}, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    world.Start();
    world.SetGravity(1);
    auto dog = testing::MakeTestDog(c.at.y);
    for (int32_t i = 0; i < dog->PartCount(); ++i) {
      Limb& part = *dog->Part(i);
      part.PlaceAt(Placement(part.Pose().p + Vec3{c.at.x, 0.0f, c.at.z}, part.Pose().q));
      part.SetVelocity(c.velocity);
    }
    world.AddCreature(dog.get());
    if (c.held) world.StartGrab(0, 0, dog->Part(0));
    world.Tick(kStep);
    if (c.not_a_number) dog->Part(1)->PlaceAt(Placement(Vec3{std::nanf(""), 0.0f, 0.0f}, Quat()));
    // Long enough to be brought back by its speed, too short for having flown far out.
    for (int i = 0; i < 42; ++i) world.Tick(kStep);
    EXPECT_EQ(Out(*dog) < 3.0f, c.lost) << Out(*dog);
    if (!c.lost) continue;
    EXPECT_TRUE(testing::CreatureIsSane(*dog));
    const Vec3 up = dog->Part(0)->Pose().q.Rotate(Vec3{0.0f, 1.0f, 0.0f});
    EXPECT_GT(up.y, 0.9f);
    EXPECT_LT(dog->ReferencePosition().y, 2.0f);  // landed, not left in the air
  }
}

}  // namespace
}  // namespace tovik
