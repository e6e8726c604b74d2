// Vec3, Vec2 and ScreenPoint: the small value types of world and screen geometry.
#pragma once

#include <cmath>
#include <cstdint>

namespace tovik {

// A point or direction in world units; the floor is y = 0 and +y is up.
struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator+(const Vec3& b) const { return {x + b.x, y + b.y, z + b.z}; }
  constexpr Vec3 operator-(const Vec3& b) const { return {x - b.x, y - b.y, z - b.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(const Vec3& b) { x += b.x; y += b.y; z += b.z; return *this; }
  constexpr Vec3& operator-=(const Vec3& b) { x -= b.x; y -= b.y; z -= b.z; return *this; }
  constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  constexpr bool operator==(const Vec3& b) const { return x == b.x && y == b.y && z == b.z; }
  constexpr bool operator!=(const Vec3& b) const { return !(*this == b); }

  constexpr float LengthSquared() const { return x * x + y * y + z * z; }
  float Length() const;
  // Unit vector along this one; the unit X vector (1, 0, 0) when this one has no length.
  Vec3 Normalized() const;
};

// Every coordinate is a number (not NaN, not infinite).
inline bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

constexpr Vec3 operator*(float s, const Vec3& a) { return a * s; }
constexpr float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Componentwise product: scales a unit shape by per-axis radii.
constexpr Vec3 MulComponents(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// A direction in the plane (random directions on the floor).
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
};

constexpr Vec2 operator*(float s, const Vec2& a) { return a * s; }

// A surface pixel position; y grows downwards.
struct ScreenPoint {
  int32_t x = 0;
  int32_t y = 0;

  constexpr bool operator==(const ScreenPoint& b) const { return x == b.x && y == b.y; }
};

// Truncates toward zero like a C cast, but clamps to +-2^29 (NaN gives 0), so projecting a
// point that lies nearly on the eye plane cannot overflow an int, nor can the difference of two
// such coordinates that polygon filling and hit testing take.
inline int32_t TruncToPixel(float v) {
  constexpr float kLimit = 536870912.0f;  // 2^29
  if (!(v == v)) return 0;
  if (v > kLimit) return 1 << 29;
  if (v < -kLimit) return -(1 << 29);
  return static_cast<int32_t>(v);
}

}  // namespace tovik
