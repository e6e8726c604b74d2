// Vec3 length and normalisation.
#include "math/vec3.h"

#include <cmath>

namespace tovik {

float Vec3::Length() const {
  // Wider sum so that large but finite components do not overflow to infinity.
  double xd = x, yd = y, zd = z;
  return static_cast<float>(std::sqrt(xd * xd + yd * yd + zd * zd));
}

Vec3 Vec3::Normalized() const {
  double xd = x, yd = y, zd = z;
  double len2 = xd * xd + yd * yd + zd * zd;
  if (!(len2 > 0.0) || !std::isfinite(len2)) return {1.0f, 0.0f, 0.0f};
  double inv = 1.0 / std::sqrt(len2);
  return {static_cast<float>(xd * inv), static_cast<float>(yd * inv), static_cast<float>(zd * inv)};
}

}  // namespace tovik
