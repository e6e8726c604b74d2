/*
 * Turns a viewing side into an eye point and a rotation, then renders the dog through a camera
 * built afresh for each picture, so no camera state carries over between views.
 */
#include "tests/dogs/kit/dog_view.h"

#include "graphics/camera.h"
#include "tests/lib/render_palette.h"

namespace tovik::testing {

void DrawDogView(Dog& dog, MaskedSurface& view, int w, int h, const Vec3& eye, const Quat& turn, float focal) {
  Camera camera;
  camera.SetViewportSize(w, h);
  camera.SetFocal(focal);
  camera.Pose().Reset();
  camera.Pose().MoveWorld(eye);
  camera.Pose().TurnLocal(turn);
  view.Resize(w, h);
  SetRenderPalette(dog, view, kViewFloor, kViewFirstColour);
  Rect all{0, 0, w, h};
  view.Fill(kViewFloor);
  dog.Project(camera);
  // OR-ing 16 takes floor index 64 to 80, and overlapping shadows stay at 80 because the bit is
  // already set.
  view.SetDrawMode(16, kDrawOr);
  dog.DrawShadow(view, all);
  view.ResetDrawMode();
  dog.Draw(view, all);
}

void DrawDogFrom(Dog& dog, MaskedSurface& view, int w, int h, const Vec3& c, float distance, Side side) {
  // Scales with distance, so the downward offset looks the same at any range: 20 away gives a lift
  // of 1.
  const float lift = 0.05f * distance;
  switch (side) {
    case Side::kFront:
      DrawDogView(dog, view, w, h, {c.x + distance, c.y + lift, c.z}, Quat::FromAxisLetter('y', 90.0f), 120.0f);
      break;
    case Side::kSide:
      DrawDogView(dog, view, w, h, {c.x, c.y + lift, c.z + distance}, Quat(), 120.0f);
      break;
    case Side::kTop:
      DrawDogView(dog, view, w, h, {c.x, c.y + distance, c.z}, Quat::FromAxisLetter('x', -90.0f), 120.0f);
      break;
  }
}

}  // namespace tovik::testing
