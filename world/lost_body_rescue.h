// LostBodyRescue: brings a creature back to the middle of the world when it is lost to play.
#pragma once

#include <string>
#include <vector>

#include "body/object_list.h"
#include "math/placement.h"

namespace tovik {

class SceneObject;
class SoftAnimal;

// A creature is lost when it is where play cannot go on: wholly under the floor, far out or
// high up, racing faster than anything in play moves, or at a place that is not a number. A
// body that stays lost for a second is set down, upright in the shape it had when it was
// first seen, just above the floor near the middle, and left to land on its feet. Ordinary
// play (a long throw of tens of units, a fall, a bounce) never comes near these bounds.
class LostBodyRescue {
 public:
  static constexpr float kFarDistance = 200.0f;   // units from the middle, along the floor
  static constexpr float kHighAltitude = 200.0f;  // units above the floor
  static constexpr float kRunawaySpeed = 150.0f;  // units per second, the body's mean velocity
  static constexpr float kLostSeconds = 1.0f;     // how long a body is lost before it comes back
  static constexpr float kDropHeight = 0.2f;      // units between the floor and the lowest point
  static constexpr float kSpacing = 0.8f;         // units between creatures set down together

  // Looks at every creature after a world step of step seconds. A creature with a part in
  // held (the part the mouse holds, or null) is the user's to move and is left alone.
  void Check(const ObjectList& creatures, const SceneObject* held, float step);
  // Forgets what it knew of a creature leaving the world.
  void Forget(const SceneObject* creature);

 private:
  struct Watch {
    const SoftAnimal* creature = nullptr;
    std::vector<Placement> shape;  // each part in the first part's frame, when first seen
    Quat upright;                  // the first part's orientation then
    float lost_seconds = 0.0f;
  };
  Watch& WatchOf(const SoftAnimal& creature);
  void BringBack(SoftAnimal& creature, const Watch& watch, int slot, const std::string& why);

  std::vector<Watch> watches_;
};

}  // namespace tovik
