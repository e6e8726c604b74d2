// Vectors, quaternions and placements: the conversions and guards that callers rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "math/placement.h"
#include "math/quat.h"
#include "math/ray.h"
#include "math/vec3.h"

namespace tovik {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST(Vec3, NormalisingNothingGivesUnitXAndExtremesStayFinite) {
  EXPECT_EQ(Vec3().Normalized(), Vec3(1, 0, 0));
  EXPECT_EQ(Vec3(1e-30f, 0, 0).Normalized(), Vec3(1, 0, 0));  // square underflows in float
  ExpectNear(Vec3(3e38f, 3e38f, 0).Normalized(), Vec3(0.7071068f, 0.7071068f, 0));
  EXPECT_FLOAT_EQ(Vec3(3e38f, 0, 0).Length(), 3e38f);
  ExpectNear(Vec3(0, -4, 3).Normalized(), Vec3(0, -0.8f, 0.6f));
}

TEST(Vec3, CrossFollowsTheRightHand) {
  EXPECT_EQ(Cross(Vec3(1, 0, 0), Vec3(0, 1, 0)), Vec3(0, 0, 1));
  EXPECT_EQ(Cross(Vec3(0, 1, 0), Vec3(0, 0, 1)), Vec3(1, 0, 0));
  EXPECT_EQ(MulComponents(Vec3(1, -2, 3), Vec3(2, 3, 4)), Vec3(2, -6, 12));
}

TEST(Quat, AxisLettersTurnTheRightWay) {
  struct Case {
    char axis;
    Vec3 in, out;
  } cases[] = {
      {'y', {1, 0, 0}, {0, 0, -1}},
      {'z', {1, 0, 0}, {0, 1, 0}},
      {'x', {0, 1, 0}, {0, 0, 1}},
      {'q', {0, 1, 0}, {0, 0, 1}},  // any other letter turns about X
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.axis);
    Quat q = Quat::FromAxisLetter(c.axis, 90.0f);
    ExpectNear(q.Rotate(c.in), c.out);
    ExpectNear(q.InverseRotate(c.out), c.in);
    Mat3 m = q.ToMatrix();
    ExpectNear(m.Apply(c.in), c.out);
  }
}

TEST(Quat, ProductAppliesRightOperandFirst) {
  Quat turn_y = Quat::FromAxisLetter('y', 90.0f), turn_z = Quat::FromAxisLetter('z', 90.0f);
  // z first takes X to Y, which y leaves alone; y first takes X to -Z, which z leaves alone.
  ExpectNear((turn_y * turn_z).Rotate({1, 0, 0}), {0, 1, 0});
  ExpectNear((turn_z * turn_y).Rotate({1, 0, 0}), {0, 0, -1});
  ExpectNear((turn_y * turn_y.Conjugate()).Rotate({0.3f, 0.4f, 0.5f}), {0.3f, 0.4f, 0.5f});
}

TEST(Quat, RotationVectorRoundTripAndSignOfW) {
  EXPECT_EQ(Quat().ToRotationVector(), Vec3());
  EXPECT_EQ(Quat(0, 0, 0, -1).ToRotationVector(), Vec3());
  EXPECT_EQ(Quat::FromRotationVector(Vec3()), Quat());
  Vec3 v(0.3f, -0.5f, 0.8f);
  Quat q = Quat::FromRotationVector(v);
  ExpectNear(q.ToRotationVector(), v);
  Quat neg(-q.x, -q.y, -q.z, -q.w);
  ExpectNear(neg.ToRotationVector(), v);
  EXPECT_NEAR(q.AngleDegrees(), -neg.AngleDegrees(), 1e-4f);
  EXPECT_NEAR(q.AngleDegrees(), v.Length() * 57.29578f, 1e-3f);
  // Turning 270 degrees is turning -90: the vector takes the short way round.
  ExpectNear(Quat::FromAxisLetter('z', 270.0f).ToRotationVector(), {0, 0, -1.5707964f});
}

TEST(Quat, HeadingOfVerticalTurns) {
  EXPECT_NEAR(Quat::FromAxisLetter('y', 30.0f).HeadingDegrees(), 30.0f, 1e-4f);
  EXPECT_NEAR(Quat::FromAxisLetter('y', -120.0f).HeadingDegrees(), -120.0f, 1e-3f);
  Quat q = Quat::FromAxisLetter('y', 200.0f);  // w < 0: read as -160
  EXPECT_NEAR(q.HeadingDegrees(), -160.0f, 1e-3f);
}

TEST(Quat, DegenerateInputsGiveFiniteResults) {
  EXPECT_EQ(Quat(0, 0, 0, 0).Normalized(), Quat());
  EXPECT_EQ(Quat::FromAxis(Vec3(), 90.0f), Quat::FromAxisLetter('x', 90.0f));
  // A vector part far below float's square root: the angle over its length would overflow.
  Quat tiny(1e-40f, 0, 0, 0);
  Vec3 r = tiny.ToRotationVector();
  EXPECT_TRUE(Finite(r));
  EXPECT_NEAR(r.x, 3.1415927f, 1e-5f);
  EXPECT_TRUE(std::isfinite(tiny.AngleDegrees()));
  Quat n = Quat(0, 3, 0, 4).Normalized();
  EXPECT_FLOAT_EQ(n.y, 0.6f);
  EXPECT_FLOAT_EQ(n.w, 0.8f);
}

