// Fitting a mesh vertex to its part: the scaled integer copy, the world point and the texel coordinates.
#pragma once

#include <cstdint>

#include "graphics/mesh_records.h"
#include "math/placement.h"
#include "math/vec3.h"

namespace tovik {

// What a mesh keeps per vertex once fitted to its part.
struct FittedVertex {
  int32_t local[3] = {0, 0, 0};  // model point times radii, times 256, truncated
  Vec3 world;                    // the scaled point in world coordinates
};

// Scales a model point (unit cube) by the part's radii; without a part the world point is the
// scaled point itself.
FittedVertex FitVertex(const Vec3& model, const Vec3& radii, const Placement* part);

// Texel coordinates, 16.16 fixed point, of a model point wrapped round a texture of w x h
// pixels: u runs once round the vertical axis, v from top (y = 1) to bottom (y = -1). A vertex
// on a face that crosses the back seam keeps to its face's side: seam +1 takes u = 0 for
// u > 0.75, seam -1 takes u = 1 for u < 0.25.
struct Texel {
  int32_t u = 0;
  int32_t v = 0;
};
Texel TexelFor(const Vec3& model, int32_t seam, int32_t width, int32_t height);

// Blending weights, 16.16, of one vertex over `count` attached parts, from its squared
// normalised distance d2[i] to each part (its point in the part's frame divided by the part's
// radii): e^-d2, none beyond 10, normalised, those at or below 0.04 dropped, normalised again.
// Writes count weights (0 for parts without influence); false when no part reaches the vertex.
bool BlendWeights(const float* d2, int count, int32_t* weights);

}  // namespace tovik
