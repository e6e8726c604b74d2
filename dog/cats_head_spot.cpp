// CatsHeadSpot: the face and ears in the camera's horizontal axes, projected and lit.
#include "dog/cats_head_spot.h"

#include "graphics/camera.h"
#include "graphics/masked_surface.h"
#include "graphics/palette.h"
#include "graphics/surface.h"

namespace tovik {
namespace {

// In the camera's frame: x to the right of the view, z toward the viewer, on the ground.
constexpr Vec3 kOutline[6] = {{-1, 0, -0.5f}, {1, 0, -0.5f}, {1.75f, 0, 0.5f},
                              {0, 0, 1.75f},  {-1.75f, 0, 0.5f}, {-1, 0, -0.5f}};
constexpr Vec3 kRightEar[3] = {{0, 0, -0.47f}, {1.75f, 0, -1.75f}, {1, 0, -0.47f}};
constexpr Vec3 kLeftEar[3] = {{-1, 0, -0.47f}, {-1.75f, 0, -1.75f}, {0, 0, -0.47f}};

template <size_t N>
bool ProjectShape(const Camera& camera, const Vec3& at, const Vec3 (&shape)[N],
                  std::array<ScreenPoint, N>& out) {
  Vec3 world[N];
  for (size_t i = 0; i < N; ++i) world[i] = at + camera.Pose().LocalDirToWorld(shape[i]);
  return camera.ToScreen(world, static_cast<int>(N), out.data()) == 0;
}

}  // namespace

void CatsHeadSpot::SetVisible(int32_t flag) {
  if (flag == 0) {
    hidden_ = 1;
  } else {
    hidden_ = 0;
    active_ = flag;
  }
}

void CatsHeadSpot::Prepare(const Camera& camera) {
  if (!active_) return;
  bool a = ProjectShape(camera, position_, kOutline, outline_);
  bool b = ProjectShape(camera, position_, kRightEar, right_ear_);
  bool c = ProjectShape(camera, position_, kLeftEar, left_ear_);
  if (!a && !b && !c) return;  // behind the camera: the old bounds still get repainted
  Rect r = Union(BoundingBox(right_ear_.data(), 3), BoundingBox(outline_.data(), 6));
  r = Union(r, BoundingBox(left_ear_.data(), 3));
  r.right += 1;
  r.bottom += 1;
  bounds_ = r;
}

int32_t CatsHeadSpot::Draw(Surface& surface) {
  if (active_ && !hidden_) {
    surface.SetDrawMode(kLightValue, kDrawOr);
    surface.FillPolygon(outline_.data(), 6, kLightValue, 0.0f);
    surface.FillPolygon(right_ear_.data(), 3, kLightValue, 0.0f);
    surface.FillPolygon(left_ear_.data(), 3, kLightValue, 0.0f);
    surface.ResetDrawMode();
  }
  if (hidden_) {
    active_ = 0;
    hidden_ = 0;
  }
  return 0;
}

}  // namespace tovik
