// Limb: rigid-body integration, the accumulator commit, the response to a push, mouse drag.
#include "body/limb.h"

#include <algorithm>
#include <cmath>

#include "platform/error_log.h"

namespace tovik {
namespace {

// Keeps the direction: (2000, 0, 0) with limit 1000 is halved. A zero vector returns early, before
// the division.
Vec3 ClampLength(const Vec3& v, float limit) {
  float l2 = v.LengthSquared();
  if (l2 <= limit * limit) return v;
  return v * (limit / std::sqrt(l2));
}

Vec3 ClampBox(const Vec3& v, float limit) {
  return {std::clamp(v.x, -limit, limit), std::clamp(v.y, -limit, limit),
          std::clamp(v.z, -limit, limit)};
}

}  // namespace

Limb::Limb() { accumulator_.point = placement_.p; }

Limb::~Limb() {
  // Parts hanging from this one let go, the last first; each may promote another parent.
  std::vector<Limb*> dependents = dependents_;
  // Walks a copy, so a Detach that edits dependents_ cannot upset the loop.
  for (auto it = dependents.rbegin(); it != dependents.rend(); ++it) (*it)->Detach(this);
  dependents_.clear();
}

// hidden_flag_ lasts until Show, unlike the hidden_ that Project sets afresh on each call.
int32_t Limb::Draw(Surface& surface, const Rect& clip) {
  if (hidden_flag_) return 0;
  return Ellipsoid::Draw(surface, clip);
}

int32_t Limb::DrawLit(Surface& surface, const Rect& clip) {
  if (hidden_flag_) return 0;
  return Ellipsoid::DrawLit(surface, clip);
}

int32_t Limb::DrawOutline(Surface& surface, const Rect& clip) {
  if (hidden_flag_) return 0;
  return Ellipsoid::DrawOutline(surface, clip);
}

SceneObject* Limb::HitTest(int32_t x, int32_t y) {
  if (hidden_flag_) return nullptr;
  return HitOutline(x, y) ? this : nullptr;
}

void Limb::SetRadii(float x, float y, float z) {
  Ellipsoid::SetRadii(x, y, z);
  // Must follow the radii, since ToCentre divides pushes by it: radii (1, 2, 2) have length 3 and
  // give about 1.757.
  gyration_ = Vec3(x, y, z).Length() * 0.58582306f;
}

int32_t Limb::PressPoint(int32_t, int32_t, const Vec3&) {
  // The part is held by its centre wherever the press landed, so a drag pulls without turning it.
  grab_offset_ = Vec3();
  return 0;
}

int32_t Limb::DragPoint(int32_t, int32_t, const Vec3& point) {
  DragToward(point);
  return 0;
}

int32_t Limb::ReleasePoint(int32_t, int32_t, const Vec3& point) {
  DragToward(point);
  return 0;
}

void Limb::DragToward(const Vec3& target) {
  if (!IsFinite(target)) return;
  // A damped spring of time constant 0.25 s toward the pointer; spin dies in 0.3 s.
  const float k = kBodyStep / 0.25f;
  Vec3 g = placement_.LocalToWorld(grab_offset_);
  Vec3 gap = target - g;
  Displacement d;
  d.point = g;
  d.dP = gap * k;
  d.dV = (gap / 0.25f - VelocityAt(g) * 1.2f) * k;
  d.dOmega = angular_velocity_ * -(kBodyStep / 0.3f);
  ApplyDisplacement(d);
}

void Limb::Hide() { hidden_flag_ = 1; }
void Limb::Show() { hidden_flag_ = 0; }
void Limb::ApplyGravity(float, float) {}
void Limb::PhysicsStep(float) {}

void Limb::Update(float) {
  // Uses the velocity from before this commit, so a pending dV starts to move the body only in the
  // next Update.
  accumulator_.dP += velocity_ * kBodyStep;
  accumulator_.dTheta += angular_velocity_ * kBodyStep;
  ApplyAccumulated();
}

void Limb::ApplyAccumulated() {
  const Displacement& a = accumulator_;
  Vec3 p = placement_.p + a.dP;
  Vec3 v = velocity_ + a.dV;
  Vec3 w = angular_velocity_ + a.dOmega;
  // Renormalised on every commit: this is where small turns are multiplied in step after
  // step, so it is where rounding would otherwise drift the length away from 1.
  Quat q = (Quat::FromRotationVector(a.dTheta) * placement_.q).Normalized();
  if (IsFinite(p) && IsFinite(v) && IsFinite(w) && IsFinite(q)) {
    placement_.p = ClampBox(p, kMaxCoordinate);
    placement_.q = q;
    velocity_ = ClampLength(v, kMaxSpeed);
    angular_velocity_ = ClampLength(w, kMaxSpin);
  } else {
    // Something upstream produced an overflow: keep the last good pose and stop the body.
    LogError("body part %s: dropped a step whose motion was not finite", name_.c_str());
    velocity_ = Vec3();
    angular_velocity_ = Vec3();
  }
  accumulator_ = Displacement();
  accumulator_.point = placement_.p;
  AfterMove();
}

void Limb::ApplyDisplacement(const Displacement& d) {
  // The accumulator's point is the position at the last commit; a part placed directly since
  // then (loaded, attached, moved by its joint) has nothing pending, so its point can follow.
  const Displacement& a = accumulator_;
  if (a.point != placement_.p && a.dP == Vec3() && a.dV == Vec3() && a.dTheta == Vec3() &&
      a.dOmega == Vec3()) {
    accumulator_.point = placement_.p;
  }
  Accumulate(accumulator_, ToCentre(d));
}

// The part of a push along the lever moves the centre in full; the part across it is shared
// between moving and turning. With gyration 1, lever (1, 0, 0) and dP (0, 1, 0), f is 2: the
// centre moves 0.5 and the body turns 0.5 rad about z, so the pushed point still moves 1 to first
// order.
Displacement Limb::ToCentre(const Displacement& d) const {
  Vec3 r = d.point - placement_.p;
  if (r == Vec3()) return d;
  float dd = Dot(r, r);
  // A lever so short that its square underflows acts as a push at the centre.
  if (!(dd > 0.0f) || !std::isfinite(dd)) return {placement_.p, d.dP, d.dV, d.dTheta, d.dOmega};
  float k2 = gyration_ * gyration_;
  // dd is above zero here, so f is too, even with a gyration radius of zero.
  float f = k2 + dd;
  auto along = [&](const Vec3& u) { return r * (Dot(u, r) / dd); };
  Vec3 perp_p = d.dP - along(d.dP);
  Vec3 perp_v = d.dV - along(d.dV);
  Displacement out;
  out.point = placement_.p;
  out.dP = along(d.dP) + perp_p * (k2 / f);
  out.dV = along(d.dV) + perp_v * (k2 / f);
  out.dTheta = d.dTheta + Cross(r, perp_p) / f;
  out.dOmega = d.dOmega + Cross(r, perp_v) / f;
  return out;
}

void Limb::DetachAll(Limb*) {}
void Limb::Attach(Limb*) {}
void Limb::Detach(Limb*) {}
int32_t Limb::AttachmentCount() const { return 0; }
Limb* Limb::Attachment(int32_t) const { return nullptr; }
void Limb::SetPivot(const Vec3&) {}
void Limb::SetLinearRate(float) {}
void Limb::SetAngularRate(float) {}
void Limb::SetDrive(char, float) {}
void Limb::ClearDrives() { planting_ = false; }

bool Limb::CountPlanting() {
  if (planting_) {
    if (plant_steps_ < 1000) ++plant_steps_;
    return false;
  }
  const bool stopped = plant_steps_ > 0;
  plant_steps_ = 0;
  return stopped;
}

float Limb::CarryWeight() const {
  return std::fmin(1.0f, static_cast<float>(plant_steps_ - kPlantIn) / 8.0f);
}
float Limb::Mass() const { return 0.0f; }
float Limb::Weight() const { return 0.0f; }
void Limb::SetRightingTime(float) {}
void Limb::SetDensity(float) {}
void Limb::SetGravityFactor(float) {}
Limb* Limb::Root() { return this; }
float Limb::GyrationRadius() const { return gyration_; }
Vec3 Limb::MeasuredOffset() const { return Vec3(); }
Quat Limb::MeasuredRotation() const { return Quat(0.0f, 0.0f, 0.0f, 0.0f); }
Vec3 Limb::Pivot() const { return Vec3(); }
const char* Limb::ClassName() const { return "Limb"; }
int32_t Limb::IsHidden() const { return hidden_flag_; }
float Limb::Density() const { return 0.0f; }
float Limb::GravityFactor() const { return 0.0f; }
float Limb::RightingTime() const { return 0.0f; }
float Limb::LinearRate() const { return 0.0f; }
float Limb::AngularRate() const { return 0.0f; }
int32_t Limb::Index() const { return index_; }
void Limb::SetIndex(int32_t i) { index_ = i; }

// The limit also ends the climb on a very long chain: limit 0 still counts the direct parent and
// returns 1.
int32_t Limb::DepthInTree(int32_t limit) const {
  const Limb* parent = Attachment(0);
  if (parent && limit >= 0) return parent->DepthInTree(limit - 1) + 1;
  return 0;
}

void Limb::BlendMesh() {}

void Limb::BindMeshToParts(const std::vector<Limb*>& parts) {
  if (!mesh_) return;
  std::vector<MeshPart> bound;
  for (const Limb* part : parts) bound.push_back({&part->Pose(), part->GetRadii()});
  // Poses are passed by address, so the parts must outlive the mesh's use of them.
  mesh_->Bind(bound);
}
void Limb::ComputeAttachment() {}
void Limb::FollowParentVelocity() {}
void Limb::ComputeJoint() {}

void Limb::SetName(const std::string& text) { name_ = text; }

Vec3 Limb::VelocityAt(const Vec3& p) const {
  return velocity_ + Cross(angular_velocity_, p - placement_.p);
}

void Limb::AfterMove() {
  if (mesh_) FitMesh();
}

// Neither checks for finite values nor refits the mesh; MoveBy and RideWith do both around it.
void Limb::PlaceAt(const Placement& where) {
  placement_ = where;
  accumulator_.point = where.p;
}

void Limb::MoveBy(const Vec3& d) {
  if (!IsFinite(d)) return;
  PlaceAt(Placement(ClampBox(placement_.p + d, kMaxCoordinate), placement_.q));
  AfterMove();
}

void Limb::RideWith(const Placement& from, const Vec3& v, const Vec3& w, const Limb& to) {
  const Vec3 was = v + Cross(w, placement_.p - from.p);
  Placement moved = Compose(to.Pose(), InverseCompose(from, placement_));
  moved.q = moved.q.Normalized();
  if (!IsFinite(moved.p) || !IsFinite(moved.q)) return;
  PlaceAt(moved);
  velocity_ = ClampLength(velocity_ + to.VelocityAt(moved.p) - was, kMaxSpeed);
  angular_velocity_ = ClampLength(angular_velocity_ + to.AngularVelocity() - w, kMaxSpin);
  AfterMove();
}

void Limb::AddCarry(const Vec3& lever, const Vec3& mismatch, float weight) {
  if (!IsFinite(lever) || !IsFinite(mismatch) || !(weight > 0.0f)) return;
  weight = std::fmin(weight, 1.0f);
  carry_.mismatch += mismatch * weight;
  carry_.lever += lever * weight;
  carry_.turn += (lever.z * mismatch.x - lever.x * mismatch.z) * weight;
  carry_.spread += (lever.x * lever.x + lever.z * lever.z) * weight;
  carry_.weight += weight;
  ++carry_.count;
}

void Limb::CarryOnLegs() {
  const Carry c = carry_;
  carry_ = Carry{};
  if (c.count == 0) return;
  // How much of the legs' mismatch the body takes in one step, and the most it moves and
  // turns by it: a hard landing is met by the legs giving, not by a jump of the body.
  constexpr float kGain = 0.9f;
  constexpr float kMaxShift = 0.04f;  // units a step
  constexpr float kMaxTurn = 0.15f;   // radians a step
  const float n = c.weight;
  const Vec3 mean = c.mismatch / n;
  const Vec3 at = c.lever / n;
  // The least-squares fit of a shift and a turn about the vertical to the legs' mismatches:
  // with one leg, or legs on one line through their middle, there is no turn to fit.
  float turn = 0.0f;
  const float spread = c.spread - n * (at.x * at.x + at.z * at.z);
  if (c.count >= 2 && spread > 1e-4f) {
    turn = (c.turn - n * (at.z * mean.x - at.x * mean.z)) / spread;
    turn = std::clamp(turn, -kMaxTurn, kMaxTurn);
  }
  // mismatch = shift + (0, turn, 0) x lever, at the levers' mean. Along the floor and up
  // apart: legs pulling the body every way along the floor take nothing from their hold up.
  Vec3 shift = mean - Vec3(turn * at.z, 0.0f, -turn * at.x);
  Vec3 flat(shift.x, 0.0f, shift.z);
  if (flat.Length() > kMaxShift) flat = flat.Normalized() * kMaxShift;
  shift = Vec3(flat.x, std::clamp(shift.y, -kMaxShift, kMaxShift), flat.z);
  // Moved now, after the step and its contacts: the body stands where its legs hold it when it
  // is drawn, and goes on at the pace they carried it (its motion in the step, corrected by
  // the move). Legs do not throw it up: a leg pushing up lifts the body, it does not launch it.
  Displacement d;
  d.point = placement_.p;
  d.dP = shift * kGain;
  d.dV = shift * (kGain / kBodyStep);
  d.dTheta = Vec3(0.0f, turn * kGain, 0.0f);
  d.dOmega = Vec3(0.0f, turn * kGain / kBodyStep, 0.0f);
  constexpr float kMaxRise = 0.5f;  // units per second
  if (velocity_.y + d.dV.y > kMaxRise) d.dV.y = std::fmax(kMaxRise - velocity_.y, 0.0f);
  // Nor do they fling it along: carried, it goes no faster than a run.
  constexpr float kMaxPace = 2.0f;  // units per second
  const Vec3 pace(velocity_.x + d.dV.x, 0.0f, velocity_.z + d.dV.z);
  if (pace.Length() > kMaxPace) {
    const Vec3 capped = pace.Normalized() * kMaxPace;
    d.dV.x = capped.x - velocity_.x;
    d.dV.z = capped.z - velocity_.z;
  }
  ApplyDisplacement(d);
  ApplyAccumulated();
}

}  // namespace tovik
