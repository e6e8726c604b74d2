// Fixed-point projection of a mesh: one division per part, integer dot products per vertex, and
// the per-frame set-up of its edges and faces.
#pragma once

#include <cstdint>

#include "graphics/mesh_records.h"
#include "graphics/rect.h"
#include "math/placement.h"

namespace tovik {

class Camera;

// A part's placement seen by the camera, scaled once by the depth of the part's centre (weak
// perspective): a local point i (times 256) lands at x0 + ax . i, y0 + ay . i (16.16 pixels)
// with depth az . i (16.16 world units from the centre).
struct MeshTransform {
  bool usable = false;  // false when the part's centre is at or behind the eye
  int32_t x0 = 0, y0 = 0;
  int32_t ax[3] = {0, 0, 0}, ay[3] = {0, 0, 0}, az[3] = {0, 0, 0};
};

MeshTransform SetUpMeshTransform(const Camera& camera, const Placement& part);

// The screen x, y and depth of a local point (times 256), each limited to +-2^30.
struct MeshPoint {
  int32_t x = 0, y = 0, depth = 0;
};
MeshPoint ApplyMeshTransform(const MeshTransform& t, const int32_t local[3]);

// Orders the edge's ends by screen y and works out its slopes per scanline.
void EdgeSetup(MeshEdge& edge);
// Turns the face's edges so that e0 and e1 start at its top vertex, decides whether it faces
// the viewer (counting it on its edges) and sums its depth.
void FaceSetup(MeshFace& face);
// After the vertices were placed: every edge and face set up, edges sorted by their top's
// screen y, faces by their top's. Answers the screen rectangle of the vertices.
Rect FinishMeshProjection(MeshLists& lists);

}  // namespace tovik
