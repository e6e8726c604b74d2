// LostBodyRescue: telling a lost body from one in play, and setting it down near the middle.
#include "world/lost_body_rescue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "body/limb.h"
#include "creature/soft_animal.h"
#include "platform/error_log.h"

namespace tovik {
namespace {

// Where a creature is as a whole: the mean of its parts' centres and velocities, and the
// height of its highest point.
struct Whereabouts {
  Vec3 centre;
  Vec3 velocity;
  float top = -std::numeric_limits<float>::infinity();
  bool finite = true;
};

Whereabouts Measure(const SoftAnimal& creature) {
  Whereabouts w;
  const int32_t n = creature.PartCount();
  for (int32_t i = 0; i < n; ++i) {
    const Limb& part = *creature.Part(i);
    const Vec3& at = part.Pose().p;
    w.finite = w.finite && IsFinite(at) && IsFinite(part.Velocity());
    w.centre = w.centre + at;
    w.velocity = w.velocity + part.Velocity();
    // An ellipsoid's highest point lies opposite its lowest, through the centre.
    w.top = std::max(w.top, 2.0f * at.y - part.LowestPoint().y);
  }
  w.centre = w.centre * (1.0f / static_cast<float>(n));
  w.velocity = w.velocity * (1.0f / static_cast<float>(n));
  w.finite = w.finite && std::isfinite(w.top);
  return w;
}

// Why the creature is lost to play, or empty when it is not.
std::string LostBecause(const Whereabouts& w) {
  char text[80];
  if (!w.finite) return "at a place that is not a number";
  if (w.top < 0.0f) return "under the floor";
  const float out = std::hypot(w.centre.x, w.centre.z);
  const float speed = w.velocity.Length();
  if (out > LostBodyRescue::kFarDistance) {
    std::snprintf(text, sizeof text, "%.0f units from the middle", out);
  } else if (w.centre.y > LostBodyRescue::kHighAltitude) {
    std::snprintf(text, sizeof text, "%.0f units up", w.centre.y);
  } else if (speed > LostBodyRescue::kRunawaySpeed) {
    std::snprintf(text, sizeof text, "moving %.0f units a second", speed);
  } else {
    return {};
  }
  return text;
}

bool HoldsPartOf(const SoftAnimal& creature, const SceneObject* held) {
  if (!held) return false;
  for (int32_t i = 0; i < creature.PartCount(); ++i)
    if (creature.Part(i) == held) return true;
  return false;
}

// Slots 0, 1, 2, ... lie at 0, +s, -s, +2s, ... along x, so bodies brought back in the same
// step do not land in one another.
float SlotX(int slot) {
  const float side = slot % 2 == 1 ? 1.0f : -1.0f;
  return side * LostBodyRescue::kSpacing * static_cast<float>((slot + 1) / 2);
}

}  // namespace

void LostBodyRescue::Check(const ObjectList& creatures, const SceneObject* held, float step) {
  std::erase_if(watches_, [&](const Watch& w) { return !creatures.Contains(w.creature); });
  int slot = 0;
  for (int32_t i = 0; i < creatures.Count(); ++i) {
    auto& creature = *static_cast<SoftAnimal*>(creatures.Get(i));
    if (creature.PartCount() == 0) continue;
    Watch& watch = WatchOf(creature);
    const Whereabouts where = Measure(creature);
    const std::string why = HoldsPartOf(creature, held) ? std::string() : LostBecause(where);
    if (why.empty()) {
      watch.lost_seconds = 0.0f;
      continue;
    }
    watch.lost_seconds += step;
    // A place that is not a number cannot come right by itself.
    if (where.finite && watch.lost_seconds <= kLostSeconds) continue;
    BringBack(creature, watch, slot++, why);
    watch.lost_seconds = 0.0f;
  }
}

void LostBodyRescue::Forget(const SceneObject* creature) {
  std::erase_if(watches_, [&](const Watch& w) { return w.creature == creature; });
}

LostBodyRescue::Watch& LostBodyRescue::WatchOf(const SoftAnimal& creature) {
  auto it = std::find_if(watches_.begin(), watches_.end(),
                         [&](const Watch& w) { return w.creature == &creature; });
  if (it == watches_.end()) {
    watches_.push_back(Watch{&creature, {}, {}, 0.0f});
    it = watches_.end() - 1;
  }
  // The shape is taken once, while the body is whole; a rebuilt body is taken again.
  const auto n = static_cast<size_t>(creature.PartCount());
  if (it->shape.size() != n && Measure(creature).finite) {
    const Placement& first = creature.Part(0)->Pose();
    it->shape.clear();
    for (size_t i = 0; i < n; ++i)
      it->shape.push_back(InverseCompose(first, creature.Part(static_cast<int32_t>(i))->Pose()));
    it->upright = first.q;
  }
  return *it;
}

void LostBodyRescue::BringBack(SoftAnimal& creature, const Watch& watch, int slot,
                               const std::string& why) {
  const Placement first(Vec3{SlotX(slot), 0.0f, 0.0f}, watch.upright);
  const int32_t n = creature.PartCount();
  float lowest = std::numeric_limits<float>::infinity();
  for (int32_t i = 0; i < n; ++i) {
    Limb& part = *creature.Part(i);
    const auto k = static_cast<size_t>(i);
    part.PlaceAt(Compose(first, k < watch.shape.size() ? watch.shape[k] : Placement()));
    part.SetVelocity(Vec3{});
    part.SetAngularVelocity(Vec3{});
    lowest = std::min(lowest, part.LowestPoint().y);
  }
  const Vec3 lift{0.0f, kDropHeight - lowest, 0.0f};
  for (int32_t i = 0; i < n; ++i) {
    Limb& part = *creature.Part(i);
    part.PlaceAt(Placement(part.Pose().p + lift, part.Pose().q));
    part.MarkChanged();
  }
  creature.MarkChanged();
  const Limb& named = *creature.Part(0);
  LogError("world: a body of %d parts (first \"%s\") lost %s was set down near the middle", n,
           named.HasName() ? named.Name().c_str() : named.ClassName(), why.c_str());
}

}  // namespace tovik
