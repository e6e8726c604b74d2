// SceneCamera: framing the dog and its toy, the user's keys, follow mode and idle shots.
#include "dog/scene_camera.h"

#include <algorithm>
#include <cmath>

#include "body/displacement.h"
#include "body/limb.h"
#include "math/random.h"

namespace tovik {
namespace {

// Below this height (pixels) the dog is not really shown.
constexpr int32_t kSmallest = 24;

}  // namespace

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
  d.last_step = seconds;
  d.Update(seconds);
  if (d.auto_mode && d.since_shot > 3.0f) {
    Vec3 apart = Position() - d.head;
    if (Dot(apart, apart) > 40.0f * 40.0f && !d.Busy()) NewShot();
    else d.since_shot = 0.0f;
  }
  if (d.idle > 12.0f) {
    d.auto_mode = 0;
    // A trick or a reaction is watched to its end.
    if (d.since_shot > 2.0f && d.since_shot > d.min_shot && !d.Busy()) d.RandomShot(*this);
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
  fixed_moved_ = 1;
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

void SceneCamera::SetDogBox(const Vec3& low, const Vec3& high) {
  director_->dog_low = low;
  director_->dog_high = high;
}

float SceneCamera::VisibleShare(const Rect& r) const {
  const float area = static_cast<float>(r.right - r.left) * static_cast<float>(r.bottom - r.top);
  if (!(area > 0.0f)) return 0.0f;
  Rect seen = Intersect(r, Rect{0, 0, Width(), Height()});
  if (IsEmpty(seen)) return 0.0f;
  return static_cast<float>(seen.right - seen.left) * static_cast<float>(seen.bottom - seen.top) / area;
}

bool SceneCamera::DogShown() const {
  const Rect& r = director_->dog_bounds;
  const Rect seen = Intersect(r, Rect{0, 0, Width(), Height()});
  return MostlyInView(r) && seen.bottom - seen.top >= kSmallest;
}

bool SceneCamera::ToyFar() const {
  const Vec3 apart = director_->toy_position - director_->head;
  return !(Dot(apart, apart) < 8.0f * 8.0f);
}

int32_t SceneCamera::Reframe() {
  ShotDirector& d = *director_;
  FollowDog();
  if (d.idle >= 12.0f) {
    GuardAlone();
  } else if (d.Busy()) {
    // No cut while the dog performs a trick or reacts to a command, praise, a toy or the
    // pointer; following keeps it in view.
  } else if (d.auto_mode) {
    if (!DogShown() && d.since_shot >= 3.0f) NewShot();
  } else {
    ReframeNormal();
  }
  d.Apply(*this);
  ApplyFixed();
  return 0;
}

void SceneCamera::ReframeNormal() {
  ShotDirector& d = *director_;
  const bool dog_in = DogShown();
  // A close shot is of the dog alone, and a toy far off is not waited for.
  const bool toy_in = d.close_shot || ToyFar() || MostlyInView(d.toy_bounds);
  if ((dog_in && toy_in) || d.since_shot < 3.0f) return;
  if (RandomChance(0.1f)) CloseUp();
  else if (RandomChance(0.3f) && !ToyFar()) ToyShot();
  else NewShot();
}

void SceneCamera::FollowDog() {
  ShotDirector& d = *director_;
  const Rect& r = d.dog_bounds;
  const float seen = VisibleShare(r);
  // Out of view altogether, the dog is found by a new shot rather than a long swing.
  if (!d.follows || !(seen > 0.0f)) return;
  const float w = static_cast<float>(Width()), h = static_cast<float>(Height());
  const float cx = 0.5f * static_cast<float>(r.left + r.right), cy = 0.5f * static_cast<float>(r.top + r.bottom);
  const bool off_centre = std::fabs(cx - 0.5f * w) > 0.3f * w || std::fabs(cy - 0.5f * h) > 0.3f * h;
  const bool fits = static_cast<float>(r.right - r.left) < 0.9f * w && static_cast<float>(r.bottom - r.top) < 0.9f * h;
  // Walking straight toward the camera or away from it, the dog stays in the middle but
  // leaves the place the shot looks at.
  Vec3 lo, hi;
  d.DogBox(&lo, &hi);
  const Vec3 p = d.FramingPoint();
  const Vec3 gone = p - Vec3{d.look_x.GetTarget(), d.look_y.GetTarget(), d.look_z.GetTarget()};
  const float size = (hi - lo).Length(), jump = std::max(3.0f * size, 0.5f * d.distance.GetValue());
  // A dog that is suddenly far from where it was (put there) is found by a new shot.
  if (Dot(gone, gone) > jump * jump) return;
  if (off_centre || (seen < 0.97f && fits) || Dot(gone, gone) > 0.25f * size * size) Aim(p);
  KeepSize(r);
}

void SceneCamera::Aim(const Vec3& p) {
  director_->look_x.SetTarget(p.x);
  director_->look_y.SetTarget(p.y);
  director_->look_z.SetTarget(p.z);
}

void SceneCamera::KeepSize(const Rect& r) {
  ShotDirector& d = *director_;
  const float want = d.frame_height, h = static_cast<float>(Height());
  if (!(want > 0.0f) || VisibleShare(r) < 0.5f) {
    d.off_size = 0.0f;
    return;
  }
  // A wide shot keeps the dog small but clear; any other keeps it at least an eighth high.
  const float px = static_cast<float>(r.bottom - r.top);
  const float least = want < 0.125f * h ? std::max(0.5f * want, 30.0f) : std::max(0.7f * want, 0.14f * h);
  const float most = std::max(1.8f * want, least * 1.5f);
  d.off_size = (px < least || px > most) ? d.off_size + d.last_step : 0.0f;
  if (d.off_size < 1.0f) return;
  d.off_size = 0.0f;
  const Vec3 p = d.FramingPoint();
  const Vec3 apart = p - d.Look();
  Vec3 lo, hi;
  d.DogBox(&lo, &hi);
  const float size = (hi - lo).Length();
  float dist = d.distance.GetValue(), f = d.focal.GetValue();
  if (Dot(apart, apart) < 0.25f * size * size) {
    // The dog is where the shot looks: its size on screen goes as one over the distance.
    const float nearest = std::max(2.5f, 1.2f * size);
    dist *= px / want;
    if (dist < nearest) f = std::min(400.0f, f * nearest / dist), dist = nearest;
  } else {
    const ShotDirector::Framing fit = d.Fit(*this, p, d.elevation.GetValue(), d.heading.GetValue(), f, want);
    dist = fit.distance, f = fit.focal;
  }
  if (!std::isfinite(dist) || !std::isfinite(f)) return;
  Aim(p);
  d.distance.SetTarget(std::min(dist, 200.0f));
  d.focal.SetTarget(f);
}

void SceneCamera::GuardAlone() {
  ShotDirector& d = *director_;
  const Rect seen = Intersect(d.dog_bounds, Rect{0, 0, Width(), Height()});
  const bool poor = IsEmpty(seen) || seen.bottom - seen.top < kSmallest || VisibleShare(d.dog_bounds) < 0.5f;
  d.poor = poor ? d.poor + d.last_step : 0.0f;
  if (d.poor > 2.5f && !d.Busy()) d.RandomShot(*this);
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
  director_->BeginFraming(0.0f, director_->close_shot != 0, false);
  director_->Nudge(0.0f, -10.0f * static_cast<float>(repeat));
  return 0;
}

int32_t SceneCamera::TurnRight(int32_t repeat) {
  director_->auto_mode = 0;
  director_->BeginFraming(0.0f, director_->close_shot != 0, false);
  director_->Nudge(0.0f, 10.0f * static_cast<float>(repeat));
  return 0;
}

int32_t SceneCamera::RaiseView(int32_t repeat) {
  director_->auto_mode = 0;
  director_->BeginFraming(0.0f, director_->close_shot != 0, false);
  director_->Nudge(10.0f * static_cast<float>(repeat), 0.0f);
  return 0;
}

int32_t SceneCamera::LowerView(int32_t repeat) {
  director_->auto_mode = 0;
  director_->BeginFraming(0.0f, director_->close_shot != 0, false);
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
  const float height = static_cast<float>(Height());
  if (d.auto_mode) {
    // A frontal view of the dog for training, near enough to see a small dog well.
    const float want = 0.3f * height;
    const ShotDirector::Framing fit = d.Fit(*this, d.head, 10.0f, psi + 90.0f, 200.0f, want);
    const float dist = std::min(22.0f, fit.distance);
    if (RandomChance(0.2f)) d.MoveTo(d.head, dist, 10.0f, psi + 90.0f, fit.focal);
    else d.JumpTo(d.head, dist, 10.0f, psi + 90.0f, fit.focal);
    d.BeginFraming(want, false, true);
  } else {
    const float want = ShotDirector::DrawShare(0.0f, false) * height;
    float f = 50.0f * std::pow(4.0f, RandomUnit());
    float u = RandomUnit();
    float e = 65.0f * u * u + 5.0f;
    float c = psi + 90.0f + RandomRange(-40.0f, 40.0f);
    float h = d.heading.GetValue();
    if (h - 180.0f > c) c += 360.0f;
    if (h + 180.0f < c) c -= 360.0f;
    c = std::clamp(c, h - 40.0f, h + 40.0f);
    const Vec3 look = d.FramingPoint();
    const ShotDirector::Framing fit = d.Fit(*this, look, e, c, f, want);
    if (RandomChance(0.6f)) d.MoveTo(look, fit.distance, e, c, fit.focal);
    else d.JumpTo(look, fit.distance, e, c, fit.focal);
    d.BeginFraming(want, want > 0.4f * height, true);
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
    Vec3 look = d.toy_position;
    // A toy near the dog is filmed with it.
    if (!ToyFar()) {
      Vec3 lo, hi;
      d.DogBox(&lo, &hi);
      const Vec3 t = d.toy_position, r{0.8f, 0.8f, 0.8f};
      lo = {std::min(lo.x, t.x - r.x), std::min(lo.y, t.y - r.y), std::min(lo.z, t.z - r.z)};
      hi = {std::max(hi.x, t.x + r.x), std::max(hi.y, t.y + r.y), std::max(hi.z, t.z + r.z)};
      look = (lo + hi) * 0.5f;
      const ShotDirector::Framing fit = d.Fit(*this, lo, hi, look, e, h, f, 0.35f * static_cast<float>(Height()));
      dist = fit.distance;
      f = fit.focal;
    }
    if (RandomChance(0.4f)) d.MoveTo(look, dist, e, h, f);
    else d.JumpTo(look, dist, e, h, f);
    d.BeginFraming(0.0f, false, false);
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
  d.BeginFraming(0.0f, true, true);
  return ResetIdle();
}

int32_t SceneCamera::HomeShot() {
  ShotDirector& d = *director_;
  d.JumpTo(d.head, 10.0f, 12.0f, d.DogHeading() + 90.0f, 250.0f);
  d.min_shot = 5.0f;
  d.BeginFraming(0.0f, true, true);
  d.Apply(*this);
  ApplyFixed();
  return ResetIdle();
}

int32_t SceneCamera::TakeChanged() {
  int32_t c = director_->changed;
  director_->changed = 0;
  // Held fixed, the view changes only when it is fixed anew: what the director would do
  // meanwhile moves nothing on the screen, and the frame need not be drawn whole.
  if (fixed_) {
    c = fixed_moved_;
    fixed_moved_ = 0;
  }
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
