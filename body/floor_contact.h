// FloorContact: the rolling contact of a rigid group of body parts with the floor y = 0.
#pragma once

#include <cstdint>

#include "math/vec3.h"

namespace tovik {

class Limb;

// How deep a part may stay in the floor after its group's contact: deeper is lifted out.
inline constexpr float kFloorTolerance = 0.02f;  // units

// One part's touch of the floor in this step (world coordinates).
struct ContactRecord {
  Vec3 point;     // the part's lowest point, below the floor
  Vec3 velocity;  // of the material point there, units per second
  Vec3 lever;     // from the group root's centre to the point
  Vec3 spin;      // turn rate a merge of two contacts leaves about the vertical, radians/s
  Vec3 drag;      // pull back toward the anchor, units
};
static_assert(sizeof(ContactRecord) == 60);

// What a part remembers between steps: how long it has touched, and where.
struct ContactMemory {
  int32_t count = 0;  // 0 not touching, 1 first step, 2 touching longer
  Vec3 anchor_local;  // the last contact point in the part's own frame
  Vec3 anchor_world;  // the floor point the part is held to
};
static_assert(sizeof(ContactMemory) == 28);

// Called for each part that touches the floor in a step.
using ContactHookFn = void (*)(void* context, Limb& part);

// Resolves the floor contact of one rigid group: parts[0] is the group's root, the others
// parts whose root it is; records and memory hold one entry per part. The deepest touching
// point (after merging all contacts into one) is lifted to the floor and its velocity
// cancelled, sliding parts are dragged back toward their anchors, every part commits, the
// parts riding on the root are carried to where it went, and a group still deeper than
// kFloorTolerance is raised by the rest.
void ResolveFloorContact(Limb* const* parts, int32_t count, ContactRecord* records,
                         ContactMemory* memory, ContactHookFn hook = nullptr,
                         void* hook_context = nullptr);

// After every group's contact: a group whose root stands on planting legs rests on them now
// (Limb::CarryOnLegs), and the parts riding on it are carried along.
void CarryOnLegs(Limb* const* parts, int32_t count);

// Merges contact b into a for a body of gyration radius k (units): a moves toward b when the
// body would pivot about a point between them.
void MergeContacts(ContactRecord& a, const ContactRecord& b, float k);

}  // namespace tovik
