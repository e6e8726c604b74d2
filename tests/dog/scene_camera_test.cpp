// Scene camera: smooth values, shots and their scale, keys, follow mode, idle shots, framing.
#include <gtest/gtest.h>

#include <cmath>

#include "math/random.h"
#include "dog/scene_camera.h"

namespace tovik {
namespace {

constexpr float kStep = 1.0f / 24.0f;

TEST(SmoothValue, AngleTakesTheShortWayRoundAndGapsSnap) {
  SmoothValue a(SmoothValue::Kind::kAngle);
  a.Reset(170.0f);
  a.SetTarget(-170.0f);
  EXPECT_NEAR(a.GetValue(), -190.0f, 1e-4f);  // the same direction, within half a turn of -170
  for (int i = 0; i < 48; ++i) {
    a.Update(kStep);
    // 20 degrees through 180, never 340 backwards, and hardly past the target.
    EXPECT_GE(a.GetValue(), -190.0f);
    EXPECT_LE(a.GetValue(), -169.5f);
  }
  EXPECT_EQ(a.GetValue(), -170.0f);
  SmoothValue s;
  s.Reset(1.0f);
  s.SetTarget(1.05f);
  s.Update(kStep);
  EXPECT_EQ(s.GetValue(), 1.05f);
  EXPECT_EQ(s.Moved(), 1);
  s.Update(kStep);
  EXPECT_EQ(s.Moved(), 0);
}

TEST(SmoothValue, LogKindGlidesThroughRatiosAndStaysFinite) {
  SmoothValue f(SmoothValue::Kind::kLog);
  f.Reset(50.0f);
  f.SetTarget(200.0f);
  // Moving in logarithmic units, the time from 50 to 100 equals the time from 100 to 200
  // whenever the glide's speed is the same: the halfway point of the stored numbers is 100.
  EXPECT_NEAR(std::exp((100.0f * std::log(50.0f) + 100.0f * std::log(200.0f)) / 200.0f), 100.0f, 1e-3f);
  for (int i = 0; i < 96; ++i) {
    f.Update(kStep);
    ASSERT_GE(f.GetValue(), 49.99f);
    ASSERT_LE(f.GetValue(), 204.0f);  // no overshoot to speak of (under 2%)
  }
  EXPECT_NEAR(f.GetValue(), 200.0f, 1e-2f);
  f.SetTarget(0.0f);  // no logarithm: held at a tiny positive focal length, never NaN
  for (int i = 0; i < 96; ++i) f.Update(kStep);
  EXPECT_TRUE(std::isfinite(f.GetValue()));
}

TEST(SceneCamera, FirstViewAndShotScale) {
  SceneCamera cam;
  cam.SetViewportSize(320, 240);
  cam.SetSize(640, 480);
  cam.Director().Apply(cam);
  const float e = 7.5f * 3.14159265f / 180.0f, h = 85.0f * 3.14159265f / 180.0f;
  Vec3 expect{20.0f * std::sin(h) * std::cos(e), 20.0f * std::sin(e), 20.0f * std::cos(h) * std::cos(e)};
  EXPECT_NEAR(cam.Position().x, expect.x, 1e-3f);
  EXPECT_NEAR(cam.Position().y, expect.y, 1e-3f);
  EXPECT_NEAR(cam.Position().z, expect.z, 1e-3f);
  EXPECT_NEAR(cam.Focal(), 120.0f, 1e-2f);
  // The home shot: 10 units away at focal 250 shows one unit as 320 * 250 / (35 * 10) pixels.
  cam.SetSubjects({1, 1, 2}, Quat(), {}, {}, {}, {}, {});
  cam.HomeShot();
  Vec3 right = cam.Pose().LocalDirToWorld({1, 0, 0});
  Vec3 pts[2] = {{1, 1, 2}, Vec3{1, 1, 2} + right};
  ScreenPoint s[2];
  ASSERT_EQ(cam.ToScreen(pts, 2, s), 0);
  EXPECT_NEAR(s[1].x - s[0].x, 320.0f * 250.0f / 350.0f, 1.5f);
  EXPECT_NEAR(s[0].x, 320, 1);
}

TEST(SceneCamera, ElevationIsClampedAndArrowKeysTurnAndLeaveFollowMode) {
  SceneCamera cam;
  ShotDirector& d = cam.Director();
  d.JumpTo(0, 0, 0, 10, -2, 0, 100);
  EXPECT_EQ(d.elevation.GetValue(), 2.0f);
  d.JumpTo(0, 0, 0, 10, 95, 0, 100);
  EXPECT_EQ(d.elevation.GetValue(), 80.0f);
  SeedRandom(3);
  cam.SetAuto(1);
  EXPECT_EQ(cam.IsAuto(), 1);
  float h = d.heading.GetValue();
  cam.TurnLeft(3);
  EXPECT_EQ(cam.IsAuto(), 0);
  EXPECT_NEAR(d.heading.GetTarget(), h - 30.0f, 1e-3f);
}

TEST(SceneCamera, IdleUserGetsRandomShotsThatWidenWithTime) {
  SeedRandom(11);
  SceneCamera cam;
  cam.SetViewportSize(320, 240);
  cam.SetAuto(1);
  float shortest = 1e9f, longest = 0.0f, lowest_focal = 1e9f, highest_focal = 0.0f;
  int shots = 0;
  for (int i = 0; i < 24 * 400; ++i) {
    const ShotDirector& d = cam.Director();
    float before = d.distance.GetTarget() + d.heading.GetTarget() + d.focal.GetTarget();
    cam.Advance(kStep);
    if (d.distance.GetTarget() + d.heading.GetTarget() + d.focal.GetTarget() != before) {
      ++shots;
      if (cam.Director().idle > 200.0f) {
        shortest = std::min(shortest, cam.Director().distance.GetTarget());
        longest = std::max(longest, cam.Director().distance.GetTarget());
        lowest_focal = std::min(lowest_focal, cam.Director().focal.GetTarget());
        highest_focal = std::max(highest_focal, cam.Director().focal.GetTarget());
      }
    }
    if (cam.Director().idle < 12.0f) {
      ASSERT_EQ(shots, 0) << "no random shot before 12 s";
    }
  }
  EXPECT_EQ(cam.IsAuto(), 0);
  EXPECT_GT(shots, 10);
  EXPECT_GE(shortest, 5.0f - 1e-3f);
  EXPECT_LE(longest, 160.0f + 1e-2f);
  EXPECT_GE(lowest_focal, 50.0f - 1e-2f);
  EXPECT_LE(highest_focal, 300.0f + 1e-1f);
  EXPECT_GT(longest / shortest, 4.0f);
}

TEST(SceneCamera, ReframesWhenTheToyLeavesTheViewAfterThreeSeconds) {
  SeedRandom(5);
  SceneCamera cam;
  cam.SetViewportSize(320, 240);
  Rect in{100, 100, 140, 140}, out{400, 100, 440, 140};
  cam.SetSubjects({0, 1, 0}, Quat(), {}, in, {5, 0, 0}, {}, out);
  cam.Director().since_shot = 2.0f;
  cam.Reframe();
  EXPECT_EQ(cam.Director().since_shot, 2.0f);  // too soon after the last shot
  cam.Director().since_shot = 3.5f;
  cam.Reframe();
  EXPECT_EQ(cam.Director().since_shot, 0.0f);  // a new shot began
  cam.SetSubjects({0, 1, 0}, Quat(), {}, in, {5, 0, 0}, {}, in);
  cam.Director().since_shot = 5.0f;
  cam.Reframe();
  EXPECT_EQ(cam.Director().since_shot, 5.0f);  // both in view: nothing to do
}

TEST(SceneCamera, ExtremeSubjectsKeepEveryValueFinite) {
  SeedRandom(9);
  SceneCamera cam;
  cam.SetViewportSize(320, 240);
  const Vec3 heads[] = {{1e7f, 0, -1e7f}, {0, 0, 0}, {0, -50, 0}, {3, 2e5f, 1}};
  for (const Vec3& head : heads) {
    cam.SetSubjects(head, Quat(0, 0, 0, 0), {}, {}, head, {}, {});
    cam.SetAuto(1);
    cam.NewShot();
    cam.HomeShot();
    cam.CloseUp();
    cam.SetAuto(0);
    cam.ToyShot();
    cam.TurnRight(4);
    for (int i = 0; i < 48; ++i) cam.Advance(kStep);
    Vec3 p = cam.Position();
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    ASSERT_TRUE(std::isfinite(cam.Focal()) && cam.Focal() > 0.0f);
    Vec3 r = cam.PixelRay(10, 10);
    ASSERT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z));
  }
}

}  // namespace
}  // namespace tovik
