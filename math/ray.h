// Ray and Plane: lines of sight and the floor, for picking and shadows.
#pragma once

#include "math/vec3.h"

namespace tovik {

struct Ray {
  Vec3 origin;
  Vec3 dir{0.0f, 0.0f, -1.0f};  // unit length

  constexpr Ray() = default;
  // The direction is normalised here.
  Ray(const Vec3& o, const Vec3& direction) : origin(o), dir(direction.Normalized()) {}

  // The point of the ray's line closest to a.
  constexpr Vec3 ClosestPoint(const Vec3& a) const { return origin + dir * Dot(a - origin, dir); }
};

struct Plane {
  Vec3 point;
  Vec3 normal{0.0f, 1.0f, 0.0f};  // unit length

  constexpr Plane() = default;
  // The normal is normalised here.
  Plane(const Vec3& pt, const Vec3& n) : point(pt), normal(n.Normalized()) {}

  // The floor: the plane y = 0 facing up.
  static constexpr Plane Floor() { return Plane(); }

  // Signed distance of a along the normal.
  constexpr float Distance(const Vec3& a) const { return Dot(a - point, normal); }
  // Where the line of the ray meets the plane, on whichever side of the origin. A ray parallel
  // to the plane (or so nearly parallel that the meeting point is out of float range) meets it
  // nowhere; the foot of the origin on the plane is answered instead, so the result stays finite.
  Vec3 Intersect(const Ray& ray) const;
};

}  // namespace tovik
