// BallPart: the stimuli of grabbing and throwing, and setting up a one-ball toy.
#include "dog/ball_part.h"

#include "behavior/stimulus.h"
#include "creature/soft_animal.h"

namespace tovik {

// Grabbing or throwing a ball posts its stimulus, with a pointer to the ball's live position,
// before the base class handles the point.
int32_t BallPart::PressPoint(int32_t mx, int32_t my, const Vec3& point) {
  TrainingRing().Post("BallMove", &Pose().p);
  return Massy::PressPoint(mx, my, point);
}

int32_t BallPart::ReleasePoint(int32_t mx, int32_t my, const Vec3& point) {
  TrainingRing().Post("BallThrown", &Pose().p);
  return Massy::ReleasePoint(mx, my, point);
}

BallPart* AddBall(SoftAnimal& toy, std::unique_ptr<BallPart> ball, float r, float d, const Vec3& p) {
  ball->SetRadii(r, r, r);
  ball->SetDensity(d);
  ball->Pose().p = p;
  ball->SetLit(1);
  ball->SetShadow(1);
  BallPart* raw = ball.get();
  // Colour indices match parts by position, so this one goes in along with its part. The groups
  // come last because they are built from the parts present.
  toy.AddColourIndex(0);
  toy.AddPart(std::move(ball));
  toy.BuildGroups();
  return raw;
}

}  // namespace tovik
