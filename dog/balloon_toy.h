// BalloonToy: a balloon of the ballroom: a light body with a knot and a string, carried by
// the breeze.
#pragma once

#include <cstdint>

#include "creature/soft_animal.h"

namespace tovik {

class Massy;

class BalloonToy : public SoftAnimal {
 public:
  BalloonToy();

  // Its colour is number mod 3: yellow, cyan, green.
  void SetNumber(int32_t n) { number_ = n; }
  int32_t Number() const { return number_; }
  // Body, knot and string of random size at a random place, all of one colour.
  void Setup();
  void Animate(float step) override;
  void FloorContactGroup(const SceneObject* floor, float step, PartGroup& group) override;
  Limb* Body() const { return Part(0); }
  float Age() const { return age_; }

 private:
  int32_t number_;
  float age_ = 0.0f;
};

}  // namespace tovik
