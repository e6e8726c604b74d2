// DXF import: the 3DFACE entities of a drawing as a mesh normalised into the unit cube.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "math/vec3.h"

namespace tovik {

class Mesh;

// What a read found, for diagnostics and the data tool.
struct DxfReport {
  int32_t triangles = 0;       // added to the mesh
  int32_t rejected_faces = 0;  // 3DFACEs with repeated, missing or unusable corners, skipped
  bool has_entities = false;   // an ENTITIES section was found
  Vec3 low, high;              // running bounds of every coordinate read (before normalising)
  // Why the file, or the rest of it, was not used; empty when it was read whole.
  std::string refusal;
};

// The largest number of triangles a drawing may give; the rest of a bigger one is left out.
inline constexpr int32_t kMaxDxfTriangles = 65536;
// Coordinates beyond this size (drawing units) are not numbers the mesh can scale.
inline constexpr double kMaxDxfCoordinate = 1e15;

// Reads the drawing at path (a file system path) into mesh, which is emptied first. 0 when the
// file was read (an ENTITIES section that never ends, or damage, reads as far as it goes);
// 1 when path is null or the file cannot be opened, and the mesh is then the built-in
// default shape. Reasons are logged.
int32_t ReadDxf(Mesh& mesh, const char* path, DxfReport* report = nullptr);
// The same for a drawing in memory; name appears in the logged reasons.
int32_t ReadDxfText(Mesh& mesh, std::string_view text, const std::string& name, DxfReport* report = nullptr);

// A closed sphere-like mesh on the unit sphere: rings at 0, 40 and 68 degrees above and below
// the equator and the two poles, 12 points round each ring.
void MakeDefaultMeshShape(Mesh& mesh);

}  // namespace tovik
