// Dynamics: easing, spring coefficients, free fall and rest, righting, long-run sanity, determinism.
#include <gtest/gtest.h>

#include <cmath>

#include "body/dynamic.h"
#include "body/massy.h"
#include "math/random.h"
#include "creature/soft_animal.h"
#include "tests/lib/test_creatures.h"

namespace tovik {
namespace {

// Runs the body dynamics from single joints up to a whole creature. Tests on bare parts call
// ComputeJoint, PhysicsStep and Update themselves to check one mechanism at a time, while creature
// tests advance everything through testing::StepCreature. Time runs at 24 steps a second, so a
// loop bound such as 24 * 8 means eight seconds. Tests that draw random numbers set the seed
// first, which makes a failure repeatable.
constexpr float kStep = 1.0f / 24.0f;

// A free ball of radius r at height h, owned by a creature so it gets its floor group.
std::unique_ptr<SoftAnimal> Ball(float h, float r = 0.5f) {
  auto c = std::make_unique<SoftAnimal>();
  auto m = std::make_unique<Massy>();
  m->SetRadii(r, r, r);
  m->PlaceAt(Placement({0, h, 0}, Quat()));
  c->AddPart(std::move(m));
  c->BuildGroups();
  return c;
}

TEST(DynamicsEasing, OneStepLeavesTheDecayedErrorAndSnapsTinyComponents) {
  Dynamic parent, child;
  child.Attach(&parent);
  child.SetDrive('x', -1.0f);  // +0.5 units along x
  child.SetDrive('Z', -1.0f);  // +60 degrees about z
  // Turns the drives into joint errors without advancing time, so t0 and r0 are the values before
  // any decay.
  child.ComputeJoint();
  Vec3 t0 = child.ErrorTranslation(), r0 = child.ErrorRotation();
  // Guards the division by t0.x below.
  ASSERT_GT(std::fabs(t0.x), 0.1f);
  child.Update(kStep);
  // The error decays exponentially at 12 per second for translation and 4 for rotation: one step
  // leaves exp(-12/24), about 0.61, and exp(-4/24), about 0.85.
  EXPECT_NEAR(child.ErrorTranslation().x / t0.x, std::exp(-0.5f), 1e-5f);
  EXPECT_NEAR(child.ErrorRotation().z / r0.z, std::exp(-1.0f / 6.0f), 1e-5f);

  // Magnitudes below 1e-8 become 0, and 1e-8 itself is kept.
  Vec3 v(5e-9f, -9.9e-9f, 1e-8f);
  child.ZeroTiny(v);
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_EQ(v.y, 0.0f);
  EXPECT_EQ(v.z, 1e-8f);
}

TEST(DynamicsEasing, ReachesTheTargetAndComesToRestExactly) {
  Dynamic parent, child;
  child.PlaceAt(Placement({1, 0, 0}, Quat()));
  child.Attach(&parent);
  child.SetDrive('y', -1.0f);
  for (int i = 0; i < 24 * 30; ++i) child.Update(kStep);
  // An exact comparison is possible after this long: 0.5 shrinking by exp(-0.5) a step is below
  // the 1e-8 cutoff after about 36 of the 720 steps.
  EXPECT_EQ(child.ErrorTranslation(), Vec3());
  // Joint values place the parent in the child's frame, so the child moves the other way.
  EXPECT_NEAR(child.Pose().p.y, -0.5f, 1e-5f);
  EXPECT_NEAR(child.Pose().p.x, 1.0f, 1e-5f);
}

TEST(DynamicsSprings, DefaultCoefficientsAreTheCriticallyDampedStep) {
  Massy m;
  const float e = std::exp(1.0f);
  const SpringCoefficients& l = m.LinearSpring();
  // A critically damped spring of frequency w moves x to (x + (v + w x) h) exp(-w h). At rate 12
  // these values fit w = 24, so w h = 1 and x becomes (2x + v h) / e. c1 and c2 are the changes of
  // position due to x and v beyond the plain motion v h; c3 and c4 are the changes of velocity,
  // which ends as -24 x / e.
  EXPECT_NEAR(l.c1, 2.0f / e - 1.0f, 1e-6f);
  EXPECT_NEAR(l.c2, (1.0f / e - 1.0f) / 24.0f, 1e-6f);
  EXPECT_NEAR(l.c3, -24.0f / e, 1e-4f);
  EXPECT_NEAR(l.c4, -1.0f, 1e-6f);
  SpringCoefficients a = SpringCoefficients::ForRate(4.0f);
  EXPECT_EQ(m.AngularSpring().c3, a.c3);
  // Rates that would make the spring grow instead of settle are not taken.
  m.SetLinearRate(std::nanf(""));
  EXPECT_EQ(m.LinearRate(), 12.0f);
  // NaN leaves the old rate in place, while a negative rate is clamped to 0, which gives no pull
  // at all.
  m.SetLinearRate(-5.0f);
  EXPECT_EQ(m.LinearRate(), 0.0f);
  EXPECT_EQ(m.LinearSpring().c3, 0.0f);
}

TEST(DynamicsMass, MassRatioSharesThePullByMass) {
  Massy heavy, light;
  heavy.SetDensity(3.0f);
  light.PlaceAt(Placement({0, -2, 0}, Quat()));
  light.Attach(&heavy);
  // The ratio is the part's own share of the pair's mass: at equal size and three times the
  // density, 1 / (1 + 3).
  EXPECT_FLOAT_EQ(light.MassRatio(), 0.25f);
  // Two massless bodies share evenly instead of dividing 0 by 0.
  Massy a, b;
  a.SetDensity(0.0f);
  b.SetDensity(0.0f);
  b.Attach(&a);
  EXPECT_FLOAT_EQ(b.MassRatio(), 0.5f);
}

TEST(DynamicsFall, DroppedBodyComesToRestOnTheFloorAndStays) {
  auto c = Ball(5.0f);
  Limb& b = *c->Part(0);
  int rest_step = -1;
  for (int i = 0; i < 24 * 10; ++i) {
    testing::StepCreature(*c, kStep);
    bool resting = std::fabs(b.Pose().p.y - 0.5f) < 0.02f && b.Velocity().Length() < 0.05f;
    if (resting && rest_step < 0) rest_step = i;
    // Leaving rest starts the search again, so a ball merely passing through the resting height
    // does not count. At the end rest_step is the start of the last unbroken rest, or -1 if the
    // ball still moves.
    if (!resting) rest_step = -1;
  }
  ASSERT_GE(rest_step, 0) << "y " << b.Pose().p.y << " v " << b.Velocity().Length();
  EXPECT_LT(rest_step, 24 * 4);
  EXPECT_NEAR(b.Pose().p.x, 0.0f, 1e-3f);
}

TEST(DynamicsFall, TheTestDogLandsOnItsFeetAndStands) {
  auto dog = testing::MakeTestDog(3.0f);
  testing::StepCreature(*dog, 24 * 6);
  ASSERT_TRUE(testing::CreatureIsSane(*dog));
  const Limb& body = *dog->FindPart("body");
  // Paws on the floor: the body stands at about its built height, upright.
  EXPECT_NEAR(body.Pose().p.y, 0.95f, 0.1f);
  Vec3 up = body.Pose().q.Rotate({0, 1, 0});
  // The y of the rotated up vector is the cosine of the tilt, so 0.95 allows about 18 degrees.
  EXPECT_GT(up.y, 0.95f);
  for (const char* leg : {"front_left", "front_right", "back_left", "back_right"}) {
    EXPECT_NEAR(dog->FindPart(leg)->LowestPoint().y, 0.0f, 0.05f) << leg;
  }
}

TEST(DynamicsRighting, TiltedFreeBodyIsTurnedUprightKeepingItsHeading) {
  for (float righting : {0.0f, 0.5f}) {
    Massy m;
    m.SetRightingTime(righting);
    m.ComputeJoint();  // the rest pose is upright, heading along +x
    Quat heading = Quat::FromAxis({0, 1, 0}, 40.0f);
    // The heading is applied first and the tilt after it, about world x. Undoing the tilt alone
    // therefore brings back the 40 degrees checked below.
    m.PlaceAt(Placement({0, 3, 0}, Quat::FromAxis({1, 0, 0}, 50.0f) * heading));
    for (int i = 0; i < 24 * 8; ++i) {
      m.PhysicsStep(kStep);
      m.Update(kStep);
    }
    Vec3 up = m.Pose().q.Rotate({0, 1, 0});
    EXPECT_GT(up.y, 0.999f) << "righting " << righting;
    Vec3 forward = m.Pose().q.Rotate({1, 0, 0});
    // A positive turn about y carries +x toward -z, hence the minus sign.
    EXPECT_NEAR(std::atan2(-forward.z, forward.x), 40.0f * 3.14159265f / 180.0f, 0.02f);
  }
}

TEST(DynamicsRighting, ANearlyUprightBodySettlesExactlyUprightWithItsHeading) {
  Massy m;
  m.SetRightingTime(1.0f);
  m.ComputeJoint();
  Quat heading = Quat::FromAxis({0, 1, 0}, 40.0f);
  // So small a tilt is lost in w, which rounds as if there were none, and shows only in x and z.
  // One step must clear both exactly and leave no spin behind.
  m.PlaceAt(Placement({0, 1, 0}, Quat::FromRotationVector({2e-10f, 0, 0}) * heading));
  m.PhysicsStep(kStep);
  EXPECT_EQ(m.Pose().q.x, 0.0f);
  EXPECT_EQ(m.Pose().q.z, 0.0f);
  EXPECT_NEAR(m.Pose().q.y, heading.y, 1e-6f);
  EXPECT_EQ(m.AngularVelocity(), Vec3());
}

TEST(DynamicsSanity, TenMinutesOfRandomDragsKeepEveryValueFiniteAndUnit) {
  SeedRandom(1234);
  auto dog = testing::MakeTestDog(0.0f);
  Limb* held = nullptr;
  Vec3 target;
  for (int i = 0; i < 24 * 600; ++i) {
    // A new choice comes every two seconds; about half the time nothing is held and the dog moves
    // freely.
    if (i % 48 == 0) {
      held = RandomChance(0.5f) ? dog->Part(RandomInt(0, dog->PartCount() - 1)) : nullptr;
      // Targets far away, high up and under the floor: a hard throw, a drag into the ground.
      target = Vec3(RandomRange(-40, 40), RandomRange(-5, 30), RandomRange(-40, 40));
      if (held) held->PressPoint(0, 0, target);
    }
    if (held) held->DragPoint(0, 0, target);
    testing::StepCreature(*dog, kStep);
    // Checking every ten seconds reports a bad value near where it arose instead of only at the
    // end.
    if (i % 240 == 0) {
      ASSERT_TRUE(testing::CreatureIsSane(*dog)) << "step " << i;
    }
  }
  EXPECT_TRUE(testing::CreatureIsSane(*dog, 1e-4f));
}

TEST(DynamicsSanity, LargestBacklogAndHugeStepsStayFinite) {
  auto dog = testing::MakeTestDog(50.0f);
  // Even steps last a whole second and odd ones two ordinary steps. Only sane values are asked for
  // here, not a standing dog.
  for (int i = 0; i < 24 * 20; ++i) testing::StepCreature(*dog, i % 2 ? 2.0f / 24.0f : 1.0f);
  EXPECT_TRUE(testing::CreatureIsSane(*dog));
}

TEST(DynamicsDeterminism, FixedCreatureAndSeedGiveAFixedStateHash) {
  auto run = [] {
    // Seed and dog are both made anew inside the lambda, so two runs differ only if state leaks
    // from one to the next.
    SeedRandom(99);
    auto dog = testing::MakeTestDog(1.0f);
    for (int i = 0; i < 24 * 20; ++i) {
      // Part and amount come from one random sequence, so adding or reordering draws changes the
      // run and its hash.
      if (i % 24 == 0) dog->Part(RandomInt(0, dog->PartCount() - 1))->SetDrive('X', RandomRange(-1, 1));
      testing::StepCreature(*dog, kStep);
    }
    return testing::HashCreatureState(*dog);
  };
  uint64_t first = run();
  EXPECT_EQ(first, run());
  // Pins the exact floating-point result: even a harmless reordering of the arithmetic can change
  // the hash, and a deliberate change of the dynamics needs a new constant.
  EXPECT_EQ(first, 0x3ffd1fcf11effe6eull) << std::hex << first;
}

}  // namespace
}  // namespace tovik
