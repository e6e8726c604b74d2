// Quat: rotation quaternions stored x, y, z, w (scalar last), combined by the Hamilton product.
#pragma once

#include <cmath>

#include "math/mat3.h"
#include "math/vec3.h"

namespace tovik {

struct Quat {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat Identity() { return {}; }
  // Turn of `degrees` about X, Y or Z: 'y' and 'z' pick those axes, any other letter picks X.
  static Quat FromAxisLetter(char axis, float degrees);
  // Turn of `degrees` about `axis` (normalised here; a zero axis turns about X).
  static Quat FromAxis(const Vec3& axis, float degrees);
  // From a rotation vector (axis times angle, radians); the zero vector gives the identity.
  static Quat FromRotationVector(const Vec3& v);

  // Axis times angle in radians; q and -q give the same vector.
  Vec3 ToRotationVector() const;
  // Turned angle in degrees; the sign follows the axis so that q and -q agree up to sign.
  float AngleDegrees() const;
  // Turn about the vertical in degrees, for quaternions that turn about Y only.
  float HeadingDegrees() const;

  constexpr Quat Conjugate() const { return {-x, -y, -z, w}; }
  // Hamilton product: (a * b) applies b first, then a.
  constexpr Quat operator*(const Quat& b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
            w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
  }
  constexpr bool operator==(const Quat& b) const { return x == b.x && y == b.y && z == b.z && w == b.w; }
  constexpr bool operator!=(const Quat& b) const { return !(*this == b); }

  // q·(v, 0)·conj(q): turns v by the right-hand rule about the axis of q.
  constexpr Vec3 Rotate(const Vec3& v) const {
    Quat t = *this * Quat(v.x, v.y, v.z, 0.0f) * Conjugate();
    return {t.x, t.y, t.z};
  }
  // conj(q)·(v, 0)·q.
  constexpr Vec3 InverseRotate(const Vec3& v) const {
    Quat t = Conjugate() * Quat(v.x, v.y, v.z, 0.0f) * *this;
    return {t.x, t.y, t.z};
  }
  Mat3 ToMatrix() const;

  constexpr float LengthSquared() const { return x * x + y * y + z * z + w * w; }
  // Unit-length copy; the identity when this quaternion has no length. Nothing in the library
  // renormalises by itself: integrators call this where rounding drift would build up.
  Quat Normalized() const;
};

inline bool IsFinite(const Quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace tovik
