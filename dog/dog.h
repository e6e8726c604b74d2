// Dog: the user's creature: finds its tag, jaw and chest, plays paw sounds on hard landings,
// tells the scene when it is picked up, and calms its body while held.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "creature/soft_animal.h"

namespace tovik {

class Dogtag;

class Dog : public SoftAnimal {
 public:
  // Called with the dog when the user takes hold of one of its parts (the scene listens).
  using HeldCallback = std::function<void(Dog&)>;

  // "Creatures\YRover.ban" ... for breed 1-3 and age 1-3; null outside.
  static const char* ModelFile(int breed, int age);
  // "yrover.bbe" ... (under "Behavior\"); null outside.
  static const char* BehaviorFile(int breed, int age);
  // The paw or thud sound for a landing at downward speed s in scene kind 1-3, or null.
  static const char* ImpactSound(int scene, float s);

  // Any drawn part takes the press, held by the nearest part whose shadow flag is set; a hit
  // tells the scene the dog is held.
  SceneObject* HitTest(int32_t x, int32_t y) override;
  // A part named "Dogtag" is always a tag, whatever its class.
  std::unique_ptr<Limb> CreatePart(const std::string& class_name, const std::string& name) override;
  int32_t LoadModel(const std::string& path) override;
  int32_t LoadModelBinary(const std::string& path) override;
  void DeleteParts() override;
  // Every part that touches the floor: a landing fast enough is heard, once, on the step the
  // part comes down from clear of the floor; a part resting there is pressed into it by its
  // joint springs every step and shivers about its surface, and neither is a landing.
  void ContactHook(Limb& part) override;
  void FloorContact(const SceneObject* floor, float step) override;
  void OnPartImpact(Limb& part);

  // 1 when the dog has no tag.
  int32_t SetTagText(const std::string& text);
  std::string GetTagText() const;
  Limb* GetJaw() const { return jaw_; }
  Limb* GetChest() const { return chest_; }
  Dogtag* GetTag() const { return tag_; }
  // While held: stops the body spinning and swinging about its centre of mass, leaving the
  // radial motion (hanging and stretching) alone.
  void Steady(float dt);

  // Whether the dog's behavior is now answering the user: a command (and the trick it
  // brings), praise, a thrown toy or the pointer.
  bool ReactingToUser() const;

  void SetHeldCallback(HeldCallback callback) { held_callback_ = std::move(callback); }
  // The scene kind (1-3) that picks the impact sounds.
  void SetSceneKind(int kind) { scene_kind_ = kind; }

 private:
  void RememberParts();

  Dogtag* tag_ = nullptr;
  Limb* jaw_ = nullptr;
  Limb* chest_ = nullptr;
  HeldCallback held_callback_;
  int scene_kind_ = 1;
  // A part that has come down stays down until it rises this high above the floor again.
  static constexpr float kLiftedClear = 0.02f;
  // The parts that came down and have not lifted clear since.
  std::vector<const Limb*> down_;
};

}  // namespace tovik
