// Mat3: a 3x3 rotation matrix whose rows are the rotated local axes.
#pragma once

#include "math/vec3.h"

namespace tovik {

struct Mat3 {
  // row[0], row[1], row[2]: the rotated local X, Y and Z axes.
  Vec3 row[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

  // Maps a local vector (a, b, c) to a·row0 + b·row1 + c·row2.
  constexpr Vec3 Apply(const Vec3& v) const { return row[0] * v.x + row[1] * v.y + row[2] * v.z; }
  // The inverse of Apply for a rotation: the components of v along the three rows.
  constexpr Vec3 ApplyInverse(const Vec3& v) const { return {Dot(row[0], v), Dot(row[1], v), Dot(row[2], v)}; }
};

}  // namespace tovik
