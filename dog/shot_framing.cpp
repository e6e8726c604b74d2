// ShotDirector's framing: how far a shot stands so that the dog fills a chosen share of the view.
#include <algorithm>
#include <cmath>

#include "dog/shot_director.h"
#include "math/random.h"

namespace tovik {
namespace {

// Nearest and farthest framed shots, units: never inside the dog, never lost in the distance.
constexpr float kNearest = 2.5f;
constexpr float kFarthest = 200.0f;
// The longest lens a framed shot takes, mm.
constexpr float kLongestLens = 400.0f;

// The camera of a shot, as Apply would place it.
void PlaceProbe(Camera& probe, const Vec3& look, float d, float e, float h, float f) {
  Placement& pose = probe.Pose();
  pose.Reset();
  probe.SetFocal(f);
  pose.MoveLocal(look);
  pose.TurnLocal(Quat::FromAxisLetter('y', h));
  pose.TurnLocal(Quat::FromAxisLetter('x', -e));
  pose.MoveLocal({0.0f, 0.0f, d});
}

// How many times too big the box's eight corners stand in probe's view, for want pixels of
// height and at most 85% of the width; 0 when a corner lies behind the camera.
float Oversize(const Camera& probe, const Vec3& lo, const Vec3& hi, float want) {
  Vec3 corners[8];
  for (int i = 0; i < 8; ++i) {
    corners[i] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
  }
  Vec3 view[8];
  if (probe.ToView(corners, 8, view) != 0) return 0.0f;
  float top = view[0].y, bottom = view[0].y, left = view[0].x, right = view[0].x;
  for (const Vec3& v : view) {
    top = std::min(top, v.y);
    bottom = std::max(bottom, v.y);
    left = std::min(left, v.x);
    right = std::max(right, v.x);
  }
  const float room = 0.85f * static_cast<float>(probe.Width());
  return std::max((bottom - top) / want, room > 0.0f ? (right - left) / room : 0.0f);
}

}  // namespace

Vec3 ShotDirector::FramingPoint() const {
  if (!(dog_high.x > dog_low.x)) return head;
  return (head + (dog_low + dog_high) * 0.5f) * 0.5f;
}

void ShotDirector::DogBox(Vec3* lo, Vec3* hi) const {
  *lo = dog_low;
  *hi = dog_high;
  if (!(hi->x > lo->x)) *lo = head - Vec3{0.5f, 0.5f, 0.5f}, *hi = head + Vec3{0.5f, 0.5f, 0.5f};
}

ShotDirector::Framing ShotDirector::Fit(const Camera& camera, const Vec3& look, float e, float h,
                                        float f, float want) const {
  Vec3 lo, hi;
  DogBox(&lo, &hi);
  return Fit(camera, lo, hi, look, e, h, f, want);
}

ShotDirector::Framing ShotDirector::Fit(const Camera& camera, const Vec3& lo, const Vec3& hi,
                                        const Vec3& look, float e, float h, float f,
                                        float want) const {
  const float size = (hi - lo).Length();
  const float nearest = std::max(kNearest, 1.2f * size);
  if (!(want > 0.0f) || !std::isfinite(size) || !(f > 0.0f)) return {nearest, f};
  Camera probe = camera;
  float d = std::max(nearest, 4.0f * size);
  // Seen from far enough, the size shrinks as one over the distance; a few rounds settle it.
  for (int round = 0; round < 5; ++round) {
    PlaceProbe(probe, look, d, std::clamp(e, 2.0f, 80.0f), h, f);
    const float over = Oversize(probe, lo, hi, want);
    d = over > 0.0f ? d * over : 2.0f * d;
    if (!std::isfinite(d)) return {kFarthest, f};
    d = std::clamp(d, 0.25f * nearest, kFarthest);
  }
  // Nearer than the camera may come, a longer lens makes the dog as big.
  if (d < nearest) {
    f = std::min(kLongestLens, f * nearest / d);
    d = nearest;
  }
  return {d, f};
}

float ShotDirector::DrawShare(float a, bool wide) {
  const float u = RandomUnit();
  if (wide) return 0.07f * std::pow(1.6f, u);
  const float lo = 0.2f - 0.03f * a, hi = 0.45f + 0.15f * a;
  return lo * std::pow(hi / lo, u);
}

void ShotDirector::BeginFraming(float want, bool close, bool follow) {
  frame_height = want;
  close_shot = close ? 1 : 0;
  follows = follow ? 1 : 0;
  off_size = 0.0f;
  poor = 0.0f;
}

}  // namespace tovik
