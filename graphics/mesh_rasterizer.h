// Drawing a projected mesh: flat faces, the textured scanline rasteriser, the silhouette and the hit test.
#pragma once

#include <cstdint>

#include "graphics/mesh_records.h"
#include "graphics/rect.h"

namespace tovik {

class Surface;

// The texture as the rasteriser reads it: one pointer per row, counted from the top.
struct MeshTexture {
  const uint8_t* const* rows = nullptr;
  int32_t width = 0;   // texels
  int32_t height = 0;
};

// Every front-facing face filled in colour with the surface's depth-tested polygon fill, in
// face order. No clipping beyond the surface's own.
void DrawFlatMesh(Surface& surface, const MeshLists& lists, uint8_t colour);

// Scanline by scanline within the surface, clip (when given) and bounds: edges enter an active
// edge list as the scanline reaches their top, faces an active face list kept farthest first,
// and each active face fills its span with texels interpolated affinely in 16.16. Nearer faces
// cover farther ones on each row; there is no depth test against the rest of the scene.
void DrawTexturedMesh(Surface& surface, const Rect* clip, const Rect& bounds, MeshLists& lists,
                      const MeshTexture& texture);

// The edges between a face turned toward the viewer and one turned away (or a free border),
// as 1-pixel lines in palette index 255.
void DrawMeshSilhouette(Surface& surface, const MeshLists& lists);

// 1 when (x, y) lies inside bounds and within the screen extent of a front-facing face.
int32_t HitTestMeshFaces(const MeshLists& lists, const Rect& bounds, int32_t x, int32_t y);

}  // namespace tovik
