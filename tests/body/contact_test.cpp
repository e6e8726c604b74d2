// Floor contact: touching and not, upward motion, anchors and drag, merging two contacts.
#include <gtest/gtest.h>

#include <cmath>

#include "body/attached.h"
#include "body/floor_contact.h"
#include "body/massy.h"

namespace tovik {
namespace {

struct Single {
  Massy part;
  ContactRecord record;
  ContactMemory memory;
  void Resolve() {
    Limb* parts[1] = {&part};
    ResolveFloorContact(parts, 1, &record, &memory);
  }
};

TEST(ContactFloor, LowestPointExactlyOnTheFloorMakesNoContact) {
  Single s;
  s.part.PlaceAt(Placement({0, 1, 0}, Quat()));  // radius 1: lowest point y = 0
  s.part.SetVelocity({0, -1, 0});
  s.memory.count = 2;
  s.Resolve();
  EXPECT_EQ(s.memory.count, 0);
  EXPECT_EQ(s.part.Velocity(), Vec3(0, -1, 0));
}

TEST(ContactFloor, UpwardMotionGetsNoDragAndResetsTheCountButIsStillLifted) {
  Single s;
  s.part.PlaceAt(Placement({0, 0.9f, 0}, Quat()));
  s.part.SetVelocity({0.5f, 1, 0});
  s.memory = ContactMemory{2, {0, -1, 0}, {-3, 0, 0}};
  s.Resolve();
  EXPECT_EQ(s.memory.count, 0);
  EXPECT_EQ(s.record.drag, Vec3());
  EXPECT_NEAR(s.part.Pose().p.y, 1.0f, 1e-6f);
}

TEST(ContactFloor, AMovingBallRollsWithItsContactPointAtRest) {
  Single s;
  s.part.PlaceAt(Placement({0, 0.95f, 0}, Quat()));
  s.part.SetVelocity({3, -0.1f, 0});
  for (int i = 0; i < 48; ++i) {
    s.part.ApplyGravity(10, 1.0f / 24.0f);
    s.part.Update(1.0f / 24.0f);
    s.Resolve();
  }
  EXPECT_NEAR(s.part.Pose().p.y, 1.0f, 1e-4f);
  EXPECT_EQ(s.memory.count, 2);
  // Friction stops the touching point; the ball keeps going by turning.
  EXPECT_GT(s.part.Velocity().x, 0.5f);
  EXPECT_NEAR(s.part.VelocityAt(s.part.LowestPoint()).x, 0.0f, 0.05f);
}

TEST(ContactFloor, ASlidPartIsDraggedBackTowardItsAnchorAlongTheFloor) {
  Single s;
  s.part.PlaceAt(Placement({0, 0.9f, 0}, Quat()));
  s.part.SetVelocity({0, -1, 0});
  s.memory = ContactMemory{2, {0, -1, 0}, {-0.3f, -0.5f, 0}};
  s.Resolve();
  EXPECT_NEAR(s.record.drag.x, -0.1f, 1e-6f);
  EXPECT_EQ(s.record.drag.y, 0.0f);  // the pull is along the floor only
  EXPECT_EQ(s.memory.count, 2);
  EXPECT_NEAR(s.memory.anchor_local.y, -1.0f, 1e-6f);
}

TEST(ContactMerge, KeepsTheLowerContactUnlessTheBodyPivotsBetweenThem) {
  ContactRecord a{{0, -0.1f, 0}, {0, -1, 0}, {0, -1, 0}, {}, {}};
  ContactRecord b{{1, -0.05f, 0}, {0, -2, 0}, {1, -1, 0}, {}, {}};
  // Both lever projections on one side of t0: a stays as it is.
  ContactRecord kept = a;
  kept.lever = Vec3(1, -1, 0);
  MergeContacts(kept, ContactRecord{{2, -0.05f, 0}, {}, {3, -1, 0}, {}, {}}, 0.1f);
  EXPECT_EQ(kept.point, a.point);
  EXPECT_EQ(kept.lever, Vec3(1, -1, 0));
  // Otherwise a moves toward b and takes the spin of the two velocities about the levers.
  ContactRecord lever_a{{-1, -0.1f, 0}, {0, -1, 0}, {-1, -1, 0}, {}, {}};
  ContactRecord merged = lever_a;
  MergeContacts(merged, b, 1.0f);
  EXPECT_GT(merged.point.x, -1.0f);
  EXPECT_LT(merged.point.x, 1.0f);
  EXPECT_TRUE(std::isfinite(merged.spin.z));
  // The same point twice and equal levers give no division by zero.
  ContactRecord twice = a;
  MergeContacts(twice, a, 1.0f);
  EXPECT_EQ(twice.point, a.point);
  ContactRecord same_lever{{0, -0.1f, 0}, {}, {0, -1, 0}, {}, {}};
  ContactRecord other{{0, -0.1f, 1}, {}, {0, -1, 0}, {}, {}};
  MergeContacts(same_lever, other, 0.0f);
  EXPECT_TRUE(std::isfinite(same_lever.point.z));
  EXPECT_EQ(same_lever.spin, Vec3());
}

// A rigid group's contact lifts one merged point; the parts riding on the root go with it at
// once, and what is still deeper than the tolerance is raised by the rest, position only.
// Each case is compared with a twin that gets the bare lift of its lowest point.
TEST(ContactGroup, WhatStaysInTheFloorAfterTheLiftIsRaisedOutWithoutAnyPush) {
  struct Case {
    const char* what;
    Vec3 radii;
    float tilt;  // degrees about z
    float height;
    bool raised;  // whether the bare lift leaves it deeper than the tolerance
  } cases[] = {
      {"a ball", {1, 1, 1}, 0, 0.9f, false},
      {"a bar lifted at its low end dips the other end", {1, 0.1f, 0.1f}, 3, 0.02f, true},
      {"a bar lying flat", {1, 0.1f, 0.1f}, 0, 0.05f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Single s, twin;
    for (Single* b : {&s, &twin}) {
      b->part.SetRadii(c.radii.x, c.radii.y, c.radii.z);
      b->part.PlaceAt(Placement({0, c.height, 0}, Quat::FromAxis({0, 0, 1}, c.tilt)));
      b->part.SetVelocity({0.3f, -1, 0});
      b->part.SetAngularVelocity({0, 0, 0.5f});
    }
    const Vec3 low = twin.part.LowestPoint();
    ASSERT_LT(low.y, 0.0f);
    Displacement lift;
    lift.point = low;
    lift.dP = Vec3(0, -low.y, 0);
    lift.dV = -twin.part.VelocityAt(low);
    twin.part.ApplyDisplacement(lift);
    twin.part.ApplyAccumulated();
    s.Resolve();
    const float left = twin.part.LowestPoint().y;
    EXPECT_EQ(left < -kFloorTolerance, c.raised) << left;
    EXPECT_GE(s.part.LowestPoint().y, -kFloorTolerance - 1e-5f);
    const float up = c.raised ? -kFloorTolerance - left : 0.0f;
    EXPECT_NEAR(s.part.Pose().p.y, twin.part.Pose().p.y + up, 1e-5f);
    EXPECT_EQ(s.part.Pose().p.x, twin.part.Pose().p.x);
    EXPECT_EQ(s.part.Pose().q, twin.part.Pose().q);
    EXPECT_EQ(s.part.Velocity(), twin.part.Velocity());
    EXPECT_EQ(s.part.AngularVelocity(), twin.part.AngularVelocity());
  }
}

TEST(ContactGroup, PartsRidingOnTheRootAreCarriedWhereTheLiftTookIt) {
  Massy leg;
  leg.SetRadii(0.1f, 0.5f, 0.1f);
  leg.PlaceAt(Placement({0, 0.55f, 0}, Quat::FromAxis({0, 0, 1}, 10)));
  leg.SetVelocity({0.5f, -2, 0});
  leg.SetAngularVelocity({0, 0, 1});
  Attached paw;
  paw.SetRadii(0.15f, 0.08f, 0.1f);
  paw.PlaceAt(Placement({0.1f, 0.02f, 0}, Quat()));
  paw.Attach(&leg);
  paw.Update(1.0f / 24.0f);  // follows the leg, taking its motion
  const Placement held = InverseCompose(leg.Pose(), paw.Pose());
  ASSERT_LT(paw.LowestPoint().y, leg.LowestPoint().y);
  Limb* parts[2] = {&leg, &paw};
  ContactRecord records[2];
  ContactMemory memory[2];
  ResolveFloorContact(parts, 2, records, memory);
  const Placement now = InverseCompose(leg.Pose(), paw.Pose());
  EXPECT_LT((now.p - held.p).Length(), 1e-5f);
  EXPECT_NEAR(std::fabs(now.q.x * held.q.x + now.q.y * held.q.y + now.q.z * held.q.z + now.q.w * held.q.w), 1.0f, 1e-6f);
  EXPECT_LT((paw.Velocity() - leg.VelocityAt(paw.Pose().p)).Length(), 1e-4f);
  EXPECT_LT((paw.AngularVelocity() - leg.AngularVelocity()).Length(), 1e-6f);
  EXPECT_GE(paw.LowestPoint().y, -kFloorTolerance - 1e-5f);
  EXPECT_GE(leg.LowestPoint().y, -kFloorTolerance - 1e-5f);
}

// Dropped tilted, a bar that keeps dipping its far end is raised step after step, and yet it
// never bounces higher than it fell from and comes to rest.
TEST(ContactGroup, RaisingOutOfTheFloorAddsNoBounce) {
  Single s;
  s.part.SetRadii(1, 0.1f, 0.1f);
  s.part.PlaceAt(Placement({0, 0.5f, 0}, Quat::FromAxis({0, 0, 1}, 3)));
  float highest_after_touch = 0.0f, deepest = 0.0f;
  bool touched = false;
  for (int i = 0; i < 72; ++i) {
    s.part.ApplyGravity(10, 1.0f / 24.0f);
    s.part.Update(1.0f / 24.0f);
    s.Resolve();
    touched = touched || s.memory.count > 0;
    if (touched) highest_after_touch = std::fmax(highest_after_touch, s.part.Pose().p.y);
    deepest = std::fmin(deepest, s.part.LowestPoint().y);
  }
  EXPECT_TRUE(touched);
  EXPECT_LT(highest_after_touch, 0.5f);
  EXPECT_GE(deepest, -kFloorTolerance - 1e-5f);
  EXPECT_LT(s.part.Velocity().Length(), 0.05f);
}

// A body on two planting legs, stepped in the order a creature steps its parts.
struct TwoLegs {
  Massy body;
  Massy front, back;
  ContactRecord records[1];
  ContactMemory memory[3];
  TwoLegs() {
    body.SetRadii(0.6f, 0.25f, 0.25f);
    body.SetRightingTime(0.4f);
    body.PlaceAt(Placement({0, 0.8f, 0}, Quat()));
    for (Massy* leg : {&front, &back}) {
      leg->SetRadii(0.08f, 0.36f, 0.08f);
      leg->SetDensity(2.7f);
      leg->SetLinearRate(30);
      leg->SetAngularRate(14);
      leg->SetPivot({0, 0.36f, 0});
      leg->SetPlanting(true);
    }
    front.PlaceAt(Placement({0.4f, 0.355f, 0}, Quat()));
    back.PlaceAt(Placement({-0.4f, 0.355f, 0}, Quat()));
    front.Attach(&body);
    back.Attach(&body);
  }
  void Step() {
    Limb* all[3] = {&body, &front, &back};
    for (Limb* p : all) p->PhysicsStep(kBodyStep);
    for (Limb* p : all) p->ApplyGravity(10, kBodyStep);
    for (Limb* p : all) p->Update(kBodyStep);
    for (int i = 0; i < 3; ++i) {
      Limb* group[1] = {all[i]};
      ResolveFloorContact(group, 1, records, &memory[i]);
    }
    Limb* body_group[1] = {&body};
    CarryOnLegs(body_group, 1);
  }
};

TEST(ContactPlanting, APlantedLegHoldsItsPawAndCarriesTheBodyAtItsHeight) {
  TwoLegs dog;
  for (int i = 0; i < 24; ++i) dog.Step();
  const Vec3 paw = dog.front.LowestPoint();
  const float height = dog.body.Pose().p.y;
  for (int i = 0; i < 48; ++i) dog.Step();
  EXPECT_NEAR(dog.body.Pose().p.y, height, 0.02f);
  EXPECT_NEAR(height, 0.8f, 0.04f) << "the body sank on its legs";
  const Vec3 moved = dog.front.LowestPoint() - paw;
  EXPECT_LT(std::hypot(moved.x, moved.z), 0.01f);
}

TEST(ContactPlanting, LegsTurningOnPlantedPawsMoveTheBodyNotThePaws) {
  TwoLegs dog;
  for (int i = 0; i < 24; ++i) dog.Step();
  const Vec3 paws[2] = {dog.front.LowestPoint(), dog.back.LowestPoint()};
  const Vec3 start = dog.body.Pose().p;
  for (int i = 1; i <= 24; ++i) {
    for (Massy* leg : {&dog.front, &dog.back}) leg->SetDrive('Z', -0.3f * static_cast<float>(i) / 24.0f);
    dog.Step();
  }
  for (int i = 0; i < 12; ++i) dog.Step();
  const float travel = std::fabs(dog.body.Pose().p.x - start.x);
  // 18 degrees on legs of 0.72 carry the body 0.72 sin 18 = 0.22 along.
  EXPECT_GT(travel, 0.15f);
  float slid = 0;
  for (int k = 0; k < 2; ++k) {
    const Vec3 d = (k == 0 ? dog.front : dog.back).LowestPoint() - paws[k];
    slid = std::fmax(slid, std::hypot(d.x, d.z));
  }
  // A flat-bottomed leg rolls a little on its rim as it turns; it does not slide with the body.
  EXPECT_LT(slid, travel / 4) << "travel " << travel;
  // Carried on the legs' tops: 0.72 cos 18 = 0.68 above the paws, and the body above them.
  EXPECT_GT(dog.body.Pose().p.y, 0.72f) << "the body sank on its legs";
}

TEST(ContactPlanting, TheCarryFitsAShiftAndATurnAboutTheVertical) {
  Massy body;
  body.PlaceAt(Placement({0, 1, 0}, Quat()));
  // Two legs a unit either side, their tops pushed opposite ways along z: a pure turn.
  body.AddCarry({1, 0, 0}, {0, 0, -0.05f});
  body.AddCarry({-1, 0, 0}, {0, 0, 0.05f});
  body.CarryOnLegs();
  body.ApplyAccumulated();
  EXPECT_NEAR(body.Pose().p.x, 0.0f, 1e-5f);
  EXPECT_NEAR(body.Pose().p.z, 0.0f, 1e-5f);
  EXPECT_GT(body.Pose().q.ToRotationVector().y, 0.02f);
  // The same push on both: a pure shift, and nothing is left for the next step.
  body.AddCarry({1, 0, 0}, {0.05f, 0.01f, 0});
  body.AddCarry({-1, 0, 0}, {0.05f, 0.01f, 0});
  const Quat turned = body.Pose().q;
  const Vec3 before = body.Pose().p;
  body.CarryOnLegs();
  body.ApplyAccumulated();
  EXPECT_GT(body.Pose().p.x, 0.02f);
  EXPECT_GT(body.Pose().p.y, 1.0f);
  EXPECT_NEAR(body.Pose().q.ToRotationVector().y, turned.ToRotationVector().y, 1e-5f);
  // The body moves at the carry's pace, whatever it did before; then nothing is left over.
  EXPECT_NEAR(body.Velocity().x, (body.Pose().p.x - before.x) * 24.0f, 1e-3f);
  const Vec3 p = body.Pose().p;
  body.CarryOnLegs();
  body.ApplyAccumulated();
  EXPECT_EQ(body.Pose().p, p);
}

TEST(ContactPlanting, ALegInTheAirEasesToItsJointAndALandingComesToRest) {
  TwoLegs dog;
  // Dropped from half a unit up, with the front leg driven forward in the air.
  for (Limb* p : {static_cast<Limb*>(&dog.body), static_cast<Limb*>(&dog.front), static_cast<Limb*>(&dog.back)}) {
    dog.Step();
    p->MoveBy({0, 0.5f, 0});
  }
  dog.front.SetDrive('Z', -0.5f);
  for (int i = 0; i < 4; ++i) dog.Step();
  const Quat aim = ComposeInverse(dog.body.Pose(), dog.front.JointTarget()).q;
  const Quat now = dog.front.Pose().q;
  EXPECT_GT(std::fabs(aim.x * now.x + aim.y * now.y + aim.z * now.z + aim.w * now.w), 0.99f);
  for (int i = 0; i < 72; ++i) dog.Step();
  EXPECT_LT(dog.body.Velocity().Length(), 0.05f);
  EXPECT_GT(dog.body.Pose().p.y, 0.7f);
  EXPECT_LT(dog.body.Pose().p.y, 0.85f);
  EXPECT_LT(dog.back.LowestPoint().y, 0.001f) << "the straight leg stands on the floor";
}

TEST(ContactPlanting, ALegThatDoesNotPlantSlidesAsBefore) {
  TwoLegs dog;
  dog.front.SetPlanting(false);
  dog.back.SetPlanting(false);
  for (int i = 0; i < 24; ++i) dog.Step();
  // Nothing carried the body: it rests lower on its legs' springs than on planted legs.
  TwoLegs planted;
  for (int i = 0; i < 24; ++i) planted.Step();
  EXPECT_LT(dog.body.Pose().p.y, planted.body.Pose().p.y);
}

}  // namespace
}  // namespace tovik
