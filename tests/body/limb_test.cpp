// Limb: displacements, the response to a push, integration and the commit, attachment rules.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "body/attached.h"
#include "body/displacement.h"
#include "body/limb.h"
#include "body/massy.h"
#include "tests/lib/expect_near.h"

namespace tovik {
namespace {

using testing::ExpectNear;

TEST(LimbDisplacement, MovingAChangeAddsTheTurnsLever) {
  Displacement d{{1, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 2, 0}};
  Displacement m = MoveTo(d, {1, 1, 0});
  ExpectNear(m.dP, Cross({0, 0, 1}, {0, 1, 0}));
  ExpectNear(m.dV, Cross({0, 2, 0}, {0, 1, 0}));
  Displacement a{{0, 0, 0}, {1, 0, 0}, {}, {}, {}};
  Accumulate(a, d);  // d's turn about z, moved to the origin, shifts it by (0, -1, 0)
  ExpectNear(a.dP, {1, -1, 0});
  EXPECT_EQ(Scale(2.0f, d).dTheta, Vec3(0, 0, 2));
}

TEST(LimbResponse, PushAtTheCentreOrAlongTheLeverMovesTheBodyWhole) {
  Limb limb;
  limb.PlaceAt(Placement({1, 2, 3}, Quat()));
  Displacement centre{{1, 2, 3}, {0.1f, 0, 0}, {0, 1, 0}, {0.2f, 0, 0}, {0, 0, 3}};
  Displacement same = limb.ToCentre(centre);
  EXPECT_EQ(same.dP, centre.dP);
  EXPECT_EQ(same.dOmega, centre.dOmega);
  Displacement along{{1, 4, 3}, {}, {0, -2, 0}, {}, {}};
  Displacement r = limb.ToCentre(along);
  ExpectNear(r.dV, {0, -2, 0});
  EXPECT_EQ(r.dOmega, Vec3());
  EXPECT_EQ(r.point, Vec3(1, 2, 3));
}

TEST(LimbResponse, SidewaysPushIsSharedBetweenShiftAndTurn) {
  Limb limb;  // gyration radius 1
  Displacement side{{2, 0, 0}, {}, {0, 1, 0}, {}, {}};
  Displacement r = limb.ToCentre(side);
  // F = k^2 + d^2 = 5: a fifth moves the centre, the lever turns it by d x v / F.
  ExpectNear(r.dV, {0, 0.2f, 0});
  ExpectNear(r.dOmega, {0, 0, 0.4f});
}

TEST(LimbIntegration, UpdateMovesByOneFixedStepAndKeepsTheTurnUnit) {
  Limb limb;
  limb.SetVelocity({24, 0, 0});
  limb.SetAngularVelocity({0, 3, 0});
  for (int i = 0; i < 2400; ++i) limb.Update(0.5f);  // the argument is not the step
  EXPECT_NEAR(limb.Pose().p.x, 2400.0f, 0.1f);
  EXPECT_NEAR(std::sqrt(limb.Pose().q.LengthSquared()), 1.0f, 1e-6f);
}

TEST(LimbIntegration, ANonFiniteChangeIsDroppedAndTheBodyStops) {
  Limb limb;
  limb.PlaceAt(Placement({0, 1, 0}, Quat()));
  limb.SetVelocity({1, 0, 0});
  limb.ApplyDisplacement(Displacement{{0, 1, 0}, {std::nanf(""), 0, 0}, {}, {}, {}});
  limb.ApplyAccumulated();
  EXPECT_EQ(limb.Pose().p, Vec3(0, 1, 0));
  EXPECT_EQ(limb.Velocity(), Vec3());
}

TEST(LimbTree, MassRootAndDepthFollowTheParents) {
  Limb limb;
  Attached lone, child, grandchild;
  EXPECT_EQ(limb.Mass(), 0.0f);
  EXPECT_EQ(lone.Mass(), 1e20f);
  Massy root;
  root.SetDensity(2.0f);
  child.Attach(&root);
  grandchild.Attach(&child);
  EXPECT_EQ(grandchild.Mass(), 2.0f);
  EXPECT_EQ(grandchild.Root(), &root);
  EXPECT_EQ(child.DepthInTree(0), 1);
  EXPECT_EQ(grandchild.DepthInTree(5), 2);
  EXPECT_EQ(grandchild.DepthInTree(0), 1);  // the limit stops the climb
}

TEST(LimbTree, AttachRefusesItselfTwiceAndLoops) {
  Attached a, b, c;
  a.Attach(&a);
  EXPECT_EQ(a.AttachmentCount(), 0);
  b.Attach(&a);
  b.Attach(&a);
  EXPECT_EQ(b.AttachmentCount(), 1);
  c.Attach(&b);
  a.Attach(&c);  // a -> c -> b -> a would climb for ever
  EXPECT_EQ(a.AttachmentCount(), 0);
  EXPECT_EQ(c.Root(), &a);
}

TEST(LimbTree, DetachPromotesTheNextParentAndDestroyedParentsLetGo) {
  Attached child;
  auto first = std::make_unique<Limb>();
  Limb second;
  second.PlaceAt(Placement({0, 1, 0}, Quat()));
  child.Attach(first.get());
  child.Attach(&second);
  EXPECT_EQ(child.Parent(), first.get());
  first.reset();
  EXPECT_EQ(child.Parent(), &second);
  EXPECT_EQ(child.AttachmentCount(), 1);
  // The attachment was recomputed against the new parent: following it keeps the part still.
  child.Update(1.0f / 24.0f);
  EXPECT_EQ(child.Pose().p, Vec3());
  child.DetachAll(nullptr);
  EXPECT_EQ(second.Dependents().size(), 0u);
}

}  // namespace
}  // namespace tovik
