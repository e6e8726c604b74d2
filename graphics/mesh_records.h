// Records of a triangle mesh: shared vertices, edges and faces with their fixed-point screen values.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "math/placement.h"
#include "math/vec3.h"

namespace tovik {

// Fixed point with 16 fractional bits ("16.16"): pixel p is p * 65536.
inline constexpr int32_t kFixedOne = 65536;

// Clamped truncation for fixed-point values: a C cast toward zero, limited to +-2^30 (0 for
// a value that is not a number).
inline int32_t TruncFixed(double v) {
  constexpr double kLimit = 1073741824.0;
  if (!(v == v)) return 0;
  if (v > kLimit) return 1 << 30;
  if (v < -kLimit) return -(1 << 30);
  return static_cast<int32_t>(v);
}

// (a * b + 0.5) >> 16 in 64 bits, limited to the 32-bit range.
inline int32_t Round16(int64_t a, int64_t b) {
  int64_t r = (a * b + 32768) >> 16;
  if (r > INT32_MAX) return INT32_MAX;
  if (r < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(r);
}

struct MeshVertex {
  Vec3 model;                  // the point as read, inside the unit cube
  Vec3 world;                  // the fitted point, world units
  int32_t seam = 0;            // -1, 0 or +1: which side of the texture's back seam it keeps to
  int32_t local[3] = {0, 0, 0};  // model point times the part's radii, times 256
  int32_t screen_x = 0;        // 16.16 surface pixels
  int32_t screen_y = 0;
  int32_t depth = 0;           // 16.16 world units along the camera's z, from the part's centre
  int32_t u = 0;               // 16.16 texels
  int32_t v = 0;
};

// Running values are kept in 64 bits: a slope times the rows of a tall surface must not wrap.
struct MeshEdge {
  MeshEdge* prev = nullptr;  // links of the active edge list while a mesh is drawn
  MeshEdge* next = nullptr;
  MeshVertex* top = nullptr;     // the end with the smaller screen y after every projection
  MeshVertex* bottom = nullptr;
  int64_t x = 0, u = 0, v = 0;          // 16.16 values on the scanline being drawn
  int64_t dxdy = 0, dudy = 0, dvdy = 0;  // 16.16 change per scanline
  int64_t depth_sum = 0;                 // depth of both ends added
  int32_t visible_faces = 0;             // front-facing faces that use the edge
};

enum class MeshFaceState : int32_t { kIdle = 0, kUpper = 1, kLower = 2, kSkipped = 3 };

struct MeshFace {
  MeshFace* prev = nullptr;  // links of the active face list while a mesh is drawn
  MeshFace* next = nullptr;
  MeshVertex* p = nullptr;
  MeshVertex* q = nullptr;
  MeshVertex* r = nullptr;
  // Made as r-p, p-q and q-r; after every projection e0 and e1 meet at the face's top vertex
  // and e2 joins the other two.
  MeshEdge* e0 = nullptr;
  MeshEdge* e1 = nullptr;
  MeshEdge* e2 = nullptr;
  int32_t visible = 0;
  MeshFaceState state = MeshFaceState::kIdle;
  MeshEdge* left = nullptr;  // while drawn
  MeshEdge* right = nullptr;
  int64_t depth = 0;  // twice the sum of its vertices' depths
};

// How strongly one vertex follows one attached part.
struct MeshInfluenceEntry {
  MeshVertex* vertex = nullptr;
  int32_t weight = 0;            // 16.16; a vertex's weights add up to about 1
  int32_t local[3] = {0, 0, 0};  // the vertex's world point in that part's frame, times 256
};

// The vertices one attached part carries when a mesh stretches over several parts.
struct MeshInfluence {
  std::vector<MeshInfluenceEntry> entries;
  const Placement* placement = nullptr;  // the attached part's pose, read at every projection
};

// The shape's lists; the mesh owns every record.
struct MeshLists {
  std::vector<std::unique_ptr<MeshVertex>> vertices;
  std::vector<std::unique_ptr<MeshEdge>> edges;
  std::vector<std::unique_ptr<MeshFace>> faces;
};

}  // namespace tovik
