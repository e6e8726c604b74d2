// Placement: a position and an orientation, mapping an object's local frame to the world.
#pragma once

#include "math/quat.h"
#include "math/vec3.h"

namespace tovik {

struct Placement {
  Vec3 p;  // position, world units
  Quat q;  // orientation, unit quaternion

  constexpr Placement() = default;
  constexpr Placement(const Vec3& position, const Quat& orientation) : p(position), q(orientation) {}
  // Orientation q, position rotate(q, v).
  static constexpr Placement Make(const Quat& orientation, const Vec3& v) {
    return {orientation.Rotate(v), orientation};
  }

  constexpr void Reset() { *this = Placement(); }

  constexpr Vec3 LocalToWorld(const Vec3& v) const { return p + q.Rotate(v); }
  constexpr Vec3 WorldToLocal(const Vec3& v) const { return q.InverseRotate(v - p); }
  constexpr Vec3 LocalDirToWorld(const Vec3& v) const { return q.Rotate(v); }
  constexpr Vec3 WorldDirToLocal(const Vec3& v) const { return q.InverseRotate(v); }

  // Moves by an offset given in the own frame.
  constexpr void MoveLocal(const Vec3& v) { p += q.Rotate(v); }
  // Moves by an offset given in world axes.
  constexpr void MoveWorld(const Vec3& v) { p += v; }
  // Turns about the own axes: q = q·r.
  constexpr void TurnLocal(const Quat& r) { q = q * r; }
  // Turns about the world axes: q = r·q.
  constexpr void TurnWorld(const Quat& r) { q = r * q; }
  // Turns about the world axes through the world point c, which keeps its place.
  constexpr void TurnAbout(const Vec3& c, const Quat& r) {
    Vec3 local = WorldToLocal(c);
    q = r * q;
    p = c - q.Rotate(local);
  }

  constexpr bool operator==(const Placement& b) const { return p == b.p && q == b.q; }
};

// P ∘ C: C is given in P's frame; the result is in P's parent frame.
constexpr Placement Compose(const Placement& P, const Placement& C) {
  return {P.p + P.q.Rotate(C.p), P.q * C.q};
}
// P ∘ inverse(C).
constexpr Placement ComposeInverse(const Placement& P, const Placement& C) {
  Quat q = P.q * C.q.Conjugate();
  return {P.p - q.Rotate(C.p), q};
}
// inverse(C) ∘ P: P expressed in C's frame.
constexpr Placement InverseCompose(const Placement& C, const Placement& P) {
  return {C.q.InverseRotate(P.p - C.p), C.q.Conjugate() * P.q};
}
// inverse(C) on its own.
constexpr Placement Inverse(const Placement& C) { return InverseCompose(C, Placement()); }

}  // namespace tovik
