// Pictures of a dog for tests: one view of it on a plain floor, drawn as the world draws it
// (shadows first, then the parts with their lit crescents).
#pragma once

#include <cstdint>

#include "math/quat.h"
#include "math/vec3.h"
#include "dog/dog.h"
#include "graphics/masked_surface.h"

namespace tovik::testing {

inline constexpr uint8_t kViewFloor = 64;         // floor index; its shadowed twin is | 16
inline constexpr uint8_t kViewFirstColour = 100;  // the dog's first palette entry

// Sizes `view` to w x h, gives it the test palette and draws the dog seen from `eye`, turned
// by `turn`, with that focal length.
void DrawDogView(Dog& dog, MaskedSurface& view, int w, int h, const Vec3& eye, const Quat& turn, float focal);

// Views round a dog standing at `centre`, `distance` away and a little above it.
enum class Side { kFront, kSide, kTop };
void DrawDogFrom(Dog& dog, MaskedSurface& view, int w, int h, const Vec3& centre, float distance, Side side);

}  // namespace tovik::testing
