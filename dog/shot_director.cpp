// ShotDirector: cuts, glides, nudges and the random shots of an idle user.
#include "dog/shot_director.h"

#include <algorithm>
#include <cmath>

#include "math/random.h"

namespace tovik {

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

void ShotDirector::RandomShot() {
  float a = std::clamp((idle - 12.0f) / 180.0f, 0.0f, 1.0f);
  Vec3 subject = RandomChance(0.8f) ? head : toy_position;
  float lo = 10.0f * std::pow(0.5f, a), hi = 20.0f * std::pow(8.0f, a);
  float d = lo * std::pow(hi / lo, RandomUnit());
  float e = 2.0f * std::pow(30.0f * a + 5.0f, RandomUnit());
  float h = heading.GetValue() + RandomRange(-60.0f, 60.0f);
  float flo = 100.0f * std::pow(0.5f, a), fhi = 150.0f * std::pow(2.0f, a);
  float f = flo * std::pow(fhi / flo, RandomUnit());
  min_shot = 3.0f * std::pow(8.0f, RandomUnit());
  if (RandomChance(0.4f + 0.2f * a)) MoveTo(subject, d, e, h, f);
  else JumpTo(subject, d, e, h, f);
}

}  // namespace tovik
