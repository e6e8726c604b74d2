// Scene: the one world of the program: the dog's surroundings with their floor, panorama and
// toys, the palette, the mouse gadgets, drag with depth, the camera's keys and the backdrop
// cache.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "dog/cats_head_spot.h"
#include "dog/countdown_timer.h"
#include "dog/dog_kinds.h"
#include "dog/scene_camera.h"
#include "platform/cursor_shape.h"
#include "world/world.h"

namespace tovik {

class Dog;

class Scene : public World {
 public:
  // What the scene asks of the application: the toys of a kind (1 when it refuses the kind),
  // the cursor shape (0 arrow, 1 flashlight, 3 bone, 6 grabbing hand), the heel command, and
  // the interface colours (entries 10-63; the scene writes them into the palette).
  struct Hooks {
    std::function<int32_t(int32_t kind)> create_toys;
    std::function<void(CursorShape shape)> set_cursor;
    std::function<void()> heel_command;
    std::function<void(PaletteEntries&)> fill_interface;
    std::function<bool()> tool_bar_shown;
  };

  Scene();
  ~Scene() override;

  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  int32_t Start() override;
  std::unique_ptr<Camera> CreateCamera() override;
  int32_t FillPalette(PaletteEntries& entries, int32_t phase) override;
  int32_t PrepareFrame(RectList& previous, RectList& repaint) override;
  int32_t DrawBackdrop(Surface& surface, const Rect& rect) override;
  int32_t DrawBackground(Surface& surface, const RectList& repaint) override;
  int32_t Tick(float seconds) override;
  int32_t PointerMove(int32_t x, int32_t y) override;
  int32_t PointerPress(int32_t x, int32_t y) override;
  int32_t PointerRelease(int32_t x, int32_t y) override;
  int32_t KeyDown(int32_t key, int32_t repeat) override;
  int32_t KeyUp(int32_t key, int32_t repeat) override;
  Vec3 DragTarget(int32_t x, int32_t y) override;

  // Takes the object out of the world's lists; 1 for null.
  int32_t RemoveObject(SceneObject* object);
  // Toys, floor and panorama of kind 1-3; 1 for any other kind (after asking for its toys).
  int32_t SetScene(int32_t kind);
  int32_t SetSize(int32_t width, int32_t height);
  int32_t FillInterfaceColours(PaletteEntries& entries);
  int32_t FillSkyColours(PaletteEntries& entries) const;
  // Stops a drag of object without a release.
  int32_t DropIfDragged(SceneObject* object);
  int32_t SetHeldCreature(Dog* creature);

  SceneCamera& GetSceneCamera() const { return *static_cast<SceneCamera*>(GetCamera()); }
  CatsHeadSpot& Spot() { return spot_; }
  const Vec3& SpotPosition() const { return spot_position_; }
  SceneKind Kind() const { return kind_; }
  int32_t BoneHeld() const { return bone_held_; }
  Dog* HeldCreature() const { return held_creature_; }
  CountdownTimer& FlashlightTimer() { return flashlight_timer_; }
  const Surface& BackdropCache() const { return cache_; }
  int32_t CacheValid() const { return cache_valid_; }

 private:
  void SetCursor(CursorShape shape) {
    if (hooks_.set_cursor) hooks_.set_cursor(shape);
  }
  bool ToolBarShown() const { return hooks_.tool_bar_shown && hooks_.tool_bar_shown(); }
  // Brings the backdrop picture up to date for a width x height view; false when it cannot be
  // made (the backdrop is then drawn directly).
  bool UpdateCache(int32_t width, int32_t height);
  // Whether this full redraw continues a move of the view that changed the last one too.
  bool Gliding();

  Hooks hooks_;
  SceneKind kind_ = SceneKind::kPlayfield;
  Surface cache_;
  int32_t cache_valid_ = 0;
  BackdropStamp cache_stamp_;
  BackdropStamp last_stamp_;  // the backdrop as the last frame drew it
  bool moved_last_frame_ = false;
  int32_t bone_held_ = 0;
  CatsHeadSpot spot_;
  Vec3 spot_position_{};
  Dog* held_creature_ = nullptr;
  int32_t hold_countdown_ = 0;
  CountdownTimer flashlight_timer_{1};
  std::vector<CountdownTimer*> tick_list_;
};

// The one scene.
Scene& GetScene();

}  // namespace tovik
