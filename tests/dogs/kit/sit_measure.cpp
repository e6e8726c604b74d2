// Measuring a sit: rear, shoulders, front legs and head while the dog holds it.
#include "tests/dogs/kit/sit_measure.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "body/limb.h"
#include "tests/dogs/kit/live_dog.h"

namespace tovik::testing {
namespace {

// Matches LiveDog::kStep of 1/24 s, so step counts divided by this give simulated seconds.
constexpr int kPerSecond = 24;

// How far the part's long (y) axis leans from vertical, degrees.
float Lean(const Limb& part) {
  const float up = part.Pose().LocalDirToWorld(Vec3(0, 1, 0)).y;
  // Rounding can push the cosine slightly past 1, where acos gives NaN, hence the clamp. An up of
  // 0.5 gives 60 degrees, and a part turned upside down gives 180, not 0.
  return std::acos(std::fmax(-1.0f, std::fmin(1.0f, up))) * 57.29578f;
}

bool Holding(const std::string& doing) {
  return doing.find("sit_stay") != std::string::npos || doing.find("sit_hold") != std::string::npos;
}

}  // namespace

std::string SitMeasure::Text() const {
  char b[200];
  std::snprintf(b, sizeof b, "held %.1f s, rear %.3f, shoulders %.2f, front legs %.0f deg, head %.2f, trunk %.0f deg, drift %.3f",
                held / static_cast<float>(kPerSecond), rear, shoulders, lean, head, pitch, drift);
  return b;
}

// If the dog fails to load or never holds the sit long enough, held stays 0 and the 1e9 starting
// values remain, so check held before reading the rest.
SitMeasure MeasureSit(int breed, int age, float alone, unsigned seed) {
  SitMeasure m;
  LiveDog d(breed, age, seed);
  if (!d.Loaded()) return m;
  const Limb& shoulders = *d.GetDog().FindPart("Shoulders");
  const Limb& head = *d.GetDog().FindPart("Head");
  const Limb& rear = *d.GetDog().FindPart("Rear");
  const Limb* front[2] = {d.GetDog().FindPart("FrontLeftLeg"), d.GetDog().FindPart("FrontRightLeg")};
  // Standing as built, before the first step.
  const float shoulders_standing = shoulders.Pose().p.y;
  const float head_standing = head.Pose().p.y;
  d.Step(static_cast<int>(alone * kPerSecond));
  // The chest's own height cancels out, which puts the viewer 10 units along x at world height 2.
  // Post gets its address, so it has to live through the loop below.
  const Vec3 viewer = d.ChestPosition() + Vec3(10, 2 - d.ChestPosition().y, 0);
  d.Post("TrainSit", &viewer);
  int holding = 0;
  Vec3 settled;
  const bool trace = std::getenv("SIT_TRACE") != nullptr;
  for (int i = 0; i < 8 * kPerSecond; ++i) {
    d.Step();
    if (trace && i % 3 == 0) {
      const Limb& chest = *d.GetDog().GetChest();
      const Vec3 fwd = chest.Pose().LocalDirToWorld(Vec3(1, 0, 0));
      const Vec3 leg = front[0]->Pose().LocalDirToWorld(Vec3(0, -1, 0));
      const Vec3 rel = chest.Pose().WorldDirToLocal(leg);
      const Vec3 rel_right = chest.Pose().WorldDirToLocal(front[1]->Pose().LocalDirToWorld(Vec3(0, -1, 0)));
      std::printf("  %5.2f %-32s trunk %3.0f lean %4.0f side %4.0f %4.0f rel %4.0f paw %.3f sh %.2f rear %.3f yaw %.1f\n", i / 24.0f,
                  d.Doing().c_str(), std::asin(fwd.y) * 57.3f, Lean(*front[0]), std::atan2(rel.z, -rel.y) * 57.3f, std::atan2(rel_right.z, -rel_right.y) * 57.3f,
                  std::atan2(rel.x, -rel.y) * 57.3f, d.GetDog().FindPart("FrontLeftPaw")->LowestPoint().y,
                  shoulders.Pose().p.y / shoulders_standing, rear.LowestPoint().y, std::atan2(-fwd.z, fwd.x) * 57.3f);
    }
    if (!Holding(d.Doing())) {
      // Steps before the sit are skipped, but once a hold has begun the first step out of it ends
      // the measuring, so two sits are never mixed.
      if (holding > 0) break;
      continue;
    }
    ++holding;
    // Set on the 12th holding step, which is also the first one counted, so drift starts from 0. A
    // hold of 36 steps gives held = 25.
    if (holding == kPerSecond / 2) settled = shoulders.Pose().p;
    if (holding < kPerSecond / 2) continue;
    ++m.held;
    // The first counted step assigns, because fmax would never leave the 1e9 start.
    m.rear = m.held == 1 ? rear.LowestPoint().y : std::fmax(m.rear, rear.LowestPoint().y);
    m.shoulders = std::fmin(m.shoulders, shoulders.Pose().p.y / shoulders_standing);
    m.head = std::fmin(m.head, head.Pose().p.y / head_standing);
    for (const Limb* leg : front) m.lean = std::fmax(m.lean, Lean(*leg));
    // The y of the chest's forward axis is the sine of its rise: 0.5 means 30 degrees.
    const float rise = d.GetDog().GetChest()->Pose().LocalDirToWorld(Vec3(1, 0, 0)).y;
    m.pitch = std::fmin(m.pitch, std::asin(std::fmax(-1.0f, std::fmin(1.0f, rise))) * 57.29578f);
    m.drift = std::fmax(m.drift, std::fabs(shoulders.Pose().p.y - settled.y) / shoulders_standing);
  }
  return m;
}

}  // namespace tovik::testing
