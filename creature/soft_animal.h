// SoftAnimal: a creature made of body parts, drawn as one scene object, run by its behavior.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "body/limb.h"
#include "body/scene_object.h"
#include "creature/part_group.h"
#include "creature/pose_driver.h"
#include "graphics/color_entry.h"

namespace tovik {

class BehaviorCreature;
class BehaviorNode;
class Camera;
class Surface;

// The dog and every toy. It owns its parts, their colours and rigid groups. Each frame the
// world calls, in this order: PhysicsStepAll, ApplyGravityAll(10, step), Animate,
// FloorContact; then projection and drawing.
class SoftAnimal : public SceneObject {
 public:
  // Gravity the world applies, units per second squared.
  static constexpr float kGravity = 10.0f;

  SoftAnimal();
  ~SoftAnimal() override;
  SoftAnimal(const SoftAnimal&) = delete;
  SoftAnimal& operator=(const SoftAnimal&) = delete;

  // Two palette entries per colour: the colour and its shade at 0.8.
  int32_t ColourCount() const override;
  int32_t SetColour(uint8_t first_index) override;
  uint32_t GetPaletteEntry(int32_t entry) const override;
  int32_t Project(const Camera& camera) override;
  Rect GetBounds() const override;
  int32_t Draw(Surface& surface, const Rect& clip) override;
  int32_t DrawShadow(Surface& surface, const Rect& clip) override;
  int32_t ComputeDepth(const Camera& camera) override;
  // What a press on the pixel takes hold of: the nearest drawn part under it, or, when that
  // part cannot be grabbed, the grabbable part nearest to it (the part itself when none can
  // be); null when no part is under the pixel.
  SceneObject* HitTest(int32_t x, int32_t y) override;
  // The world box holding every shown part's ellipsoid; false (and nothing written) when no
  // part is shown.
  bool WorldBox(Vec3* low, Vec3* high) const;
  // The nearest drawn part under the pixel, grabbable or not; null for none.
  Limb* PartAt(int32_t x, int32_t y) const;
  // part itself when it can be grabbed (its shadow flag), else the shown grabbable part whose
  // centre is nearest to part's; null when there is none.
  Limb* GrabbablePartNear(const Limb& part) const;

  // Reads a model file (".ban" tree form, otherwise the text form); 0 or 1. The caller runs
  // BuildGroups afterwards.
  virtual int32_t LoadModel(const std::string& path);
  // As LoadModel, but the tree form unless the path names a text model (".ani").
  virtual int32_t LoadModelBinary(const std::string& path);
  // A new part of the class named by the first four characters of class_name ("Dyna",
  // "Atta", "Join", "Mass"; anything else a Limb). Not yet added to the creature.
  virtual std::unique_ptr<Limb> CreatePart(const std::string& class_name, const std::string& name);
  // Rebuilds the rigid groups and makes a new pose driver for the current parts.
  virtual void BuildGroups();
  virtual void AddColour(const ColorEntry& colour);
  // Takes the part; answers it (null for a null part).
  virtual Limb* AddPart(std::unique_ptr<Limb> part);
  // First part named exactly text; null for an empty text or no match.
  virtual Limb* FindPart(const std::string& text) const;
  // Destroys every part; parts, draw list, groups, colours and colour indices are emptied.
  virtual void DeleteParts();
  virtual Vec3 ReferencePosition() const;
  virtual const Placement& ReferencePlacement() const;
  virtual void ApplyGravityAll(float g, float step);
  virtual void PhysicsStepAll(float step);
  // Ticks the behavior, applies the pose drives, updates every part, marks the creature.
  virtual void Animate(float step);
  // Kept free for collisions with obstacles; nothing calls it. Answers 0.
  virtual int32_t CollideObstacle(const SceneObject* obstacle, float step);
  // Floor contact of every rigid group; floor is unused (the floor is y = 0).
  virtual void FloorContact(const SceneObject* floor, float step);
  virtual void ResetParts();
  // Appends red, green, blue per colour.
  virtual void ExportColours(std::vector<std::array<uint8_t, 3>>& list) const;
  // For pictures made outside the world's palette building: gives the textures of the parts,
  // in part order, palette entries from `first` on (a texture that would reach `end` gets none)
  // and calls put(entry, packed RGB) for each. Answers the first entry left free.
  int32_t PlaceTextures(int32_t first, int32_t end, const std::function<void(int32_t, uint32_t)>& put);
  // Colour i modulo 256; a zero entry beyond the colours.
  virtual ColorEntry ColourAt(int32_t i) const;
  // The tree is owned elsewhere (by whoever built it, see SetBehaviorOwner).
  virtual void SetBehaviorRoot(BehaviorNode* root);
  virtual int32_t LoadBehaviorText(const std::string& path);
  virtual int32_t LoadBehaviorFile(const std::string& path);
  virtual void SetBehaviorEnabled(int32_t flag);
  // Called for each part that touches the floor in a step.
  virtual void ContactHook(Limb& part);
  // Reached only through CollideObstacle. Answers 0.
  virtual int32_t CollideGroup(const SceneObject* obstacle, float step, PartGroup& group);
  virtual void FloorContactGroup(const SceneObject* floor, float step, PartGroup& group);

  // Keeps whatever owns the behavior tree alive as long as the creature uses it.
  void SetBehaviorOwner(std::shared_ptr<void> owner) { behavior_owner_ = std::move(owner); }
  BehaviorNode* BehaviorRoot() const { return behavior_root_; }
  int32_t BehaviorEnabled() const { return behavior_enabled_; }
  // What behavior trees see of this creature.
  BehaviorCreature& BehaviorLink();

  int32_t PartCount() const { return static_cast<int32_t>(parts_.size()); }
  // Part i in model order, or null.
  Limb* Part(int32_t i) const;
  // Index of the part in model order, or -1.
  int32_t IndexOfPart(const Limb* part) const;
  const std::vector<Limb*>& DrawList() const { return draw_list_; }
  int32_t GroupCount() const { return static_cast<int32_t>(groups_.size()); }
  PartGroup* Group(int32_t i) const;
  PoseDriver* GetPoseDriver() const { return pose_driver_.get(); }
  int32_t ColourTotal() const { return static_cast<int32_t>(colours_.size()); }
  // Colour index of part i (0 for parts added without one).
  uint8_t ColourIndexOf(int32_t i) const;
  void AddColourIndex(uint8_t index) { colour_index_.push_back(index); }

 private:
  static void OnContact(void* self, Limb& part);

  std::unique_ptr<PoseDriver> pose_driver_;
  std::vector<std::unique_ptr<Limb>> parts_;
  std::vector<Limb*> draw_list_;
  std::vector<std::unique_ptr<PartGroup>> groups_;
  Rect creature_bounds_;
  std::vector<ColorEntry> colours_;
  std::vector<uint8_t> colour_index_;
  BehaviorNode* behavior_root_ = nullptr;
  std::shared_ptr<void> behavior_owner_;
  int32_t behavior_enabled_ = 1;
  std::unique_ptr<BehaviorCreature> link_;
};

}  // namespace tovik
