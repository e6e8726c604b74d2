// Test creatures built in code and the helpers that step, hash and check them.
#include "tests/lib/test_creatures.h"

#include <cmath>
#include <cstring>

#include "body/dynamic.h"
#include "body/jointed.h"
#include "body/massy.h"

namespace tovik::testing {
namespace {

// Assembles creatures part by part, then steps, hashes and checks them. Builders add colours, then
// parts through AddPartAt, which hands ownership to the creature and returns a raw pointer for
// setting pivots and attaching. BuildGroups comes last, once the attachments are made. Tests can
// then advance a creature with StepCreature, compare runs by HashCreatureState and catch a
// blown-up simulation with CreatureIsSane.
template <class T>
T* AddPartAt(SoftAnimal& c, const char* name, const Vec3& radii, const Vec3& position,
             uint8_t colour) {
  auto part = std::make_unique<T>();
  part->SetName(name);
  part->SetRadii(radii.x, radii.y, radii.z);
  part->PlaceAt(Placement(position, Quat()));
  part->SetShadow(1);
  part->SetLit(1);
  T* raw = part.get();
  c.AddColourIndex(colour);
  c.AddPart(std::move(part));
  return raw;
}

// Hashes the exact bits, so even 0.0 and -0.0 differ. Shifting takes the low byte first whatever
// the machine's byte order.
void Mix(uint64_t& h, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 4; ++i) {
    h ^= (bits >> (8 * i)) & 0xff;
    h *= 1099511628211ull;
  }
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

std::unique_ptr<SoftAnimal> MakeTestDog(float height) {
  auto c = std::make_unique<SoftAnimal>();
  c->AddColour(MakeColor(200, 150, 90));
  c->AddColour(MakeColor(120, 80, 40));
  c->AddColour(MakeColor(30, 30, 30));
  const float leg = 0.4f;  // leg half-length
  // The height of the body's centre. At height 0 it is 0.95: the leg centres sit at 0.4, so their
  // lower ends touch 0 and their tops reach 0.8, inside the body.
  const float hip = height + 2.0f * leg + 0.15f;
  Massy* body = AddPartAt<Massy>(*c, "body", {0.8f, 0.35f, 0.4f}, {0, hip, 0}, 0);
  body->SetRightingTime(0.5f);
  const float xs[2] = {0.55f, -0.55f};
  const float zs[2] = {0.25f, -0.25f};
  const char* names[4] = {"front_left", "front_right", "back_left", "back_right"};
  int n = 0;
  // The loops run front to back and, within that, from positive to negative z, which must match
  // the order of the names.
  for (float x : xs) {
    for (float z : zs) {
      Massy* l = AddPartAt<Massy>(*c, names[n++], {0.12f, leg, 0.12f}, {x, hip - 0.15f - leg, z}, 1);
      // The pivot is in the leg's own space, at its top end, where it meets the body.
      l->SetPivot({0.0f, leg, 0.0f});
      // Legs heavy and stiff enough to carry the body: springs share their pull by mass.
      l->SetDensity(6.0f);
      l->SetAngularRate(12.0f);
      l->SetLinearRate(24.0f);
      l->Attach(body);
    }
  }
  Dynamic* head = AddPartAt<Dynamic>(*c, "head", {0.35f, 0.3f, 0.3f}, {0.85f, hip + 0.3f, 0}, 0);
  head->SetPivot({-0.2f, -0.2f, 0.0f});
  head->Attach(body);
  Jointed* tail = AddPartAt<Jointed>(*c, "tail", {0.3f, 0.06f, 0.06f}, {-0.95f, hip + 0.15f, 0}, 2);
  tail->SetPivot({0.25f, 0.0f, 0.0f});
  tail->Attach(body);
  c->BuildGroups();
  return c;
}

// The count includes the body, so 7 gives a body, four legs and two segments, and 1 or less gives
// the body alone.
std::unique_ptr<SoftAnimal> MakeLongCreature(int parts) {
  auto c = std::make_unique<SoftAnimal>();
  c->AddColour(MakeColor(180, 180, 200));
  Massy* body = AddPartAt<Massy>(*c, "body", {1.0f, 0.4f, 0.4f}, {0, 1.2f, 0}, 0);
  body->SetRightingTime(0.5f);
  Limb* previous = body;
  for (int i = 1; i < parts; ++i) {
    // Parts 1 and 2 are at positive x, 3 and 4 at negative x; odd ones take positive z. Their tops
    // at 0.8 meet the body's underside.
    if (i <= 4) {
      float x = i <= 2 ? 0.7f : -0.7f;
      float z = i % 2 ? 0.3f : -0.3f;
      Massy* l = AddPartAt<Massy>(*c, "leg", {0.1f, 0.4f, 0.1f}, {x, 0.4f, z}, 0);
      l->SetPivot({0.0f, 0.4f, 0.0f});
      l->Attach(body);
      continue;
    }
    // A chain rising from the body's back, each link hanging from the one before.
    float y = 1.6f + 0.25f * static_cast<float>(i - 5);
    // The first link is centred on the body's top at 1.6 and the next at 1.85. Links are 0.24
    // tall, so neighbours nearly touch.
    Massy* s = AddPartAt<Massy>(*c, "segment", {0.15f, 0.12f, 0.15f}, {0.0f, y, 0.0f}, 0);
    s->SetPivot({0.0f, -0.12f, 0.0f});
    s->Attach(previous);
    // Moves the attachment point up the chain; legs skip this and stay on the body.
    previous = s;
  }
  c->BuildGroups();
  return c;
}

void StepCreature(SoftAnimal& creature, float step) {
  creature.PhysicsStepAll(step);
  creature.ApplyGravityAll(SoftAnimal::kGravity, step);
  creature.Animate(step);
  creature.FloorContact(nullptr, step);
}

// The argument's type picks the overload: 24 means 24 steps, one second in all, while 24.0f would
// be a single step of that length.
void StepCreature(SoftAnimal& creature, int steps) {
  for (int i = 0; i < steps; ++i) StepCreature(creature, 1.0f / 24.0f);
}

// Part order and field order both enter the hash, so changing either changes the result for the
// same state.
uint64_t HashCreatureState(const SoftAnimal& creature) {
  uint64_t h = 1469598103934665603ull;
  for (int32_t i = 0; i < creature.PartCount(); ++i) {
    const Limb& p = *creature.Part(i);
    const Placement& pose = p.Pose();
    for (float v : {pose.p.x, pose.p.y, pose.p.z, pose.q.x, pose.q.y, pose.q.z, pose.q.w,
                    p.Velocity().x, p.Velocity().y, p.Velocity().z, p.AngularVelocity().x,
                    p.AngularVelocity().y, p.AngularVelocity().z}) {
      Mix(h, v);
    }
  }
  return h;
}

bool CreatureIsSane(const SoftAnimal& creature, float tolerance) {
  for (int32_t i = 0; i < creature.PartCount(); ++i) {
    const Limb& p = *creature.Part(i);
    const Quat& q = p.Pose().q;
    if (!Finite(p.Pose().p) || !Finite(p.Velocity()) || !Finite(p.AngularVelocity())) return false;
    // A NaN length would pass the tolerance test, since comparisons with NaN are false, so
    // finiteness is checked first.
    if (!std::isfinite(q.LengthSquared()) || std::fabs(std::sqrt(q.LengthSquared()) - 1.0f) > tolerance)
      return false;
  }
  return true;
}

}  // namespace tovik::testing
