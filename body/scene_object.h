// SceneObject: the base of everything in the 3-D scene, with the per-frame operations the world calls.
#pragma once

#include <cstdint>

#include "math/placement.h"
#include "math/vec3.h"
#include "graphics/rect.h"

namespace tovik {

class Camera;
class Surface;

// Per frame the world calls, for each object that IsChanged: GetBounds, Project, GetBounds,
// ClearChanged; then ComputeDepth on every drawable and sorts them by GetDepth (farthest
// first, ties by address, see CompareDepth); then every DrawShadow inside the shadow draw mode
// and every Draw in depth order, once per repaint rectangle. While the mouse holds an object:
// PressPoint, PressRay on the press; DragPoint, DragRay, GrabTick each frame; ReleasePoint,
// ReleaseRay on the release.
class SceneObject {
 public:
  SceneObject() = default;
  virtual ~SceneObject() = default;
  SceneObject(const SceneObject&) = default;
  SceneObject& operator=(const SceneObject&) = default;

  // Number of palette entries the object needs, starting at its first index.
  virtual int32_t ColourCount() const;
  virtual int32_t SetColour(uint8_t first_index);
  virtual uint8_t GetColour() const;
  // Packed RGB (red in the low byte) wanted for palette entry `entry` of the object's range.
  virtual uint32_t GetPaletteEntry(int32_t entry) const;
  // Computes the screen shape and bounds for the camera.
  virtual int32_t Project(const Camera& camera);
  // Screen rectangle last covered (right and bottom exclusive).
  virtual Rect GetBounds() const;
  virtual int32_t Draw(Surface& surface, const Rect& clip);
  virtual int32_t DrawShadow(Surface& surface, const Rect& clip);
  // Stores the view-space z of the position (negative in front of the camera).
  virtual int32_t ComputeDepth(const Camera& camera);
  virtual float GetDepth() const;
  // The object under surface pixel (x, y), or null.
  virtual SceneObject* HitTest(int32_t x, int32_t y);
  virtual Vec3 GetPosition() const;
  // Mouse operations: pixel (mx, my) and the mouse ray (origin, unit direction) or the point
  // where the ray meets the plane through the grab point facing the camera (world units).
  virtual int32_t PressRay(int32_t mx, int32_t my, const Vec3& origin, const Vec3& direction);
  virtual int32_t PressPoint(int32_t mx, int32_t my, const Vec3& point);
  virtual int32_t DragRay(int32_t mx, int32_t my, const Vec3& origin, const Vec3& direction);
  virtual int32_t DragPoint(int32_t mx, int32_t my, const Vec3& point);
  virtual int32_t ReleaseRay(int32_t mx, int32_t my, const Vec3& origin, const Vec3& direction);
  virtual int32_t ReleasePoint(int32_t mx, int32_t my, const Vec3& point);
  // Once per frame while held; step in seconds.
  virtual int32_t GrabTick(float step);
  // Stores the flag as 0 or 1 and returns it.
  virtual int32_t SetShadow(int32_t flag);
  virtual int32_t HasShadow() const;
  virtual int32_t IsChanged() const;
  virtual void MarkChanged();
  virtual void ClearChanged();

  const Placement& GetPlacement() const { return placement_; }
  Placement& MutablePlacement() { return placement_; }
  void SetPlacement(const Placement& placement) { placement_ = placement; }
  // Packed RGB, red in the low byte.
  uint32_t GetRgb() const { return rgb_; }
  void SetRgb(uint32_t rgb) { rgb_ = rgb; }

  // Depth order for sorting: farther (more negative depth) first; equal depths by address, so
  // the order is total and the same every frame. Negative, 0 or positive.
  static int CompareDepth(SceneObject* a, SceneObject* b);

 protected:
  Placement placement_;
  float depth_ = 0.0f;
  uint8_t colour_ = 0;
  int32_t colour_count_ = 1;
  uint32_t rgb_ = 0;
  Rect bounds_;
  int32_t changed_ = 0;
  int32_t shadow_ = 0;
};

}  // namespace tovik
