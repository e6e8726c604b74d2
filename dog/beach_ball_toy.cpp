// BeachBallToy: gores and caps facing the viewer, the breeze, drag in the air and the bounce.
#include "dog/beach_ball_toy.h"

#include <memory>

#include "body/displacement.h"
#include "math/quat.h"
#include "math/value_noise.h"
#include "dog/toy_sounds.h"
#include "graphics/camera.h"
#include "graphics/surface.h"

namespace tovik {

// Setting the radii rebuilds a grid of pattern points in the ball's own frame. Project turns the
// grid into screen polygons for the faces turned to the camera, and Draw fills whatever the last
// Project left. Motion is separate: Update adds the breeze, while the toy's floor contact adds
// drag and bounce and applies them itself instead of calling the base class.
void BeachBall::SetRadii(float x, float y, float z) {
  Massy::SetRadii(x, y, z);
  BuildPattern(x);
}

void BeachBall::BuildPattern(float r) {
  for (int i = 0; i < 8; ++i) {
    for (int j = 1; j <= 7; ++j) {
      // The z turn must act first: it tilts the point away from the x axis, and the x turn then
      // carries it round. Here j = 4 gives 90 degrees, the ring midway between the poles.
      Quat q = Quat::FromAxisLetter('x', 45.0f * i) * Quat::FromAxisLetter('z', 22.5f * j);
      grid_[i][j - 1] = q.Rotate({1.0f, 0.0f, 0.0f}) * r;
    }
  }
}

void BeachBall::ProjectFace(const Camera& camera, const Vec3& eye, const Vec3* corners, int n,
                            const Vec3& centre, uint8_t offset) {
  // The ball is centred on its own origin, so a face's centre also serves as its outward
  // direction. With the centre 0.7 out and the eye 5 out on the same line, 0.7 * 4.3 is positive
  // and the face is kept; with the eye opposite, it is dropped.
  if (Dot(centre, eye - centre) <= 0.0f) return;
  Vec3 world[8];
  for (int k = 0; k < n; ++k) world[k] = GetPlacement().LocalToWorld(corners[k]);
  Face face{std::vector<ScreenPoint>(static_cast<size_t>(n)), offset};
  if (camera.ToScreen(world, n, face.points.data()) != 0) return;
  bounds_ = Union(bounds_, BoundingBox(face.points.data(), n));
  faces_.push_back(std::move(face));
}

int32_t BeachBall::Project(const Camera& camera) {
  Massy::Project(camera);
  // Cleared before the hidden test, so a hidden ball keeps no polygons from an earlier frame.
  faces_.clear();
  if (IsHidden()) return 0;
  Vec3 eye = GetPlacement().WorldToLocal(camera.Position());
  for (int i = 0; i < 8; ++i) {
    int next = (i + 1) % 8;
    for (int j = 1; j <= 6; ++j) {
      Vec3 q[4] = {grid_[i][j - 1], grid_[next][j - 1], grid_[next][j], grid_[i][j]};
      Vec3 c = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
      // Offsets run 3, 5, 7, 9, 11, 3, 5, 7 round the ball, so neighbouring gores differ, even
      // where the last meets the first. They step by two because each colour takes two palette
      // entries.
      ProjectFace(camera, eye, q, 4, c, static_cast<uint8_t>(3 + 2 * (i % 5)));
    }
  }
  for (int j : {1, 7}) {
    Vec3 ring[8];
    Vec3 c{};
    for (int i = 0; i < 8; ++i) {
      ring[i] = grid_[i][j - 1];
      c += ring[i];
    }
    ProjectFace(camera, eye, ring, 8, c * 0.125f, 1);
  }
  return 0;
}

int32_t BeachBall::Draw(Surface& surface, const Rect& clip) {
  Massy::Draw(surface, clip);
  if (IsHidden()) return 0;
  for (const Face& f : faces_) {
    surface.FillPolygon(f.points.data(), static_cast<int>(f.points.size()),
                        static_cast<uint8_t>(GetColour() + f.offset), 0.0f);
  }
  return 0;
}

void BeachBall::Update(float step) {
  age_ += step;
  Vec3 p = GetPlacement().p;
  Displacement breeze{};
  breeze.point = p;
  breeze.dV = Vec3{ValueNoise2D(5, 1, p.x, 5, 1, age_), ValueNoise2D(5, 1, p.y, 4, 1, age_ - 800.0f),
                   0.0f} * 0.1f;
  ApplyDisplacement(breeze);
  Massy::Update(step);
}

void BeachBallToy::Setup() {
  DeleteParts();
  // Six colours take twelve palette entries, which the gore offsets need as they reach 11.
  for (const ColorEntry& c : {MakeColor(255, 0, 0), MakeColor(255, 255, 0), MakeColor(0, 255, 0),
                              MakeColor(255, 255, 255), MakeColor(0, 0, 255), MakeColor(255, 0, 0)}) {
    AddColour(c);
  }
  auto ball = std::make_unique<BeachBall>();
  ball->SetDensity(0.01f);  // the second density set holds
  ball_ = static_cast<BeachBall*>(AddBall(*this, std::move(ball), 0.75f, 0.1f, {-4.0f, 0.75f, 3.0f}));
}

void BeachBallToy::FloorContactGroup(const SceneObject*, float, PartGroup& group) {
  Limb* p = group.RootPart();
  if (!p) return;
  Vec3 low = p->LowestPoint();
  Vec3 v = p->VelocityAt(low);
  Vec3 w = p->AngularVelocity();
  Displacement drag{};
  drag.point = p->GetPlacement().p;
  drag.dV = v * -0.05f;
  drag.dOmega = w * -0.04f;
  p->ApplyDisplacement(drag);
  if (low.y < 0.0f) {
    Displacement bounce{};
    bounce.point = low;
    bounce.dP = {0.0f, -low.y, 0.0f};
    // Falling at 2 (v.y = -2) asks for a change of 3.2, a rebound of 1.2 before drag. Sideways,
    // 0.4 of the contact speed is left.
    bounce.dV = {-0.6f * v.x, -1.6f * v.y, -0.6f * v.z};
    bounce.dOmega = w * -0.16f;
    p->ApplyDisplacement(bounce);
    PlayToyImpact(ToyKind::kBeachBall, -v.y);
  }
  // Runs without floor contact too, so that the drag takes effect in the air.
  p->ApplyAccumulated();
}

}  // namespace tovik
