// FloorContact: contact records and anchors per part, merging them, lifting the group.
#include "body/floor_contact.h"

#include <algorithm>
#include <cmath>

#include "body/attached.h"
#include "body/displacement.h"
#include "body/jointed.h"
#include "body/limb.h"
#include "math/placement.h"
#include "math/quat.h"

namespace tovik {
namespace {

// Step 1 and 2 for one part: answers whether the part touches, filling its record.
// `hold`: the part belongs to a leg that carries its body, and a pressing touch stays where it
// was set down rather than being pulled back a third of the way.
bool TouchFloor(Limb& part, const Vec3& root_centre, bool hold, ContactRecord& rec, ContactMemory& mem) {
  Vec3 c = part.LowestPoint();
  // -0 counts as on the floor, not below it; a lost (not finite) point touches nothing.
  if (!(c.y < 0.0f) || !std::isfinite(c.x) || !std::isfinite(c.z)) {
    mem.count = 0;
    return false;
  }
  rec = ContactRecord{c, part.VelocityAt(c), c - root_centre, Vec3(), Vec3()};
  // A planting leg's paw stays set down however the leg moves above it; only lifting it off
  // the floor lets it go.
  if (rec.velocity.y >= 0.0f && !hold) {
    mem.count = 0;  // leaving the floor: no drag, and the next touch starts afresh
    return true;
  }
  const Placement& pose = part.Pose();
  if (mem.count > 0) {
    // The anchor rolls with the body: it moves by as far as the contact point moved, along
    // the floor in the direction the point went.
    Vec3 s = c - pose.LocalToWorld(mem.anchor_local);
    Vec3 flat(s.x, 0.0f, s.z);
    if (flat.LengthSquared() > 0.0f) mem.anchor_world += flat.Normalized() * s.Length();
    // Only along the floor: the anchor was taken below it, and a pull toward that depth
    // would hold the body in the floor by as much as it sank on landing.
    Vec3 back = mem.anchor_world - c;
    rec.drag = Vec3(back.x, 0.0f, back.z) / (hold ? 1.0f : 3.0f);
  } else {
    mem.anchor_world = c;
  }
  mem.anchor_local = pose.WorldToLocal(c);
  mem.count = mem.count == 0 ? 1 : 2;
  return true;
}

// One record stands for the whole group, and lifting it turns the group about it: a long part
// lifted at one end dips the other into the floor, a paw held up leaves its leg lying in it.
// Whatever is still deeper than the tolerance is raised by the rest, position only, so that
// nothing rests visibly sunk; the motion is left as the contact made it (no push, no bounce),
// and a group within the tolerance is not touched at all.
void LiftOutOfFloor(Limb* const* parts, int32_t count) {
  float deepest = 0.0f;
  for (int32_t i = 0; i < count; ++i) {
    if (!parts[i]) continue;
    float y = parts[i]->LowestPoint().y;
    if (std::isfinite(y)) deepest = std::fmin(deepest, y);
  }
  if (!(deepest < -kFloorTolerance)) return;
  const Vec3 up(0.0f, -kFloorTolerance - deepest, 0.0f);
  for (int32_t i = 0; i < count; ++i) {
    if (parts[i]) parts[i]->MoveBy(up);
  }
}

// The body a planting leg carries: the leg is a group root hung from a free body (one that
// hangs from nothing); a tag hung from a collar is not (its parent is not free).
Limb* CarriedBody(Limb& root) {
  if (!root.Placed()) return nullptr;
  auto* leg = dynamic_cast<Attached*>(&root);
  if (!leg || root.Root() != &root) return nullptr;
  Limb* body = leg->Parent();
  if (!body || body->Root() != body || body->AttachmentCount() != 0) return nullptr;
  return body;
}

// A planted leg pivots about the point its paw stands on: it turns toward the place its joint
// gives it on the body, at twice the joint's angular rate (as in the air), and its paw's point
// stays put. It moves as the body turns, plus that pivoting.
void PivotAboutPaw(Limb& leg, const Limb& body, const Vec3& held) {
  auto* joint = dynamic_cast<Jointed*>(&leg);
  if (!joint || !joint->JointValid() || !IsFinite(held)) return;
  const Quat now = leg.Pose().q;
  Quat aim = ComposeInverse(body.Pose(), joint->JointTarget()).q;
  const float sign = aim.x * now.x + aim.y * now.y + aim.z * now.z + aim.w * now.w < 0.0f ? -1.0f : 1.0f;
  const float share = 1.0f - std::exp(-2.0f * leg.AngularRate() * kBodyStep);
  const float a = 1.0f - share, b = share * sign;
  const Quat next = Quat(now.x * a + aim.x * b, now.y * a + aim.y * b, now.z * a + aim.z * b, now.w * a + aim.w * b).Normalized();
  const Quat turn = next * now.Conjugate();
  Placement moved(held + turn.Rotate(leg.Pose().p - held), next);
  if (!IsFinite(moved.p) || !IsFinite(moved.q)) return;
  leg.PlaceAt(moved);
  const Vec3 spin = body.AngularVelocity() + turn.ToRotationVector() / kBodyStep;
  leg.SetAngularVelocity(spin);
  leg.SetVelocity(Cross(spin, moved.p - held));
}

// A planting leg that touches down is set under the point where the body holds it, along the
// floor: a leg that swung behind the body's pace would otherwise stand with its top short of
// that point and hold the body back.
void SetDownUnderItsHip(Limb* const* parts, int32_t count) {
  auto* joint = dynamic_cast<Jointed*>(parts[0]);
  if (!joint || !joint->JointValid()) return;
  bool touching = false;
  for (int32_t i = 0; i < count; ++i) touching = touching || (parts[i] && parts[i]->LowestPoint().y < 0.0f);
  if (!touching) return;
  const Vec3 off = joint->PivotMismatch();
  const Vec3 back(-off.x, 0.0f, -off.z);
  if (!IsFinite(back)) return;
  for (int32_t i = 0; i < count; ++i) {
    if (parts[i]) parts[i]->MoveBy(back);
  }
}

ContactRecord Mix(const ContactRecord& a, const ContactRecord& b, float t) {
  auto lerp = [t](const Vec3& x, const Vec3& y) { return x * (1.0f - t) + y * t; };
  return {lerp(a.point, b.point), lerp(a.velocity, b.velocity), lerp(a.lever, b.lever), a.spin,
          lerp(a.drag, b.drag)};
}

}  // namespace

void MergeContacts(ContactRecord& a, const ContactRecord& b, float k) {
  Vec3 between = b.point - a.point;
  if (between.LengthSquared() == 0.0f) return;  // one point twice: nothing to choose
  Vec3 n = between.Normalized();
  float la = Dot(a.lever, n);
  float lb = Dot(b.lever, n);
  float ha = a.point.y;
  float hb = b.point.y;
  float g = ha * lb - la * hb;
  float t0 = g != 0.0f ? (hb - ha) / g * (k * k) : 0.0f;
  if (!std::isfinite(t0) || la >= t0 || lb <= t0) return;
  float t = (t0 - la) / (lb - la);
  Vec3 dl = b.lever - a.lever;
  Vec3 dv = b.velocity - a.velocity;
  ContactRecord m = Mix(a, b, t);
  float l2 = dl.LengthSquared();
  m.spin = l2 > 0.0f ? Cross(dl, dv) / l2 : Vec3();
  a = m;
}

void ResolveFloorContact(Limb* const* parts, int32_t count, ContactRecord* records,
                         ContactMemory* memory, ContactHookFn hook, void* hook_context) {
  if (count <= 0 || !parts[0]) return;
  Limb& root = *parts[0];
  Limb* body = CarriedBody(root);
  if (body && !root.Standing()) SetDownUnderItsHip(parts, count);
  int32_t n = 0;
  bool planted = false;
  for (int32_t i = 0; i < count; ++i) {
    if (!parts[i]) continue;
    if (TouchFloor(*parts[i], root.Pose().p, body != nullptr, records[n], memory[i])) {
      planted = planted || memory[i].count > 0;
      ++n;
      if (hook) hook(hook_context, *parts[i]);
    }
  }
  if (body) root.SetStanding(planted);
  if (n == 0) return;
  float k = root.GyrationRadius();
  while (n > 1) {
    std::stable_sort(records, records + n, [](const ContactRecord& a, const ContactRecord& b) {
      return a.point.y < b.point.y;
    });
    MergeContacts(records[n - 2], records[n - 1], k);
    --n;
  }
  const ContactRecord& f = records[0];
  Displacement d;
  d.point = f.point;
  d.dP = Vec3(f.drag.x, f.drag.y - f.point.y, f.drag.z);
  d.dV = -f.velocity;
  d.dOmega = Vec3(0.0f, -f.spin.y, 0.0f);
  if (body) {
    // A leg on the floor is moved whole: the paw's point is set where it stands.
    d.point = root.Pose().p;
    d.dOmega = Vec3();
  }
  const Placement before = root.Pose();
  const Vec3 v = root.Velocity();
  const Vec3 w = root.AngularVelocity();
  root.ApplyDisplacement(d);
  root.ApplyAccumulated();
  if (body && planted) PivotAboutPaw(root, *body, f.point + d.dP);
  // The parts riding on the root go where the lift took it, at once: left where the step
  // before had put them, they would be drawn (and measured) as deep in the floor as the root
  // had gone before the lift.
  for (int32_t i = 1; i < count; ++i) {
    if (!parts[i]) continue;
    parts[i]->ApplyAccumulated();
    if (parts[i] != &root) parts[i]->RideWith(before, v, w, root);
  }
  LiftOutOfFloor(parts, count);
  // A leg planted on the floor pivots about its paw; the body rests on its top.
  if (body && planted) {
    if (auto* joint = dynamic_cast<Jointed*>(&root); joint && joint->JointValid()) {
      body->AddCarry(joint->HeldPivot() - body->Pose().p, joint->PivotMismatch(), root.CarryWeight());
    }
  }
}

void CarryOnLegs(Limb* const* parts, int32_t count) {
  if (count <= 0 || !parts[0] || !parts[0]->Carried()) return;
  Limb& root = *parts[0];
  const Placement before = root.Pose();
  const Vec3 v = root.Velocity();
  const Vec3 w = root.AngularVelocity();
  root.CarryOnLegs();
  for (int32_t i = 1; i < count; ++i) {
    if (parts[i] && parts[i] != &root) parts[i]->RideWith(before, v, w, root);
  }
}

}  // namespace tovik
