// Camera: projection numbers worked by hand, pixel rays, resizing and the horizon.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/camera.h"

namespace tovik {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Camera, DefaultViewIsOnePixelPerUnit) {
  Camera cam;
  EXPECT_FLOAT_EQ(cam.K(), -0.0021875f);
  EXPECT_NEAR(cam.Position().z, 457.142857f, 1e-3f);
  Vec3 pts[3] = {{0, 0, 0}, {10, 0, 0}, {0, 20, 0}};
  ScreenPoint out[3];
  ASSERT_EQ(cam.ToScreen(pts, 3, out), 0);
  EXPECT_EQ(out[0], (ScreenPoint{160, 100}));
  EXPECT_EQ(out[1], (ScreenPoint{170, 100}));
  EXPECT_EQ(out[2], (ScreenPoint{160, 80}));  // up is up the screen
  Vec3 view[1];
  ASSERT_EQ(cam.ToView(pts + 1, 1, view), 0);
  ExpectNear(view[0], {170, 100, -457.142857f}, 1e-3f);
}

TEST(Camera, PointsAtOrBehindTheEyeFail) {
  Camera cam;
  float eye = cam.Position().z;
  Vec3 pts[3] = {{0, 0, 0}, {5, 0, eye}, {0, 0, 0}};
  ScreenPoint out[3] = {{-7, -7}, {-7, -7}, {-7, -7}};
  EXPECT_EQ(cam.ToScreen(pts, 3, out), 1);
  EXPECT_EQ(out[0], (ScreenPoint{160, 100}));  // written before the failure
  EXPECT_EQ(out[2], (ScreenPoint{-7, -7}));    // never reached
  Vec3 behind[1] = {{0, 0, eye + 1}};
  Vec3 v[1];
  EXPECT_EQ(cam.ToView(behind, 1, v), 1);
  // Just in front of the eye plane the pixel is far away but clamped, not overflowed.
  cam.Pose().Reset();
  Vec3 grazing[1] = {{100, 0, -1e-30f}};
  EXPECT_EQ(cam.ToScreen(grazing, 1, out), 0);
  EXPECT_GT(out[0].x, 100000);
  ASSERT_EQ(cam.ToView(grazing, 1, v), 0);
  EXPECT_TRUE(std::isfinite(v[0].x));
}

TEST(Camera, ResizingKeepsTheScale) {
  Camera cam;
  cam.SetSize(640, 400);
  EXPECT_FLOAT_EQ(cam.CentreX(), 320.0f);
  EXPECT_FLOAT_EQ(cam.CentreY(), 200.0f);
  Vec3 p[1] = {{10, 0, 0}};
  ScreenPoint out[1];
  ASSERT_EQ(cam.ToScreen(p, 1, out), 0);
  EXPECT_EQ(out[0], (ScreenPoint{330, 200}));
  // Doubling the focal length doubles the offset.
  cam.ScaleFocal(2.0f);
  ASSERT_EQ(cam.ToScreen(p, 1, out), 0);
  EXPECT_EQ(out[0], (ScreenPoint{340, 200}));
}

TEST(Camera, DegenerateFocalOrWidthKeepsTheLastScale) {
  Camera cam;
  float k = cam.K();
  cam.SetFocal(0.0f);
  EXPECT_FLOAT_EQ(cam.K(), k);
  cam.SetViewportSize(0, 0);
  EXPECT_FLOAT_EQ(cam.K(), k);
  cam.SetViewportBounds(3, 3, 2, 2);  // empty extent: no division by zero
  EXPECT_FLOAT_EQ(cam.CentreX(), 0.0f);
  EXPECT_TRUE(std::isfinite(cam.Position().z));
}

TEST(Camera, PixelRaysAndPlanes) {
  Camera cam;
  cam.Pose().TurnWorld(Quat::FromAxisLetter('y', 30.0f));
  Vec3 forward = cam.Pose().LocalDirToWorld({0, 0, -1});
  ExpectNear(cam.PixelRay(cam.CentreX(), cam.CentreY()), forward);
  // A ray through a pixel comes back to that pixel.
  Vec3 dir = cam.PixelRay(250.0f, 30.0f);
  Vec3 far[1] = {cam.Position() + dir * 300.0f};
  Vec3 view[1];
  ASSERT_EQ(cam.ToView(far, 1, view), 0);
  EXPECT_NEAR(view[0].x, 250.0f, 1e-2f);
  EXPECT_NEAR(view[0].y, 30.0f, 1e-2f);
  // The pointer on the facing plane keeps the plane's depth and lands on its pixel.
  Vec3 anchor(5, 7, -20);
  Vec3 hit = cam.PixelOnPlane(anchor, 250.0f, 30.0f);
  EXPECT_NEAR(cam.FacingPlane(anchor).Distance(hit), 0.0f, 1e-3f);
  Vec3 hv[1];
  ASSERT_EQ(cam.ToView(&hit, 1, hv), 0);
  EXPECT_NEAR(hv[0].x, 250.0f, 1e-2f);
  Ray line = cam.PixelLine(10.0f, 10.0f);
  EXPECT_EQ(line.origin, cam.Position());
  Vec3 o, d;
  EXPECT_EQ(cam.GetPixelRay(10.0f, 10.0f, &o, &d), 0);
  EXPECT_EQ(d, line.dir);
}

TEST(Camera, HeadingAndHorizon) {
  Camera cam;
  EXPECT_FLOAT_EQ(cam.Heading(), 0.0f);
  EXPECT_EQ(cam.HorizonRow(), 100);  // level: through the centre
  cam.Pose().TurnLocal(Quat::FromAxisLetter('x', -10.0f));  // tilt down
  int row = cam.HorizonRow();
  // tan 10° · focal length in pixels (457.14) above the centre.
  EXPECT_EQ(row, static_cast<int>(100.0f - 0.17632698f * 457.142857f));
  cam.Pose().Reset();
  cam.Pose().TurnLocal(Quat::FromAxisLetter('x', -90.0f));
  EXPECT_EQ(cam.HorizonRow(), -16383);
  cam.Pose().Reset();
  cam.Pose().TurnWorld(Quat::FromAxisLetter('y', 90.0f));  // right axis now points to -z
  EXPECT_NEAR(cam.Heading(), -90.0f, 1e-4f);
}

TEST(Camera, CentredViewportFromBounds) {
  Camera cam;
  cam.SetViewportBounds(-100, 300, 50, -150);
  EXPECT_EQ(cam.Width(), 400);
  EXPECT_EQ(cam.Height(), 200);
  EXPECT_FLOAT_EQ(cam.CentreX(), 100.0f);  // 400 · 0.25
  EXPECT_FLOAT_EQ(cam.CentreY(), 150.0f);  // 200 · 0.75
  cam.SetViewportCentered(640, 480);
  EXPECT_FLOAT_EQ(cam.CentreX(), 320.0f);
  EXPECT_FLOAT_EQ(cam.CentreY(), 240.0f);
  EXPECT_EQ(cam.ReferenceWidth(), 640);
}

}  // namespace
}  // namespace tovik
