// Quat conversions: axis and angle, rotation vectors, angles, matrices and normalisation.
#include "math/quat.h"

#include <cmath>

namespace tovik {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Length of the vector part, wide so that tiny components do not vanish.
double VectorLength(const Quat& q) {
  double x = q.x, y = q.y, z = q.z;
  return std::sqrt(x * x + y * y + z * z);
}

}  // namespace

Quat Quat::FromAxisLetter(char axis, float degrees) {
  float h = static_cast<float>(degrees * kPi / 360.0);
  float s = std::sin(h), c = std::cos(h);
  if (axis == 'y') return {0.0f, s, 0.0f, c};
  if (axis == 'z') return {0.0f, 0.0f, s, c};
  return {s, 0.0f, 0.0f, c};
}

Quat Quat::FromAxis(const Vec3& axis, float degrees) {
  Vec3 n = axis.Normalized();
  float h = static_cast<float>(degrees * kPi / 360.0);
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::FromRotationVector(const Vec3& v) {
  float angle = v.Length();
  Vec3 n = v.Normalized();
  float s = std::sin(angle * 0.5f);
  return {n.x * s, n.y * s, n.z * s, std::cos(angle * 0.5f)};
}

Vec3 Quat::ToRotationVector() const {
  double len = VectorLength(*this);
  if (!(len > 0.0)) return {};
  // A negative w is the same rotation as the negated quaternion; using (-L, -w) keeps the
  // angle within (-pi, pi] so q and -q give one vector. Computed wide: for a tiny vector part
  // angle / L would overflow a float.
  double angle = w < 0.0f ? std::atan2(-len, -static_cast<double>(w)) : std::atan2(len, static_cast<double>(w));
  double f = angle / len * 2.0;
  return {static_cast<float>(x * f), static_cast<float>(y * f), static_cast<float>(z * f)};
}

float Quat::AngleDegrees() const {
  double len = VectorLength(*this);
  double a = w < 0.0f ? std::atan2(-len, -static_cast<double>(w)) : std::atan2(len, static_cast<double>(w));
  return static_cast<float>(2.0 * a * 180.0 / kPi);
}

float Quat::HeadingDegrees() const {
  double yy = y, ww = w;
  if (w < 0.0f) {
    yy = -yy;
    ww = -ww;
  }
  return static_cast<float>(2.0 * std::atan2(yy, ww) * 180.0 / kPi);
}

Mat3 Quat::ToMatrix() const {
  Mat3 m;
  m.row[0] = {w * w + x * x - y * y - z * z, 2.0f * (x * y + w * z), 2.0f * (x * z - w * y)};
  m.row[1] = {2.0f * (x * y - w * z), w * w - x * x + y * y - z * z, 2.0f * (y * z + w * x)};
  m.row[2] = {2.0f * (x * z + w * y), 2.0f * (y * z - w * x), w * w - x * x - y * y + z * z};
  return m;
}

Quat Quat::Normalized() const {
  double xd = x, yd = y, zd = z, wd = w;
  double len2 = xd * xd + yd * yd + zd * zd + wd * wd;
  if (!(len2 > 0.0) || !std::isfinite(len2)) return Identity();
  double inv = 1.0 / std::sqrt(len2);
  return {static_cast<float>(xd * inv), static_cast<float>(yd * inv), static_cast<float>(zd * inv),
          static_cast<float>(wd * inv)};
}

}  // namespace tovik
