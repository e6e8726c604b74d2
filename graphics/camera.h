// Camera: a pinhole camera with a focal length in millimetres that maps world points to pixels.
#pragma once

#include <cstdint>

#include "math/placement.h"
#include "math/ray.h"
#include "math/vec3.h"

namespace tovik {

class Camera {
 public:
  // Pose identity, focal 50 mm, viewport 320 x 200 centred.
  Camera();
  virtual ~Camera() = default;

  // Reference and current size w x h pixels, principal point at fractions (fx, fy) of it; then
  // the camera stands on +z at the distance where one world unit is one pixel, looking at -z.
  virtual int32_t SetViewport(int32_t w, int32_t h, float fx, float fy);
  virtual int32_t SetViewportSize(int32_t w, int32_t h);
  // Resizes the window (pixels) at the same scale: shows more or less of the world.
  virtual int32_t SetSize(int32_t w, int32_t h);
  // Focal length in millimetres against a 35 mm film spanning the reference width.
  virtual int32_t SetFocal(float focal);
  virtual int32_t ScaleFocal(float factor);
  // World points to truncated pixels; 1 as soon as a point lies at or behind the eye plane
  // (outputs before it stay written), else 0.
  virtual int32_t ToScreen(const Vec3* points, int count, ScreenPoint* out) const;
  // As ToScreen, but float pixels, and z of each output is the view depth (negative in front).
  virtual int32_t ToView(const Vec3* points, int count, Vec3* out) const;
  // Unit world direction through pixel (px, py).
  virtual Vec3 PixelRay(float px, float py) const;
  virtual Ray PixelLine(float px, float py) const;
  // The plane through point facing the camera (parallel to the screen).
  virtual Plane FacingPlane(const Vec3& point) const;
  // Where the pointer at (px, py) meets the plane through point parallel to the screen.
  virtual Vec3 PixelOnPlane(const Vec3& point, float px, float py) const;
  virtual int32_t Width() const { return width_; }
  virtual int32_t Height() const { return height_; }
  // Direction of the camera's right-hand axis around the vertical, degrees.
  virtual float Heading() const;
  // Screen row of the horizon of horizontal planes; -16383 when looking straight up or down.
  virtual int32_t HorizonRow() const;
  virtual int32_t GetPixelRay(float px, float py, Vec3* origin, Vec3* direction) const;
  // Viewport from the world extents left a, right b, top c, bottom d of the view at unit scale.
  virtual int32_t SetViewportBounds(float a, float b, float c, float d);
  virtual int32_t SetViewportCentered(float w, float h);
  virtual int32_t UpdateProjection();

  // The world pose of the eye; callers that change it need no further call, the projection
  // reads it directly.
  Placement& Pose() { return pose_; }
  const Placement& Pose() const { return pose_; }
  Vec3 Position() const { return pose_.p; }
  float Focal() const { return focal_; }
  float CentreX() const { return centre_x_; }
  float CentreY() const { return centre_y_; }
  // -35 / (reference width · focal): minus the inverse of the focal length in pixels.
  float K() const { return k_; }
  int32_t ReferenceWidth() const { return reference_width_; }
  int32_t ReferenceHeight() const { return reference_height_; }

 private:
  Placement pose_;
  float focal_ = 50.0f;
  float centre_x_fraction_ = 0.5f;
  float centre_y_fraction_ = 0.5f;
  int32_t reference_width_ = 0;
  int32_t reference_height_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  float centre_x_ = 0.0f;
  float centre_y_ = 0.0f;
  float k_ = -35.0f / (320.0f * 50.0f);
};

}  // namespace tovik
