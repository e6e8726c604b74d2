// Scene camera: smooth values, shots and their scale, keys, follow mode, idle shots, framing.
#include <gtest/gtest.h>

#include <algorithm>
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

// The screen rectangle of the box lo..hi in cam's view (empty when a corner is behind it).
Rect BoxOnScreen(const Camera& cam, const Vec3& lo, const Vec3& hi) {
  Vec3 corners[8], view[8];
  for (int i = 0; i < 8; ++i) corners[i] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
  if (cam.ToView(corners, 8, view) != 0) return {};
  Rect r{int32_t(view[0].x), int32_t(view[0].y), int32_t(view[0].x), int32_t(view[0].y)};
  for (const Vec3& v : view) {
    r.left = std::min(r.left, int32_t(v.x)), r.top = std::min(r.top, int32_t(v.y));
    r.right = std::max(r.right, int32_t(v.x)), r.bottom = std::max(r.bottom, int32_t(v.y));
  }
  return r;
}

TEST(SceneCamera, IdleUserGetsVariedShotsThatKeepTheDogInFrame) {
  // A dog-sized box that wanders in a slow circle; the camera sees where it is drawn each step.
  for (uint32_t seed : {11u, 12u}) {
    for (int height : {480, 1000}) {
      SeedRandom(seed);
      SceneCamera cam;
      cam.SetViewportSize(320, 240);
      cam.SetSize(height * 4 / 3, height);
      cam.SetAuto(1);
      float shortest = 1e9f, longest = 0.0f, lowest_focal = 1e9f, highest_focal = 0.0f;
      int shots = 0, framed = 0, steps = 0;
      float small = 0.0f, longest_small = 0.0f;
      for (int i = 0; i < 24 * 400; ++i) {
        const float t = float(i) * kStep;
        const Vec3 at{6.0f * std::cos(t / 20.0f), 0.0f, 6.0f * std::sin(t / 20.0f)};
        const Vec3 lo = at + Vec3{-0.5f, 0.0f, -0.2f}, hi = at + Vec3{0.5f, 0.7f, 0.2f};
        cam.SetSubjects(at + Vec3{0.5f, 0.5f, 0.0f}, Quat(), {}, BoxOnScreen(cam, lo, hi), {20, 0, 0}, {}, {});
        cam.SetDogBox(lo, hi);
        const ShotDirector& d = cam.Director();
        const float before = d.since_shot;
        cam.Advance(kStep);
        cam.Reframe();
        if (d.idle < 12.0f) {
          ASSERT_EQ(cam.IsAuto(), 1) << "follow mode until the user has been away 12 s";
          continue;
        }
        if (d.since_shot < before) {
          ++shots;
          shortest = std::min(shortest, d.distance.GetTarget());
          longest = std::max(longest, d.distance.GetTarget());
          lowest_focal = std::min(lowest_focal, d.focal.GetValue());
          highest_focal = std::max(highest_focal, d.focal.GetValue());
        }
        // Alone: how tall the box is drawn.
        const Rect r = Intersect(BoxOnScreen(cam, lo, hi), Rect{0, 0, cam.Width(), cam.Height()});
        const int tall = IsEmpty(r) ? 0 : r.bottom - r.top;
        ++steps;
        framed += tall * 8 >= height;
        small = tall < 24 ? small + kStep : 0.0f;
        longest_small = std::max(longest_small, small);
      }
      EXPECT_EQ(cam.IsAuto(), 0);
      EXPECT_GT(shots, 15) << seed;
      EXPECT_GE(float(framed), 0.75f * float(steps)) << "seed " << seed << ", " << height << " high";
      EXPECT_LE(longest_small, 5.0f) << "seed " << seed << ", " << height << " high";
      // The variety stays: near and far, short and long lenses.
      EXPECT_GT(longest / shortest, 4.0f) << seed;
      EXPECT_GE(lowest_focal, 50.0f - 1e-2f);
      EXPECT_LE(highest_focal, 400.0f + 1e-1f);
      EXPECT_GT(highest_focal / lowest_focal, 2.0f) << seed;
    }
  }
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

TEST(SceneCamera, HoldsTheShotWhileTheDogIsBusyOrACloseShotStillShowsIt) {
  // Rectangles in a 320 x 240 view: the dog mostly in (its top cut off), the dog gone, a toy gone.
  const Rect mostly{100, -40, 200, 200}, gone{400, 100, 440, 140};
  struct Case {
    const char* what;
    bool home, busy, alone;
    Rect dog;
    bool cut;
  } cases[] = {
      {"a close shot holds while the dog is mostly in view", true, false, false, mostly, false},
      {"the dog gone from a close shot", true, false, false, gone, true},
      {"a trick: no cut though the dog is gone", false, true, false, gone, false},
      {"alone, busy: no random shot", false, true, true, mostly, false},
      {"alone, not busy: random shots go on", false, false, true, mostly, true},
  };
  for (const Case& c : cases) {
    SeedRandom(4);
    SceneCamera cam;
    cam.SetViewportSize(320, 240);
    cam.SetSubjects({0, 0.5f, 0}, Quat(), {}, c.dog, {3, 0, 0}, {}, gone);
    if (c.home) cam.HomeShot();
    cam.SetDogBusy(c.busy);
    if (c.alone) cam.Director().idle = 30.0f;
    // Ten seconds with the user near; thirty alone, past any random shot's least length.
    bool cut = false;
    for (int i = 0; i < 24 * (c.alone ? 30 : 10) && !cut; ++i) {
      const float before = cam.Director().since_shot;
      cam.Advance(kStep);
      cam.Reframe();
      cut = cam.Director().since_shot < before;
    }
    EXPECT_EQ(cut, c.cut) << c.what;
  }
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
