// BallPart: a ball the user can grab and throw; grabbing and throwing tell the dog.
#pragma once

#include <memory>

#include "body/massy.h"

namespace tovik {

class SoftAnimal;

class BallPart : public Massy {
 public:
  // Post "BallMove" and "BallThrown" with the ball's own position, then drag and throw as
  // any body part.
  int32_t PressPoint(int32_t mx, int32_t my, const Vec3& point) override;
  int32_t ReleasePoint(int32_t mx, int32_t my, const Vec3& point) override;
};

// Makes ball the toy's only part: round of radius r (units), of density d, at position p, lit
// and casting a shadow, in the toy's first colour; the groups are rebuilt. Answers the ball.
BallPart* AddBall(SoftAnimal& toy, std::unique_ptr<BallPart> ball, float r, float d, const Vec3& p);

}  // namespace tovik
