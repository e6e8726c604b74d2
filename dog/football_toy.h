// FootballToy: the playfield's ball, a Football part with its twelve dark pentagons.
#pragma once

#include <array>
#include <vector>

#include "dog/ball_part.h"
#include "creature/soft_animal.h"

namespace tovik {

class Football : public BallPart {
 public:
  struct Pentagon {
    Vec3 centre;
    std::array<Vec3, 5> corners;  // in the ball's frame
  };

  const char* ClassName() const override { return "Football"; }
  // The ball is round; the pattern is built for radius x.
  void SetRadii(float x, float y, float z) override;
  int32_t Project(const Camera& camera) override;
  int32_t Draw(Surface& surface, const Rect& clip) override;
  void Update(float step) override;

  const std::vector<Pentagon>& Patches() const { return patches_; }
  int FacingCount() const { return static_cast<int>(facing_.size()); }

 private:
  void BuildPattern(float r);

  std::vector<Pentagon> patches_;
  std::vector<std::array<ScreenPoint, 5>> facing_;
};

class FootballToy : public SoftAnimal {
 public:
  // One football of radius 0.4 at (4, 0.4, 3) with its two colours.
  void Setup();
  void FloorContactGroup(const SceneObject* floor, float step, PartGroup& group) override;
  Football* Ball() const { return ball_; }

 private:
  Football* ball_ = nullptr;
};

}  // namespace tovik
