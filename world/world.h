// World: the camera, creatures, drawn objects and backdrop of the 3-D scene; steps and draws
// them and lets the mouse grab a body part.
#pragma once

#include <cstdint>
#include <memory>

#include "math/ray.h"
#include "math/vec3.h"
#include "body/object_list.h"
#include "graphics/backdrop.h"
#include "graphics/camera.h"
#include "graphics/rect_list.h"
#include "graphics/surface.h"
#include "world/lost_body_rescue.h"
#include "world/palette_builder.h"

namespace tovik {

class SoftAnimal;

// Pointer coordinates are frame-surface pixels. Operations answer 0 unless noted.
class World {
 public:
  // Stand-in colours when there is no backdrop: the first floor and backdrop band entries.
  static constexpr uint8_t kFallbackGround = 64;
  static constexpr uint8_t kFallbackSky = 112;
  static constexpr uint8_t kFallbackGrid = 65;

  World();
  virtual ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Makes the camera, backdrop and palette builder, and clears the stimulus list.
  virtual int32_t Start();
  virtual int32_t AddCamera(Camera* camera);
  virtual int32_t AddPassive(SceneObject* object);
  // Projected every changed frame and drawn; 1 for null.
  virtual int32_t AddObject(SceneObject* object, int32_t flag);
  virtual int32_t PlaceObject(SceneObject* object, int32_t flag);
  // Stepped, projected and drawn; 1 for null.
  virtual int32_t AddCreature(SoftAnimal* creature);
  virtual int32_t SelectCamera(int32_t i);
  virtual int32_t IsFullRedraw() const { return full_redraw_; }
  virtual void SetFullRedraw() { full_redraw_ = 1; }
  virtual int32_t ClearFullRedraw();
  virtual int32_t CameraCount() const { return cameras_.Count(); }
  // The default world camera: 20 units out and 2 up, focal 200 mm.
  virtual std::unique_ptr<Camera> CreateCamera();
  // 1 without a palette builder.
  virtual int32_t FillPalette(PaletteEntries& entries, int32_t phase);
  // Projects what changed and adds the areas it covered before and after to the lists.
  virtual int32_t PrepareFrame(RectList& previous, RectList& repaint);
  // Backdrop, shadows, then the objects farthest first, clipped to each repaint rectangle.
  virtual int32_t Draw(Surface& surface, const RectList& repaint);
  virtual int32_t DrawBackdrop(Surface& surface, const Rect& rect);
  virtual int32_t DrawBackground(Surface& surface, const RectList& repaint);
  virtual int32_t DrawShadows(Surface& surface, const RectList& repaint);
  // One simulation step of step seconds: the drag, then physics, gravity, behaviour and the
  // floor for every creature, a body lost to play brought back, then the stimulus list is
  // cleared.
  virtual int32_t Tick(float step);
  virtual int32_t SetGravity(int32_t flag);
  virtual void GravityStep(SoftAnimal& creature, float step);
  virtual void FloorStep(SoftAnimal& creature, float step);
  // 1 when a part is held (the grab point follows the pointer).
  virtual int32_t PointerMove(int32_t x, int32_t y);
  // 1 when a body part under the pointer was grabbed.
  virtual int32_t PointerPress(int32_t x, int32_t y);
  // 1 when a held part was let go.
  virtual int32_t PointerRelease(int32_t x, int32_t y);
  // The arrow keys (0x25-0x28) turn the camera about the world origin by 2 degrees a count.
  virtual int32_t KeyDown(int32_t key, int32_t count);
  virtual int32_t KeyUp(int32_t key, int32_t count) { return 0; }
  virtual void UpdateGrabPoint(int32_t x, int32_t y);
  // Where the pointer's ray meets the grab plane (kept in the camera's frame).
  virtual Vec3 DragTarget(int32_t x, int32_t y);
  // 1 when part was taken hold of, 0 for null.
  int32_t StartGrab(int32_t x, int32_t y, SceneObject* part);

  Camera* GetCamera() const { return camera_; }
  Backdrop* GetBackdrop() const { return backdrop_.get(); }
  PaletteBuilder* GetPaletteBuilder() const { return palette_builder_.get(); }
  SceneObject* Held() const { return held_; }
  const ObjectList& Creatures() const { return creatures_; }
  const ObjectList& Drawables() const { return drawables_; }
  int32_t HasGravity() const { return gravity_; }

 protected:
  // The ray from the camera through pixel (x, y).
  Ray PointerRay(int32_t x, int32_t y) const;
  // The grab point when the drag began, in the camera's frame.
  const Vec3& GrabStartLocal() const { return grab_plane_.point; }
  // Takes object out of every list (the held part too); the scene calls it before destroying.
  void ForgetObject(SceneObject* object);
  void SetHeld(SceneObject* part) { held_ = part; }

 private:
  void SortDrawables();

  std::unique_ptr<Camera> own_camera_;  // made by Start
  Camera* camera_ = nullptr;             // the current one, any of cameras_
  std::unique_ptr<PaletteBuilder> palette_builder_;
  ObjectList creatures_;
  ObjectList projected_;
  ObjectList drawables_;
  ObjectList passive_;
  ObjectList passive_draw_;
  ObjectList flagged_;
  std::unique_ptr<Backdrop> backdrop_;
  PointerList<Camera> cameras_;
  int32_t full_redraw_ = 0;
  int32_t gravity_ = 0;
  SceneObject* held_ = nullptr;
  Plane grab_plane_{Vec3{0, 0, 0}, Vec3{1, 0, 0}};  // in the camera's frame
  int32_t grab_x_ = 0;
  int32_t grab_y_ = 0;
  Vec3 grab_world_{};
  Vec3 grab_local_{};
  LostBodyRescue rescue_;
};

}  // namespace tovik
