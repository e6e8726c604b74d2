// FloorContact: contact records and anchors per part, merging them, lifting the group.
#include "body/floor_contact.h"

#include <algorithm>
#include <cmath>

#include "body/displacement.h"
#include "body/limb.h"

namespace tovik {
namespace {

// Step 1 and 2 for one part: answers whether the part touches, filling its record.
bool TouchFloor(Limb& part, const Vec3& root_centre, ContactRecord& rec, ContactMemory& mem) {
  Vec3 c = part.LowestPoint();
  // -0 counts as on the floor, not below it; a lost (not finite) point touches nothing.
  if (!(c.y < 0.0f) || !std::isfinite(c.x) || !std::isfinite(c.z)) {
    mem.count = 0;
    return false;
  }
  rec = ContactRecord{c, part.VelocityAt(c), c - root_centre, Vec3(), Vec3()};
  if (rec.velocity.y >= 0.0f) {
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
    rec.drag = Vec3(back.x, 0.0f, back.z) / 3.0f;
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
  int32_t n = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (!parts[i]) continue;
    if (TouchFloor(*parts[i], root.Pose().p, records[n], memory[i])) {
      ++n;
      if (hook) hook(hook_context, *parts[i]);
    }
  }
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
  const Placement before = root.Pose();
  const Vec3 v = root.Velocity();
  const Vec3 w = root.AngularVelocity();
  root.ApplyDisplacement(d);
  root.ApplyAccumulated();
  // The parts riding on the root go where the lift took it, at once: left where the step
  // before had put them, they would be drawn (and measured) as deep in the floor as the root
  // had gone before the lift.
  for (int32_t i = 1; i < count; ++i) {
    if (!parts[i]) continue;
    parts[i]->ApplyAccumulated();
    if (parts[i] != &root) parts[i]->RideWith(before, v, w, root);
  }
  LiftOutOfFloor(parts, count);
}

}  // namespace tovik
