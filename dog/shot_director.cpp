// ShotDirector: cuts, glides, nudges and the random shots of an idle user.
#include "dog/shot_director.h"

#include <algorithm>
#include <cmath>

#include "math/random.h"

namespace tovik {
namespace {

Vec3 Lower(const Vec3& a, const Vec3& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vec3 Upper(const Vec3& a, const Vec3& b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// Seconds a shot still holds once the dog's trick or reaction is over, while it settles.
constexpr float kBusyHold = 1.5f;

}  // namespace

ShotDirector::ShotDirector() {
  JumpTo(0.0f, 0.0f, 0.0f, 20.0f, 7.5f, 85.0f, 120.0f);
  since_shot = 2.0f;
}

void ShotDirector::Place(void (SmoothValue::*set)(float), float x, float y, float z, float d,
                         float e, float h, float f) {
  (look_x.*set)(x);
  (look_y.*set)(y);
  (look_z.*set)(z);
  (distance.*set)(d);
  (elevation.*set)(std::clamp(e, 2.0f, 80.0f));
  (heading.*set)(h);
  (focal.*set)(f);
  since_shot = 0.0f;
}

void ShotDirector::JumpTo(float x, float y, float z, float d, float e, float h, float f) {
  Place(&SmoothValue::Reset, x, y, z, d, e, h, f);
  changed = 1;
}

void ShotDirector::MoveTo(float x, float y, float z, float d, float e, float h, float f) {
  // Whether the view changed is left to the glide's updates.
  Place(&SmoothValue::SetTarget, x, y, z, d, e, h, f);
}

void ShotDirector::Nudge(float d_elevation, float d_heading) {
  Vec3 mid = (head + toy_position) * 0.5f;
  Vec3 look = Look() * 0.7f + mid * 0.3f;
  Vec3 apart = head - toy_position;
  float d = 0.7f * distance.GetValue() + 0.3f * (std::sqrt(Dot(apart, apart)) + 5.0f);
  float e = elevation.GetValue() + d_elevation;
  float h = heading.GetValue() + d_heading;
  float f = 0.7f * focal.GetValue() + 0.3f * 150.0f;
  MoveTo(look, d, e, h, f);
}

void ShotDirector::Update(float seconds) {
  bool moved = false;
  for (SmoothValue* v : {&look_x, &look_y, &look_z, &distance, &elevation, &heading, &focal}) {
    v->Update(seconds);
    moved = moved || v->Moved();
  }
  if (moved) changed = 1;
  idle += seconds;
  since_shot += seconds;
  busy_left = dog_busy ? kBusyHold : std::max(0.0f, busy_left - seconds);
}

void ShotDirector::Apply(Camera& camera) const {
  if (!changed) return;
  Placement& pose = camera.Pose();
  pose.Reset();
  camera.SetFocal(focal.GetValue());
  pose.MoveLocal(Look());
  pose.TurnLocal(Quat::FromAxisLetter('y', heading.GetValue()));
  pose.TurnLocal(Quat::FromAxisLetter('x', -elevation.GetValue()));
  pose.MoveLocal({0.0f, 0.0f, distance.GetValue()});
}

void ShotDirector::RandomShot(const Camera& camera) {
  float a = std::clamp((idle - 12.0f) / 180.0f, 0.0f, 1.0f);
  // Now and then the toy, when it is near enough to share the shot with the dog.
  Vec3 lo, hi;
  DogBox(&lo, &hi);
  const Vec3 apart = toy_position - head;
  const bool toy = RandomChance(0.2f) && Dot(apart, apart) < 25.0f;
  if (toy) {
    lo = Lower(lo, toy_position - Vec3{0.8f, 0.8f, 0.8f});
    hi = Upper(hi, toy_position + Vec3{0.8f, 0.8f, 0.8f});
  }
  const Vec3 subject = toy ? (lo + hi) * 0.5f : FramingPoint();
  const bool wide = RandomChance(0.05f + 0.07f * a);
  const float want = DrawShare(a, wide) * static_cast<float>(camera.Height());
  float e = 2.0f * std::pow(30.0f * a + 5.0f, RandomUnit());
  float h = heading.GetValue() + RandomRange(-60.0f, 60.0f);
  float flo = 100.0f * std::pow(0.5f, a), fhi = 150.0f * std::pow(2.0f, a);
  float f = flo * std::pow(fhi / flo, RandomUnit());
  min_shot = 3.0f * std::pow(8.0f, RandomUnit());
  // A wide shot is a glance: the dog is small in it.
  if (wide) min_shot = std::min(min_shot, 4.5f);
  const Framing fit = Fit(camera, lo, hi, subject, e, h, f, want);
  if (RandomChance(0.4f + 0.2f * a)) MoveTo(subject, fit.distance, e, h, fit.focal);
  else JumpTo(subject, fit.distance, e, h, fit.focal);
  BeginFraming(want, want > 0.4f * static_cast<float>(camera.Height()), true);
}

}  // namespace tovik
