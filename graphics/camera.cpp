// Camera projection, pixel rays and viewport set-up.
#include "graphics/camera.h"

#include <cmath>

namespace tovik {
namespace {

// A point all but on the eye plane divides by almost nothing; its pixel is kept within the
// range integer pixels are clamped to, so no infinity leaves the camera.
float ClampPixel(float v) {
  constexpr float kLimit = 536870912.0f;  // 2^29, as TruncToPixel
  return v > kLimit ? kLimit : v < -kLimit ? -kLimit : v;
}

}  // namespace

Camera::Camera() { SetViewportSize(320, 200); }

int32_t Camera::SetViewport(int32_t w, int32_t h, float fx, float fy) {
  centre_x_fraction_ = fx;
  centre_y_fraction_ = fy;
  reference_width_ = width_ = w;
  reference_height_ = height_ = h;
  UpdateProjection();
  pose_.Reset();
  pose_.MoveLocal({0.0f, 0.0f, -1.0f / k_});
  return 0;
}

int32_t Camera::SetViewportSize(int32_t w, int32_t h) { return SetViewport(w, h, 0.5f, 0.5f); }

int32_t Camera::SetSize(int32_t w, int32_t h) {
  width_ = w;
  height_ = h;
  return UpdateProjection();
}

int32_t Camera::SetFocal(float focal) {
  focal_ = focal;
  return UpdateProjection();
}

int32_t Camera::ScaleFocal(float factor) {
  focal_ *= factor;
  return UpdateProjection();
}

int32_t Camera::UpdateProjection() {
  centre_x_ = static_cast<float>(width_) * centre_x_fraction_;
  centre_y_ = static_cast<float>(height_) * centre_y_fraction_;
  // A zero or negative focal length or reference width has no projection (k would be infinite
  // or flip the image); the last good scale is kept so that every projection stays finite.
  float span = static_cast<float>(reference_width_) * focal_;
  float k = -35.0f / span;
  if (span > 0.0f && std::isfinite(k) && k != 0.0f) k_ = k;
  return 0;
}

int32_t Camera::ToScreen(const Vec3* points, int count, ScreenPoint* out) const {
  // One matrix for the whole batch: nine products a point instead of two quaternion products.
  Mat3 m = pose_.q.ToMatrix();
  for (int i = 0; i < count; ++i) {
    Vec3 l = m.ApplyInverse(points[i] - pose_.p);
    float d = k_ * l.z;
    if (!(d > 0.0f)) return 1;
    out[i].x = TruncToPixel(l.x / d + centre_x_);
    out[i].y = TruncToPixel(centre_y_ - l.y / d);
  }
  return 0;
}

int32_t Camera::ToView(const Vec3* points, int count, Vec3* out) const {
  Mat3 m = pose_.q.ToMatrix();
  for (int i = 0; i < count; ++i) {
    Vec3 l = m.ApplyInverse(points[i] - pose_.p);
    float d = k_ * l.z;
    if (!(d > 0.0f)) return 1;
    out[i] = {ClampPixel(l.x / d + centre_x_), ClampPixel(centre_y_ - l.y / d), l.z};
  }
  return 0;
}

Vec3 Camera::PixelRay(float px, float py) const {
  Vec3 local(-(px - centre_x_) * k_, (py - centre_y_) * k_, -1.0f);
  return pose_.LocalDirToWorld(local).Normalized();
}

Ray Camera::PixelLine(float px, float py) const { return Ray(pose_.p, PixelRay(px, py)); }

Plane Camera::FacingPlane(const Vec3& point) const {
  return Plane(point, pose_.LocalDirToWorld({0.0f, 0.0f, 1.0f}));
}

Vec3 Camera::PixelOnPlane(const Vec3& point, float px, float py) const {
  return FacingPlane(point).Intersect(PixelLine(px, py));
}

float Camera::Heading() const {
  Vec3 x_axis = pose_.LocalDirToWorld({1.0f, 0.0f, 0.0f});
  return std::atan2(x_axis.z, x_axis.x) * 57.295776f;
}

int32_t Camera::HorizonRow() const {
  Vec3 z_axis = pose_.LocalDirToWorld({0.0f, 0.0f, 1.0f});
  if (z_axis.y >= 0.999999f || z_axis.y <= -0.999999f) return -16383;
  float flat = std::sqrt(z_axis.x * z_axis.x + z_axis.z * z_axis.z);
  return TruncToPixel(z_axis.y / (flat * k_) + centre_y_);
}

int32_t Camera::GetPixelRay(float px, float py, Vec3* origin, Vec3* direction) const {
  *origin = pose_.p;
  *direction = PixelRay(px, py);
  return 0;
}

int32_t Camera::SetViewportBounds(float a, float b, float c, float d) {
  float w = b - a, h = c - d;
  // An empty extent has no centre to speak of; the middle stands in for it.
  float fx = w != 0.0f ? -a / w : 0.5f;
  float fy = h != 0.0f ? -d / h : 0.5f;
  return SetViewport(static_cast<int32_t>(TruncToPixel(w)), static_cast<int32_t>(TruncToPixel(h)), fx, fy);
}

int32_t Camera::SetViewportCentered(float w, float h) {
  return SetViewportBounds(-w / 2.0f, w / 2.0f, h / 2.0f, -h / 2.0f);
}

}  // namespace tovik
