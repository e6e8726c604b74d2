// Displacement: a change of position, velocity, orientation and spin acting at a world point.
#pragma once

#include "math/vec3.h"

namespace tovik {

// Every physical effect on a body part (springs, floor contact, gravity-free pushes, the mouse)
// reaches it as one of these. All members are in world coordinates.
struct Displacement {
  Vec3 point;   // where the change acts, world units
  Vec3 dP;      // change of position, world units
  Vec3 dV;      // change of velocity, units per second
  Vec3 dTheta;  // change of orientation as a rotation vector, radians
  Vec3 dOmega;  // change of angular velocity, radians per second
};
static_assert(sizeof(Displacement) == 60);

// The same rigid change expressed at the point p: the turn adds its lever to the shifts.
constexpr Displacement MoveTo(const Displacement& d, const Vec3& p) {
  if (p == d.point) return d;
  Vec3 r = p - d.point;
  return {p, d.dP + Cross(d.dTheta, r), d.dV + Cross(d.dOmega, r), d.dTheta, d.dOmega};
}

// The four changes times s; the point stays.
constexpr Displacement Scale(float s, const Displacement& d) {
  return {d.point, d.dP * s, d.dV * s, d.dTheta * s, d.dOmega * s};
}

// a += d, with d first moved to a's point.
constexpr void Accumulate(Displacement& a, const Displacement& d) {
  Displacement m = MoveTo(d, a.point);
  a.dP += m.dP;
  a.dV += m.dV;
  a.dTheta += m.dTheta;
  a.dOmega += m.dOmega;
}

}  // namespace tovik
