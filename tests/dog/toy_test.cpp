// Toys: impact sounds by speed, the football's pattern and bounce, the beach ball's drag,
// balloon colours, and balls that settle on the floor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "math/quat.h"
#include "math/random.h"
#include "creature/part_group.h"
#include "dog/balloon_toy.h"
#include "dog/beach_ball_toy.h"
#include "dog/football_toy.h"
#include "dog/toy_sounds.h"
#include "graphics/camera.h"
#include "world/world.h"

namespace tovik {
namespace {

// Checks the toys at two levels: sounds, shapes, colours and single floor contacts are tested by
// calling the toy directly, while settling is tested by ticking a world with gravity. A toy is set
// up before its parts are used, and direct contact calls leave gravity out, so the velocities
// expected there are exact products. Sizes of balloons are random, so those tests fix the seed and
// check ranges.
constexpr float kStep = 1.0f / 24.0f;

// The cases sit on and just beside the limits: a football at 1.4 is silent and at 1.41 plays the
// soft sound, while 5.0 is still medium and 5.1 loud. Comparisons with NaN are false, so it passes
// no limit and gives no sound, as a negative speed does.
TEST(ToySounds, ThresholdsAreStrictAndPickTheRightFile) {
  struct Case { ToyKind kind; float s; const char* expect; } cases[] = {
      {ToyKind::kFootball, 1.4f, nullptr},
      {ToyKind::kFootball, 1.41f, "sounds\\ballsoft.wav"},
      {ToyKind::kFootball, 3.0f, "sounds\\ballmed.wav"},
      {ToyKind::kFootball, 5.0f, "sounds\\ballmed.wav"},
      {ToyKind::kFootball, 5.1f, "sounds\\ballloud.wav"},
      {ToyKind::kBeachBall, 0.8f, nullptr},
      {ToyKind::kBeachBall, 1.0f, "sounds\\bchbalsf.wav"},
      {ToyKind::kBeachBall, 2.6f, "sounds\\beachbal.wav"},
      {ToyKind::kBalloon, 1.4f, "sounds\\Balloon.wav"},
      {ToyKind::kBalloon, 2.0f, "sounds\\ballune.wav"},
      {ToyKind::kBalloon, -3.0f, nullptr},
      {ToyKind::kBalloon, NAN, nullptr},
  };
  for (const Case& c : cases) {
    const char* got = ToyImpactSound(c.kind, c.s);
    if (!c.expect) {
      EXPECT_EQ(got, nullptr) << c.s;
    } else {
      ASSERT_NE(got, nullptr) << c.s;
      EXPECT_STREQ(got, c.expect) << c.s;
    }
  }
}

TEST(Football, TwelvePentagonsOfWhichSomeButNotAllFaceTheViewer) {
  FootballToy toy;
  toy.Setup();
  Football* ball = toy.Ball();
  ASSERT_EQ(ball->Patches().size(), 12u);
  // Corners are measured from the ball's centre, so this puts the first corner of each patch on
  // the 0.4 radius.
  for (const auto& p : ball->Patches()) EXPECT_NEAR(std::sqrt(Dot(p.corners[0], p.corners[0])), 0.4f, 1e-4f);
  Camera cam;
  cam.SetViewportSize(320, 240);
  cam.SetFocal(200.0f);
  // Ten headings, 0 to 333, with three pitches each give 30 views.
  for (float heading = 0.0f; heading < 360.0f; heading += 37.0f) {
    for (float pitch : {-60.0f, 0.0f, 45.0f}) {
      cam.Pose().Reset();
      // The order makes the camera circle the ball: it goes to the centre, turns there, then backs
      // off 6 along its own turned axis, so the distance is the same in every view.
      cam.Pose().MoveWorld(ball->GetPlacement().p);
      cam.Pose().TurnLocal(Quat::FromAxisLetter('y', heading) * Quat::FromAxisLetter('x', pitch));
      cam.Pose().MoveLocal({0, 0, 6});
      ball->Project(cam);
      EXPECT_GT(ball->FacingCount(), 0) << heading << " " << pitch;
      EXPECT_LT(ball->FacingCount(), 12) << heading << " " << pitch;
    }
  }
}

TEST(Football, BelowTheFloorItIsLiftedAndBouncesBack) {
  FootballToy toy;
  toy.Setup();
  Football* ball = toy.Ball();
  ball->Pose().p = {0.0f, 0.3f, 0.0f};  // lowest point at -0.1
  ball->SetVelocity({0.0f, -3.0f, 0.0f});
  // The contact is called directly for one step. The ball is 0.1 too low, so it is lifted to its
  // radius, 0.4, and leaves with 60% of its speed upwards.
  toy.FloorContactGroup(nullptr, kStep, *toy.Group(0));
  EXPECT_NEAR(ball->GetPlacement().p.y, 0.4f, 1e-4f);
  EXPECT_NEAR(ball->Velocity().y, 1.8f, 1e-3f);  // -3 - 1.6 * -3
  // Now the lowest point is at 0.6, clear of the floor.
  ball->Pose().p = {0.0f, 1.0f, 0.0f};
  ball->SetVelocity({0.0f, -3.0f, 0.0f});
  toy.FloorContactGroup(nullptr, kStep, *toy.Group(0));
  EXPECT_EQ(ball->Velocity().y, -3.0f);  // in the air: nothing
}

TEST(BeachBall, LosesFivePercentOfItsVelocityEveryStepEvenInTheAir) {
  BeachBallToy toy;
  toy.Setup();
  BeachBall* ball = toy.Ball();
  ball->Pose().p = {0.0f, 5.0f, 0.0f};
  ball->SetVelocity({2.0f, 0.0f, 0.0f});
  toy.FloorContactGroup(nullptr, kStep, *toy.Group(0));
  // 2.0 * 0.95 = 1.9, with the ball far above the floor at height 5.
  EXPECT_NEAR(ball->Velocity().x, 1.9f, 1e-4f);
}

TEST(Balloon, ColourFollowsTheNumberAndEveryPartSharesIt) {
  SeedRandom(7);
  // Six numbers go through the three colours twice; number 4, for example, gives 4 % 3 = 1 and so
  // {0, 255, 255}.
  for (int n = 0; n < 6; ++n) {
    BalloonToy b;
    b.SetNumber(n);
    b.Setup();
    ASSERT_EQ(b.PartCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b.ColourIndexOf(i), n % 3) << n;
    ColorEntry c = b.ColourAt(n % 3);
    const int expect[3][3] = {{255, 255, 0}, {0, 255, 255}, {0, 255, 0}};
    EXPECT_EQ(c.red, expect[n % 3][0]);
    EXPECT_EQ(c.green, expect[n % 3][1]);
    EXPECT_EQ(c.blue, expect[n % 3][2]);
  }
}

TEST(Balloon, ARoundBodyWithASmallKnotAndAStringThatHangFromIt) {
  SeedRandom(3);
  for (int n = 0; n < 20; ++n) {
    BalloonToy b;
    b.Setup();
    // Part 0 is the body, 1 the knot and 2 the string; the later checks use the same order.
    const Vec3 body = b.Part(0)->GetRadii(), knot = b.Part(1)->GetRadii(), string = b.Part(2)->GetRadii();
    // Rounder than an egg, a party balloon's size (0.3 to 0.9 across and 0.27 to 0.81 up).
    EXPECT_EQ(body.x, body.z);
    EXPECT_GE(body.y / body.x, 1.1f);
    EXPECT_LE(body.y / body.x, 1.25f);
    EXPECT_GE(body.x, 0.3f);
    EXPECT_LE(body.x, 0.9f);
    EXPECT_GE(body.y, 0.27f);
    EXPECT_LE(body.y, 0.81f);
    EXPECT_LT(knot.x, 0.2f * body.x) << "a small knot";
    EXPECT_GT(string.y, 10.0f * string.x) << "a thin string";
    // Radii are half lengths, so the string's full length is twice its y.
    EXPECT_GE(2.0f * string.y, 0.5f) << "a string long enough to see";
  }
  // In a world, the knot and the string go where the body goes, below it; it rests on the
  // string's end.
  BalloonToy b;
  b.Setup();
  World world;
  world.Start();
  world.SetGravity(1);
  world.AddCreature(&b);
  // 192 steps, or 8 s, give the balloon time to come to rest before the positions are read.
  for (int i = 0; i < 24 * 8; ++i) world.Tick(kStep);
  const Vec3 body = b.Part(0)->GetPlacement().p, knot = b.Part(1)->GetPlacement().p,
             string = b.Part(2)->GetPlacement().p;
  EXPECT_LT(knot.y, body.y);
  EXPECT_LT(string.y, knot.y);
  EXPECT_LT(std::hypot(string.x - body.x, string.z - body.z), 1.0f);
  EXPECT_NEAR(b.Part(2)->LowestPoint().y, 0.0f, 0.05f);
  EXPECT_GT(b.Part(0)->LowestPoint().y, 0.2f) << "afloat on its string";
}

// Drops a toy in a world with gravity and answers the highest point it reached after its first
// touch of the floor, checking every step stays finite.
template <class Toy>
float DropAndSettle(Toy& toy, Limb* ball, float height, float radius, int steps) {
  World world;
  world.Start();
  world.SetGravity(1);
  world.AddCreature(&toy);
  // Placed after joining the world, so the drop starts from this height whatever position the toy
  // had before.
  ball->Pose().p = {0.0f, height, 0.0f};
  bool touched = false;
  float rebound = 0.0f;
  for (int i = 0; i < steps; ++i) {
    world.Tick(kStep);
    Vec3 p = ball->GetPlacement().p;
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // Within 0.02 of resting height counts as a touch, for the football a centre below 0.42. Only
    // heights after that can raise the rebound, so the starting height is never mistaken for a
    // bounce, and a ball that never lands returns 0.
    if (p.y < radius + 0.02f) touched = true;
    else if (touched) rebound = std::max(rebound, p.y);
  }
  return rebound;
}

TEST(Football, DroppedFromAHeightBouncesAndSettles) {
  FootballToy toy;
  toy.Setup();
  float rebound = DropAndSettle(toy, toy.Ball(), 4.0f, 0.4f, 24 * 12);
  // The centre falls 3.6, from 4.0 to 0.4. Keeping 60% of the speed would return about 36% of
  // that, a peak near 1.7, so 0.8 leaves room for other losses.
  EXPECT_GT(rebound, 0.8f);
  EXPECT_NEAR(toy.Ball()->GetPlacement().p.y, 0.4f, 0.05f);
  // Resting, it keeps only the tremor of gravity against the bounce: millimetres a step.
  EXPECT_LT(std::fabs(toy.Ball()->Velocity().y), 0.3f);
}

TEST(BeachBall, DroppedItSettlesOnTheSand) {
  BeachBallToy toy;
  toy.Setup();
  // Given 480 steps, or 20 s; the rebound is ignored, since only the resting height matters here.
  DropAndSettle(toy, toy.Ball(), 3.0f, 0.75f, 24 * 20);
  EXPECT_NEAR(toy.Ball()->GetPlacement().p.y, 0.75f, 0.08f);
}

}  // namespace
}  // namespace tovik
