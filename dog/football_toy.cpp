// FootballToy: the pentagon pattern, drawing the faces that look at the viewer, the bounce.
#include "dog/football_toy.h"

#include <cmath>
#include <memory>

#include "body/displacement.h"
#include "math/quat.h"
#include "dog/toy_sounds.h"
#include "graphics/camera.h"
#include "graphics/surface.h"

namespace tovik {
namespace {

// Turns its own copy of p by 72 degrees about local x before each corner, so five turns come full
// circle. The corners lie on the sphere of radius r; their mean, the centre, lies a little inside
// it, for r = 0.4 about 0.371 from the middle.
Football::Pentagon PentagonOf(Placement p, float r) {
  Football::Pentagon pg{};
  Vec3 sum{};
  for (int k = 0; k < 5; ++k) {
    p.TurnLocal(Quat::FromAxisLetter('x', 72.0f));
    pg.corners[k] = p.LocalDirToWorld({1.0f, 0.4f, 0.0f}).Normalized() * r;
    sum += pg.corners[k];
  }
  pg.centre = sum * 0.2f;
  return pg;
}

}  // namespace

void Football::SetRadii(float x, float, float) {
  Massy::SetRadii(x, x, x);
  BuildPattern(x);
}

// Each pass adds a pentagon at one end of the x axis and a ring of five around it, 12 in all.
// Local turns of 36 and 62.5 degrees place the ring's first patch; the 72 degree steps are world
// turns, so they go round the pole and not round the patch's own axis.
void Football::BuildPattern(float r) {
  patches_.clear();
  Placement a, b;
  for (int twice = 0; twice < 2; ++twice) {
    patches_.push_back(PentagonOf(a, r));
    b = a;
    b.TurnLocal(Quat::FromAxisLetter('x', 36.0f));
    b.TurnLocal(Quat::FromAxisLetter('z', 62.5f));
    for (int k = 0; k < 5; ++k) {
      patches_.push_back(PentagonOf(b, r));
      b.TurnWorld(Quat::FromAxisLetter('x', 72.0f));
    }
    a.TurnLocal(Quat::FromAxisLetter('z', 180.0f));
  }
}

int32_t Football::Project(const Camera& camera) {
  Massy::Project(camera);
  facing_.clear();
  if (IsHidden()) return 0;
  const Placement& pose = GetPlacement();
  Vec3 eye = pose.WorldToLocal(camera.Position());
  for (const Pentagon& pg : patches_) {
    // The eye is in the ball's frame, so hidden patches drop out before their corners are
    // transformed. An eye 4 units out along the centre's direction gives 0.371 * 3.629 > 0; from
    // the opposite side the product is negative.
    if (Dot(pg.centre, eye - pg.centre) <= 0.0f) continue;
    Vec3 world[5];
    for (int k = 0; k < 5; ++k) world[k] = pose.LocalToWorld(pg.corners[k]);
    std::array<ScreenPoint, 5> screen{};
    if (camera.ToScreen(world, 5, screen.data()) != 0) continue;
    facing_.push_back(screen);
    bounds_ = Union(bounds_, BoundingBox(screen.data(), 5));
  }
  return 0;
}

int32_t Football::Draw(Surface& surface, const Rect& clip) {
  Massy::Draw(surface, clip);
  if (IsHidden()) return 0;
  const uint8_t patch = static_cast<uint8_t>(GetColour() + 2);
  for (const auto& pg : facing_) surface.FillPolygon(pg.data(), 5, patch, 0.0f);
  return 0;
}

void Football::Update(float step) {
  // A ball at rest must come to rest exactly, or it creeps and is redrawn forever.
  Vec3 v = Velocity(), w = AngularVelocity();
  ZeroTiny(v);
  ZeroTiny(w);
  SetVelocity(v);
  SetAngularVelocity(w);
  Massy::Update(step);
}

void FootballToy::Setup() {
  DeleteParts();
  AddColour(MakeColor(220, 220, 200));
  AddColour(MakeColor(70, 70, 100));
  ball_ = static_cast<Football*>(AddBall(*this, std::make_unique<Football>(), 0.4f, 0.25f, {4.0f, 0.4f, 3.0f}));
}

void FootballToy::FloorContactGroup(const SceneObject*, float, PartGroup& group) {
  Limb* p = group.RootPart();
  if (!p) return;
  Vec3 low = p->LowestPoint();
  if (low.y >= 0.0f) return;
  Vec3 v = p->VelocityAt(low);
  Displacement d{};
  d.point = low;
  d.dP = {0.0f, -low.y, 0.0f};
  // A contact point falling at 5 is given +8 and so leaves at 3, while a fifth of its sideways
  // speed remains.
  d.dV = {-0.8f * v.x, -1.6f * v.y, -0.8f * v.z};
  d.dOmega = p->AngularVelocity() * -0.08f;
  p->ApplyDisplacement(d);
  p->ApplyAccumulated();
  PlayToyImpact(ToyKind::kFootball, -v.y);
}

}  // namespace tovik
