// Mouse dragging: a held part follows the pointer target, the body follows it, spin dies away.
#include <gtest/gtest.h>

#include "creature/soft_animal.h"
#include "tests/lib/test_creatures.h"

namespace tovik {
namespace {

TEST(DragPart, AHeldPartFollowsThePointerTargetAndStopsThere) {
  auto dog = testing::MakeTestDog(0.0f);
  Limb& body = *dog->FindPart("body");
  body.SetAngularVelocity({0, 5, 0});
  const Vec3 target(2, 3, -1);
  body.PressPoint(10, 10, target);
  for (int i = 0; i < 24 * 4; ++i) {
    body.DragPoint(10, 10, target);
    testing::StepCreature(*dog, 1.0f / 24.0f);
  }
  // Over the target, hanging somewhat below it: the pointer's pull is a spring, and the
  // legs weigh on it.
  Vec3 gap = body.Pose().p - target;
  EXPECT_LT(Vec3(gap.x, 0, gap.z).Length(), 0.3f);
  EXPECT_GT(gap.y, -1.2f);
  EXPECT_LT(gap.y, 0.1f);
  EXPECT_LT(body.Velocity().Length(), 3.0f);
  EXPECT_LT(body.AngularVelocity().Length(), 1.0f);
  // The legs came along on their joints.
  EXPECT_LT((dog->FindPart("front_left")->Pose().p - target).Length(), 2.0f);
}

TEST(DragPart, DraggingALegMovesTheWholeDogAndDraggingUnderTheFloorStaysSane) {
  auto dog = testing::MakeTestDog(0.0f);
  Limb& leg = *dog->FindPart("back_right");
  const Vec3 under(0, -4, 0);
  leg.PressPoint(0, 0, under);
  for (int i = 0; i < 24 * 3; ++i) {
    leg.DragPoint(0, 0, under);
    testing::StepCreature(*dog, 1.0f / 24.0f);
  }
  ASSERT_TRUE(testing::CreatureIsSane(*dog));
  EXPECT_GT(leg.LowestPoint().y, -0.5f);  // the floor wins against the pointer
  const Vec3 aside(4, 1.5f, 0);
  leg.ReleasePoint(0, 0, aside);
  for (int i = 0; i < 24 * 3; ++i) {
    leg.DragPoint(0, 0, aside);
    testing::StepCreature(*dog, 1.0f / 24.0f);
  }
  // The other paws hold to the floor, so the body comes along behind the leg.
  EXPECT_GT(leg.Pose().p.x, 2.5f);
  EXPECT_GT(dog->FindPart("body")->Pose().p.x, 1.0f);
}

}  // namespace
}  // namespace tovik
