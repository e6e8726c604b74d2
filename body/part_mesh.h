// PartMesh: what a body part needs of a triangle mesh that replaces its ellipsoid shape.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "math/placement.h"
#include "math/vec3.h"
#include "graphics/rect.h"

namespace tovik {

class Camera;
class Surface;
class TextureImage;

// One of the parts a mesh stretches over: its pose (read at every projection, so it must
// outlive the mesh's use of it) and its semi-axes, world units.
struct MeshPart {
  const Placement* placement = nullptr;
  Vec3 radii;
};

// A mesh carried by a part: the part calls these in place of its own ellipse operations.
class PartMesh {
 public:
  virtual ~PartMesh() = default;
  virtual int32_t Project(const Camera& camera) = 0;
  virtual Rect GetBounds() const = 0;
  virtual int32_t Draw(Surface& surface, const Rect& clip) = 0;
  virtual int32_t DrawMeshOutline(Surface& surface) = 0;
  // 1 when surface pixel (x, y) is on the mesh.
  virtual int32_t HitTestMesh(int32_t x, int32_t y) const = 0;
  // The pose of the part that carries the mesh (null: none, nothing is projected).
  virtual void SetPart(const Placement* part) = 0;
  // Scales the model points by the part's radii and places them with the part's placement.
  virtual void Fit(const Vec3& radii, const Placement& placement) = 0;
  // Weighs every vertex toward each of the parts by its distance from them, so the mesh
  // stretches between them as they move.
  virtual void Bind(const std::vector<MeshPart>& parts) = 0;
  virtual void SetColour(uint8_t first_index) = 0;
  // The part's texture (owned by the part), or null for flat faces.
  virtual void SetTexture(Surface* texture) = 0;
};

// Loaders the program installs once meshes and bitmaps can be read; a part without them keeps
// its ellipsoid shape. A mesh loader given a null name makes an empty mesh; both answer null
// (after logging why) when the file cannot be used.
struct PartMeshLoaders {
  std::unique_ptr<PartMesh> (*load_mesh)(const char* file) = nullptr;
  std::unique_ptr<TextureImage> (*load_texture)(const char* file) = nullptr;
};

}  // namespace tovik
