// BeachBallToy: the beach's light ball with coloured gores, drifting in the breeze.
#pragma once

#include <array>
#include <vector>

#include "dog/ball_part.h"
#include "creature/soft_animal.h"

namespace tovik {

class BeachBall : public BallPart {
 public:
  const char* ClassName() const override { return "BeachBall"; }
  void SetRadii(float x, float y, float z) override;
  int32_t Project(const Camera& camera) override;
  int32_t Draw(Surface& surface, const Rect& clip) override;
  // The breeze nudges it, then it moves as any body.
  void Update(float step) override;

  float Age() const { return age_; }

 private:
  struct Face {
    std::vector<ScreenPoint> points;
    uint8_t offset;  // palette entry after the first colour
  };
  void BuildPattern(float r);
  void ProjectFace(const Camera& camera, const Vec3& eye, const Vec3* corners, int n, const Vec3& centre,
                   uint8_t offset);

  std::array<std::array<Vec3, 8>, 8> grid_{};  // [i][j - 1]: gore i, ring j = 1..7 (index 7 unused)
  std::vector<Face> faces_;
  float age_ = 0.0f;
};

class BeachBallToy : public SoftAnimal {
 public:
  // One beach ball of radius 0.75 at (-4, 0.75, 3) with its six colours.
  void Setup();
  void FloorContactGroup(const SceneObject* floor, float step, PartGroup& group) override;
  BeachBall* Ball() const { return ball_; }

 private:
  BeachBall* ball_ = nullptr;
};

}  // namespace tovik
