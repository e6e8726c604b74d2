// SceneCamera: framing the dog and its toy, the user's keys, follow mode and idle shots.
#include "dog/scene_camera.h"

#include <algorithm>
#include <cmath>

#include "body/displacement.h"
#include "body/limb.h"
#include "math/random.h"

namespace tovik {

SceneCamera::SceneCamera() : director_(std::make_unique<ShotDirector>()) {}

SceneCamera::~SceneCamera() = default;

int32_t SceneCamera::SetViewportSize(int32_t w, int32_t h) {
  Refresh();
  return Camera::SetViewportSize(w, h);
}

int32_t SceneCamera::SetSize(int32_t w, int32_t h) {
  int32_t result = Camera::SetSize(w, h);
  Refresh();
  return result;
}

int32_t SceneCamera::Advance(float seconds) {
  ShotDirector& d = *director_;
  d.Update(seconds);
  if (d.auto_mode && d.since_shot > 3.0f) {
    Vec3 apart = Position() - d.head;
    if (Dot(apart, apart) > 40.0f * 40.0f) NewShot();
    else d.since_shot = 0.0f;
  }
  if (d.idle > 12.0f) {
    d.auto_mode = 0;
    if (d.since_shot > 2.0f && d.since_shot > d.min_shot) d.RandomShot();
  }
  d.Apply(*this);
  ApplyFixed();
  return 0;
}

bool SceneCamera::FixAt(const Vec3& at, const Vec3& look, float focal) {
  const Vec3 v = at - look;
  if (!(Dot(v, v) > 1e-8f) || !(focal > 0.0f) || !std::isfinite(focal)) return false;
  fixed_ = true;
  fixed_at_ = at;
  fixed_look_ = look;
  fixed_focal_ = focal;
  director_->changed = 1;
  ApplyFixed();
  return true;
}

void SceneCamera::ReleaseFixed() {
  if (!fixed_) return;
  fixed_ = false;
  director_->changed = 1;
  director_->Apply(*this);
}

void SceneCamera::ApplyFixed() {
  if (!fixed_) return;
  // The director's pose is the look point turned by heading h about y and elevation e about x,
  // then moved back along z: the camera sits at look + d (cos e sin h, sin e, cos e cos h).
  const Vec3 v = fixed_at_ - fixed_look_;
  const float d = std::sqrt(Dot(v, v));
  const float kDegrees = 57.29578f;
  const float e = std::asin(std::clamp(v.y / d, -1.0f, 1.0f)) * kDegrees;
  const float h = std::atan2(v.x, v.z) * kDegrees;
  Placement& pose = Pose();
  pose.Reset();
  SetFocal(fixed_focal_);
  pose.MoveLocal(fixed_look_);
  pose.TurnLocal(Quat::FromAxisLetter('y', h));
  pose.TurnLocal(Quat::FromAxisLetter('x', -e));
  pose.MoveLocal({0.0f, 0.0f, d});
}

int32_t SceneCamera::SetSubjects(const Vec3& head, const Quat& body_orientation,
                                 const Vec3& body_velocity, const Rect& dog_bounds,
                                 const Vec3& toy_position, const Vec3& toy_velocity,
                                 const Rect& toy_bounds) {
  ShotDirector& d = *director_;
  d.head = head;
  d.body_orientation = body_orientation;
  d.body_velocity = body_velocity;
  d.dog_bounds = dog_bounds;
  d.toy_position = toy_position;
  d.toy_velocity = toy_velocity;
  d.toy_bounds = toy_bounds;
  return 0;
}

bool SceneCamera::InView(const Rect& r) const {
  return r.right > 0 && r.left < Width() && r.top > 0 && r.bottom < Height();
}

int32_t SceneCamera::Reframe() {
  ShotDirector& d = *director_;
  if (d.idle >= 12.0f) return 0;
  if (d.auto_mode) {
    if (InView(d.dog_bounds) || d.since_shot < 3.0f) return 0;
    NewShot();
  } else {
    if ((InView(d.dog_bounds) && InView(d.toy_bounds)) || d.since_shot < 3.0f) return 0;
    if (RandomChance(0.1f)) CloseUp();
    else if (RandomChance(0.3f)) ToyShot();
    else NewShot();
  }
  d.Apply(*this);
  ApplyFixed();
  return 0;
}

int32_t SceneCamera::UserActive() {
  if (director_->auto_mode && director_->idle > 12.0f) NewShot();
  director_->idle = 0.0f;
  return 0;
}

int32_t SceneCamera::ResetIdle() {
  director_->idle = 0.0f;
  return 0;
}

int32_t SceneCamera::TurnLeft(int32_t repeat) {
  director_->auto_mode = 0;
  director_->Nudge(0.0f, -10.0f * static_cast<float>(repeat));
  return 0;
}

int32_t SceneCamera::TurnRight(int32_t repeat) {
  director_->auto_mode = 0;
  director_->Nudge(0.0f, 10.0f * static_cast<float>(repeat));
  return 0;
}

int32_t SceneCamera::RaiseView(int32_t repeat) {
  director_->auto_mode = 0;
  director_->Nudge(10.0f * static_cast<float>(repeat), 0.0f);
  return 0;
}

int32_t SceneCamera::LowerView(int32_t repeat) {
  director_->auto_mode = 0;
  director_->Nudge(-10.0f * static_cast<float>(repeat), 0.0f);
  return 0;
}

int32_t SceneCamera::EndTurn() {
  director_->auto_mode = 0;
  return 0;
}

int32_t SceneCamera::NewShot() {
  ShotDirector& d = *director_;
  float psi = d.DogHeading();
  if (d.auto_mode) {
    // A frontal view of the dog for training.
    if (RandomChance(0.2f)) d.MoveTo(d.head, 22.0f, 10.0f, psi + 90.0f, 200.0f);
    else d.JumpTo(d.head, 22.0f, 10.0f, psi + 90.0f, 200.0f);
  } else {
    float dist = RandomRange(5.0f, 30.0f);
    float f = 50.0f * std::pow(4.0f, RandomUnit());
    float u = RandomUnit();
    float e = 65.0f * u * u + 5.0f;
    float c = psi + 90.0f + RandomRange(-40.0f, 40.0f);
    float h = d.heading.GetValue();
    if (h - 180.0f > c) c += 360.0f;
    if (h + 180.0f < c) c -= 360.0f;
    c = std::clamp(c, h - 40.0f, h + 40.0f);
    if (RandomChance(0.6f)) d.MoveTo(d.head, dist, e, c, f);
    else d.JumpTo(d.head, dist, e, c, f);
  }
  return ResetIdle();
}

int32_t SceneCamera::ToyShot() {
  ShotDirector& d = *director_;
  if (d.auto_mode) {
    if (Limb* part = d.toy_part) {
      float dz = static_cast<float>(RandomInt(-3, 3));
      float dx = static_cast<float>(RandomInt(-3, 3));
      Vec3 target = d.head + Vec3{dx, 0.0f, dz};
      Displacement move{};
      move.point = part->GetPlacement().p;
      move.dP = target - part->GetPlacement().p;
      move.dV = -part->Velocity();
      move.dOmega = -part->AngularVelocity();
      part->ApplyDisplacement(move);
    }
  } else {
    float dist = RandomRange(10.0f, 30.0f);
    float e = RandomRange(5.0f, 20.0f);
    float h = d.heading.GetValue() + RandomRange(-30.0f, 30.0f);
    float f = 50.0f * std::pow(4.0f, RandomUnit());
    if (RandomChance(0.4f)) d.MoveTo(d.toy_position, dist, e, h, f);
    else d.JumpTo(d.toy_position, dist, e, h, f);
  }
  return ResetIdle();
}

int32_t SceneCamera::CloseUp() {
  ShotDirector& d = *director_;
  if (d.auto_mode) return 0;
  float dist = RandomRange(8.0f, 12.0f);
  float e = RandomRange(2.0f, 12.0f);
  float h = d.DogHeading() + RandomRange(-20.0f, 20.0f) + 90.0f;
  float f = 150.0f * std::pow(1.6666666f, RandomUnit());
  d.JumpTo(d.head, dist, e, h, f);
  return ResetIdle();
}

int32_t SceneCamera::HomeShot() {
  ShotDirector& d = *director_;
  d.JumpTo(d.head, 10.0f, 12.0f, d.DogHeading() + 90.0f, 250.0f);
  d.min_shot = 5.0f;
  d.Apply(*this);
  ApplyFixed();
  return ResetIdle();
}

int32_t SceneCamera::TakeChanged() {
  int32_t c = director_->changed;
  director_->changed = 0;
  return c;
}

int32_t SceneCamera::Refresh() {
  director_->changed = 1;
  return 0;
}

int32_t SceneCamera::SetAuto(int32_t flag) {
  if (flag == director_->auto_mode) return 0;
  director_->auto_mode = flag;
  if (flag) NewShot();
  return 0;
}

}  // namespace tovik
