// Ellipsoid projection: the fitted ellipse, hiding rules, shadows, support points and hit testing.
#include <gtest/gtest.h>

#include <cmath>

#include "body/ellipsoid.h"
#include "graphics/camera.h"

namespace tovik {
namespace {

// The default camera shows one world unit as one pixel at z = 0, centred at (160, 100).
struct SphereAtCentre : ::testing::Test {
  Camera cam;
  Ellipsoid e;
  void SetUp() override { e.SetRadii(20, 20, 20); }
};

TEST_F(SphereAtCentre, ProjectsToARoundTwentyFourGon) {
  e.Project(cam);
  ASSERT_FALSE(e.IsHiddenThisFrame());
  const ScreenPoint* o = e.Outline();
  // Angle 0 is the bottom of the screen and the corners go round through the right.
  EXPECT_EQ(o[0], (ScreenPoint{160, 120}));
  EXPECT_EQ(o[6], (ScreenPoint{180, 100}));
  EXPECT_EQ(o[12], (ScreenPoint{160, 80}));
  EXPECT_EQ(o[18], (ScreenPoint{140, 100}));
  EXPECT_EQ(o[24], o[0]);
  // Round and unsheared: every corner on the circle of radius 20, give or take the truncation,
  // and left and right halves on the same rows.
  for (int i = 1; i < 12; ++i) {
    float r = std::hypot(o[i].x - 159.5f, o[i].y - 100.0f);
    EXPECT_NEAR(r, 20.0f, 1.0f) << i;
    EXPECT_EQ(o[i].y, o[24 - i].y) << i;
  }
  EXPECT_EQ(e.GetBounds(), (Rect{140, 80, 180, 120}));
  EXPECT_NEAR(e.GetDepth(), -457.142857f, 1e-3f);
}

TEST_F(SphereAtCentre, HitTestExcludesTheRightAndBottomEdges) {
  e.Project(cam);
  struct Case {
    int x, y, hit;
  } cases[] = {
      {160, 100, 1}, {179, 100, 1}, {180, 100, 0},  // right edge: on the outline, outside bounds
      {160, 119, 1}, {160, 120, 0},                 // bottom edge
      {141, 100, 1}, {160, 81, 1},  {139, 100, 0},  {160, 79, 0},
      {143, 83, 0},  // inside the bounds, outside the circle (corner)
  };
  for (const Case& c : cases) EXPECT_EQ(e.HitOutline(c.x, c.y), c.hit) << c.x << "," << c.y;
  e.HideNextFrame();
  e.Project(cam);
  EXPECT_EQ(e.HitOutline(160, 100), 0);
}

TEST_F(SphereAtCentre, HidingRulesAndTheirBounds) {
  // Behind the camera: hidden, nothing to repaint.
  e.MutablePlacement().p = {0, 0, 600};
  e.Project(cam);
  EXPECT_TRUE(e.IsHiddenThisFrame());
  EXPECT_EQ(e.GetBounds(), Rect{});
  // Reaching the eye plane counts as behind.
  e.MutablePlacement().p = {0, 0, cam.Position().z - 59};
  e.Project(cam);
  EXPECT_TRUE(e.IsHiddenThisFrame());
  // Centre 1.5 radii left of the surface: still drawn (a sheared ellipse may reach in).
  e.MutablePlacement().p = {-160 - 30, 0, 0};
  e.Project(cam);
  EXPECT_FALSE(e.IsHiddenThisFrame());
  // 2.5 radii: hidden, but its ellipse rectangle is still reported for erasing.
  e.MutablePlacement().p = {-160 - 50, 0, 0};
  e.Project(cam);
  EXPECT_TRUE(e.IsHiddenThisFrame());
  Rect off = e.GetBounds();
  EXPECT_EQ(off.top, 80);
  EXPECT_EQ(off.bottom, 120);
  // About two radii wide around x = -50 (a little more: the near and far points spread sideways).
  EXPECT_NEAR(off.right, -30, 3);
  EXPECT_NEAR(off.left, -70, 3);
  // Hidden for one frame on request, then back.
  e.MutablePlacement().p = {};
  e.HideNextFrame();
  e.Project(cam);
  EXPECT_TRUE(e.IsHiddenThisFrame());
  EXPECT_EQ(e.GetBounds(), Rect{});
  e.Project(cam);
  EXPECT_FALSE(e.IsHiddenThisFrame());
  // A position that is not a number hides the part rather than drawing garbage.
  e.MutablePlacement().p = {std::nanf(""), 0, 0};
  e.Project(cam);
  EXPECT_TRUE(e.IsHiddenThisFrame());
}

TEST_F(SphereAtCentre, LitPolygonLeavesACrescentAtTheBottom) {
  EXPECT_EQ(e.LitOutline(), nullptr);
  e.SetLit(1);
  EXPECT_EQ(e.IsLit(), 1);
  e.Project(cam);
  const ScreenPoint* lit = e.LitOutline();
  ASSERT_NE(lit, nullptr);
  EXPECT_EQ(lit[12], e.Outline()[12]);  // the top is the full radius
  EXPECT_EQ(lit[0], (ScreenPoint{160, 111}));  // the bottom 0.55 of it: 100 + 11
  EXPECT_EQ(lit[24], lit[0]);
  e.SetLit(0);
  EXPECT_EQ(e.LitOutline(), nullptr);
}

TEST_F(SphereAtCentre, ShadowLiesOnTheFloorBelow) {
  // Camera above and in front, looking down at a part floating over the floor.
  cam.Pose().Reset();
  cam.Pose().MoveWorld({0, 100, 300});
  cam.Pose().TurnWorld(Quat::FromAxisLetter('x', -20.0f));
  e.MutablePlacement().p = {0, 30, 0};
  e.Project(cam);
  EXPECT_EQ(e.ShadowOutline(), nullptr);  // no shadow asked for
  Rect body = e.GetBounds();
  e.SetShadow(1);
  e.Project(cam);
  ASSERT_NE(e.ShadowOutline(), nullptr);
  EXPECT_FALSE(e.ShadowFailed());
  // The shadow circle has radius 40 on the floor around (0, 0, 0).
  Vec3 floor_pts[2] = {{40, 0, 0}, {0, 0, 40}};
  ScreenPoint expect[2];
  ASSERT_EQ(cam.ToScreen(floor_pts, 2, expect), 0);
  EXPECT_EQ(e.ShadowOutline()[6], expect[0]);   // angle 90: +x
  EXPECT_EQ(e.ShadowOutline()[0], expect[1]);   // angle 0: +z, toward the camera
  Rect both = e.GetBounds();
  EXPECT_LE(both.left, body.left);
  EXPECT_GT(both.bottom, body.bottom);  // the shadow reaches below the body on screen
}

TEST(Ellipsoid, ShadowBehindTheEyeFailsAlone) {
  // Looking up: the part is in view, the floor under it is behind the eye plane.
  Camera cam;
  cam.Pose().Reset();
  cam.Pose().MoveWorld({0, 10, 0});
  cam.Pose().TurnLocal(Quat::FromAxisLetter('x', 60.0f));
  Ellipsoid e;
  e.SetShadow(1);
  e.MutablePlacement().p = cam.Position() + cam.PixelRay(cam.CentreX(), cam.CentreY()) * 30.0f;
  e.Project(cam);
  EXPECT_FALSE(e.IsHiddenThisFrame());
  EXPECT_TRUE(e.ShadowFailed());
  EXPECT_EQ(e.GetBounds(), BoundingBox(e.Outline(), kOutlineCorners));
}

TEST(Ellipsoid, TiltedPartLeansItsOutline) {
  Camera cam;
  Ellipsoid e;
  e.SetRadii(40, 10, 10);
  e.MutablePlacement().q = Quat::FromAxisLetter('z', 45.0f);  // long axis up to the right
  e.Project(cam);
  ASSERT_FALSE(e.IsHiddenThisFrame());
  // Up to the right on the screen means the top corner lies right of the centre.
  const ScreenPoint* o = e.Outline();
  EXPECT_GT(o[12].x, 165);
  EXPECT_LT(o[0].x, 155);
  EXPECT_TRUE(e.HitOutline(180, 80));
  EXPECT_FALSE(e.HitOutline(180, 120));
  EXPECT_TRUE(e.HitOutline(140, 120));
}

TEST(Ellipsoid, SupportAndLowestPoints) {
  struct Case {
    Vec3 radii;
    Quat q;
    float lowest_y;
  } cases[] = {
      {{1, 1, 1}, Quat(), -1.0f},
      {{2, 1, 1}, Quat::FromAxisLetter('z', 90.0f), -2.0f},
      {{2, 1, 1}, Quat::FromAxisLetter('z', 45.0f), -std::sqrt(2.5f)},
      {{2, 0.5f, 3}, Quat::FromAxisLetter('x', 90.0f), -3.0f},
  };
  for (const Case& c : cases) {
    Ellipsoid e;
    e.SetRadii(c.radii.x, c.radii.y, c.radii.z);
    e.MutablePlacement() = Placement({1, 5, -2}, c.q);
    Vec3 low = e.LowestPoint();
    EXPECT_NEAR(low.y, 5 + c.lowest_y, 1e-4f);
    // On the surface: unit length once scaled back by the radii.
    Vec3 local = e.GetPlacement().WorldToLocal(low);
    Vec3 unit(local.x / c.radii.x, local.y / c.radii.y, local.z / c.radii.z);
    EXPECT_NEAR(unit.Length(), 1.0f, 1e-4f);
  }
  Ellipsoid e;
  e.SetRadii(2, 1, 1);
  Vec3 s = e.SupportPoint({-1, 0, 0});  // farthest along +x
  EXPECT_NEAR(s.x, 2.0f, 1e-5f);
  // A flat part (zero radius) still answers a finite point.
  e.SetRadii(0, 0, 0);
  EXPECT_TRUE(std::isfinite(e.LowestPoint().y));
}

}  // namespace
}  // namespace tovik
