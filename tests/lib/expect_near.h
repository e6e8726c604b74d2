// ExpectNear: componentwise closeness of vectors in tests, with a tolerance in their units.
#pragma once

#include <gtest/gtest.h>

#include "math/vec3.h"

namespace tovik::testing {

inline void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace tovik::testing