TEST(Placement, MapsAndComposes) {
  Placement P({1, 2, 3}, Quat::FromAxisLetter('y', 90.0f));
  ExpectNear(P.LocalToWorld({1, 0, 0}), {1, 2, 2});
  ExpectNear(P.WorldToLocal({1, 2, 2}), {1, 0, 0});
  ExpectNear(P.LocalDirToWorld({0, 0, 1}), {1, 0, 0});
  Placement C({0, 1, 0}, Quat::FromAxisLetter('x', 30.0f));
  Placement PC = Compose(P, C);
  ExpectNear(PC.LocalToWorld({0.5f, 0.2f, -1}), P.LocalToWorld(C.LocalToWorld({0.5f, 0.2f, -1})));
  // P ∘ C ∘ inverse(C) = P, and inverse(P) ∘ (P ∘ C) = C.
  Placement back = ComposeInverse(PC, C);
  ExpectNear(back.p, P.p);
  ExpectNear(back.LocalDirToWorld({0, 1, 0}), P.LocalDirToWorld({0, 1, 0}));
  Placement rel = InverseCompose(P, PC);
  ExpectNear(rel.p, C.p);
  ExpectNear(rel.LocalDirToWorld({0, 1, 0}), C.LocalDirToWorld({0, 1, 0}));
  ExpectNear(Compose(Inverse(P), P).p, Vec3());
  ExpectNear(Placement::Make(Quat::FromAxisLetter('z', 90.0f), {1, 0, 0}).p, {0, 1, 0});
}

TEST(Placement, MovesAndTurns) {
  Placement P({0, 0, 0}, Quat::FromAxisLetter('y', 90.0f));
  P.MoveLocal({0, 0, 1});
  ExpectNear(P.p, {1, 0, 0});
  P.MoveWorld({0, 0, 1});
  ExpectNear(P.p, {1, 0, 1});
  // Own axes: the turn about local X after a yaw of 90 is a turn about world -Z... so compare
  // against the composed rotation rather than restating it.
  Placement own = P, world = P;
  Quat r = Quat::FromAxisLetter('x', 90.0f);
  own.TurnLocal(r);
  world.TurnWorld(r);
  ExpectNear(own.LocalDirToWorld({0, 1, 0}), P.LocalDirToWorld(r.Rotate({0, 1, 0})));
  ExpectNear(world.LocalDirToWorld({0, 1, 0}), r.Rotate(P.LocalDirToWorld({0, 1, 0})));
  // Turning about a pivot keeps the pivot where it was, in world and in the own frame.
  Placement pivoted = P;
  Vec3 c(2, 1, 1);
  Vec3 c_local = P.WorldToLocal(c);
  pivoted.TurnAbout(c, Quat::FromAxisLetter('z', 45.0f));
  ExpectNear(pivoted.LocalToWorld(c_local), c);
  ExpectNear(pivoted.LocalDirToWorld({1, 0, 0}),
             Quat::FromAxisLetter('z', 45.0f).Rotate(P.LocalDirToWorld({1, 0, 0})));
}

TEST(RayPlane, ClosestPointAndFloorHits) {
  Ray ray({0, 5, 0}, {0, -2, 0});
  EXPECT_EQ(ray.dir, Vec3(0, -1, 0));
  ExpectNear(ray.ClosestPoint({3, 1, 0}), {0, 1, 0});
  Plane floor = Plane::Floor();
  ExpectNear(floor.Intersect(ray), {0, 0, 0});
  // The line, not the half line: a ray pointing away still meets the plane behind its origin.
  ExpectNear(floor.Intersect(Ray({1, 2, 3}, {1, 1, 0})), {-1, 0, 3});
  Plane tilted({0, 0, 0}, {0, 0, 3});
  EXPECT_FLOAT_EQ(tilted.Distance({5, 5, 2}), 2.0f);
  // Parallel (and all but parallel) rays get the foot of their origin, never infinity.
  ExpectNear(floor.Intersect(Ray({4, 2, 1}, {1, 0, 0})), {4, 0, 1});
  Vec3 hit = floor.Intersect(Ray({4, 3e38f, 1}, {1, 1e-30f, 0}));
  EXPECT_TRUE(Finite(hit));
}

TEST(ScreenPoint, PixelTruncationIsTowardZeroAndClamped) {
  EXPECT_EQ(TruncToPixel(2.9f), 2);
  EXPECT_EQ(TruncToPixel(-2.9f), -2);
  EXPECT_EQ(TruncToPixel(1e20f), 1 << 29);
  EXPECT_EQ(TruncToPixel(-1e20f), -(1 << 29));
  EXPECT_EQ(TruncToPixel(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace tovik
