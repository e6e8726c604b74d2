// BalloonToy: set-up from random sizes and places, the breeze and its soft bumps.
#include "dog/balloon_toy.h"

#include <memory>

#include "body/attached.h"
#include "body/displacement.h"
#include "body/massy.h"
#include "math/quat.h"
#include "math/random.h"
#include "math/value_noise.h"
#include "creature/part_group.h"
#include "dog/toy_sounds.h"

namespace tovik {
namespace {

// The string, units: long enough to read as one, short enough that a balloon resting on it
// floats where a puppy can still bump it.
constexpr float kStringLength = 0.55f;
constexpr float kStringRadius = 0.016f;

}  // namespace

BalloonToy::BalloonToy() : number_(RandomInt(0, 11)) {}

void BalloonToy::Setup() {
  DeleteParts();
  AddColour(MakeColor(255, 255, 0));
  AddColour(MakeColor(0, 255, 255));
  AddColour(MakeColor(0, 255, 0));
  auto R = [](float a, float b) { return RandomRange(a, b); };
  // A round body a little taller than wide, 0.6 to 1 unit across: party-balloon size beside
  // the dogs (a puppy stands 0.7 high, an adult 1.4 to 1.6).
  const float r = 0.3f + 0.09f * (R(1, 3) - 1.0f);
  const float ry = r * (1.12f + 0.04f * (R(1, 3) - 1.0f));
  float X = R(-5, 5), Y = R(0, 2), Z = R(-10, 10);
  auto body = std::make_unique<Massy>();
  body->SetRadii(r, ry, r);
  body->Pose().p = {X, Y, Z};
  // A small tied knot under it, and a thin string hanging from the knot.
  auto knot = std::make_unique<Attached>();
  knot->SetRadii(0.16f * r, 0.12f * r, 0.16f * r);
  knot->Pose().p = {X, Y - ry - 0.06f * r, Z};
  auto string = std::make_unique<Attached>();
  string->SetRadii(kStringRadius, 0.5f * kStringLength, kStringRadius);
  string->Pose().p = {X, Y - ry - 0.16f * r - 0.5f * kStringLength, Z};
  // Both hang from the body (each part's first attachment is the part it follows).
  knot->Attach(body.get());
  string->Attach(body.get());
  for (Limb* part : {static_cast<Limb*>(body.get()), static_cast<Limb*>(knot.get()),
                     static_cast<Limb*>(string.get())}) {
    part->SetLit(1);
  }
  body->SetShadow(1);
  body->SetRightingTime(R(1, 4));
  body->SetDensity(0.1f);
  body->SetGravityFactor(0.25f);
  float turn_y = R(-10, 10);
  float turn_x = R(-10, 10);
  body->Pose().TurnLocal(Quat::FromAxisLetter('y', turn_y) * Quat::FromAxisLetter('x', turn_x));
  const uint8_t colour = static_cast<uint8_t>(((number_ % 3) + 3) % 3);
  AddColourIndex(colour);
  AddPart(std::move(body));
  AddColourIndex(colour);
  AddPart(std::move(knot));
  AddColourIndex(colour);
  AddPart(std::move(string));
  BuildGroups();
}

void BalloonToy::Animate(float step) {
  age_ += step;
  SoftAnimal::Animate(step);
}

void BalloonToy::FloorContactGroup(const SceneObject* floor, float step, PartGroup& group) {
  Limb* p = group.RootPart();
  if (p) {
    Vec3 pos = p->GetPlacement().p, v = p->Velocity(), w = p->AngularVelocity();
    float t = age_;
    Vec3 wind{ValueNoise2D(5, 1, pos.x, 10, 2, t), ValueNoise2D(5, 1, pos.y, 8, 2, t - 1000.0f),
              0.5f * ValueNoise2D(5, 1, pos.y, 11, 2, t - 500.0f)};
    Displacement d{};
    d.point = pos;
    Vec3 jitter = RandomOnSphere();
    Vec3 spin = RandomOnSphere();
    d.dV = wind * 0.1f + jitter * 0.2f - v * 0.1f;
    d.dOmega = spin * 0.1f - w * 0.05f;
    p->ApplyDisplacement(d);
    PlayToyImpact(ToyKind::kBalloon, -v.y);
  }
  SoftAnimal::FloorContactGroup(floor, step, group);
}

}  // namespace tovik
