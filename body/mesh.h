// Mesh: a triangle mesh that replaces a body part's ellipsoid, drawn flat or textured.
#pragma once

#include <cstdint>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "body/part_mesh.h"
#include "graphics/mesh_records.h"

namespace tovik {

class Mesh : public PartMesh {
 public:
  Mesh();
  ~Mesh() override;
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  // The vertices in 16.16 pixels by the part's placement (or blended over the bound parts),
  // then the edges and faces set up and ordered for drawing.
  int32_t Project(const Camera& camera) override;
  Rect GetBounds() const override { return bounds_; }
  // Textured: the scanline rasteriser within the surface, clip and bounds; 1 when the texture
  // has no pixels. Flat: every front-facing face in the part's colour, clip not used.
  int32_t Draw(Surface& surface, const Rect& clip) override;
  int32_t DrawMeshOutline(Surface& surface) override;
  int32_t HitTestMesh(int32_t x, int32_t y) const override;
  void SetPart(const Placement* part) override { part_ = part; }
  void Fit(const Vec3& radii, const Placement& placement) override;
  void Bind(const std::vector<MeshPart>& parts) override;
  void SetColour(uint8_t first_index) override { colour_ = first_index; }
  // Texel coordinates of every vertex for that texture (spherical mapping round the y axis).
  void SetTexture(Surface* texture) override;

  // Adds the triangle of three model points, sharing vertices and edges with the triangles of
  // the same seam mark (or none) already there.
  void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
  // The first vertex at exactly that point that accepts the seam mark, or a new one.
  MeshVertex* FindOrAddVertex(const Vec3& point, int32_t seam);
  // Destroys every vertex, edge and face.
  void Clear();

  // The model's bounding box before it was normalised into the unit cube.
  void SetExtent(const Vec3& centre, const Vec3& half_extent) {
    centre_ = centre;
    half_extent_ = half_extent;
  }
  const Vec3& Centre() const { return centre_; }
  const Vec3& HalfExtent() const { return half_extent_; }

  const MeshLists& Lists() const { return lists_; }
  size_t VertexCount() const { return lists_.vertices.size(); }
  size_t EdgeCount() const { return lists_.edges.size(); }
  size_t FaceCount() const { return lists_.faces.size(); }
  // The faces in the order they were added (the lists are reordered by every projection).
  const std::vector<MeshFace*>& FacesInOrder() const { return face_order_; }
  const std::vector<MeshInfluence>& Influences() const { return influences_; }

 private:
  struct PointHash {
    size_t operator()(const Vec3& p) const;
  };
  struct PairHash {
    size_t operator()(const std::pair<const MeshVertex*, const MeshVertex*>& e) const;
  };

  MeshEdge* FindOrAddEdge(MeshVertex* a, MeshVertex* b);
  void ProjectBlended(const Camera& camera);
  void ProjectRigid(const Camera& camera);
  bool RefreshTextureRows();
  // Writes the world points of the last fit into the vertices that were there then.
  void PlaceFittedVertices();

  // The last fit: its radii and placement, how many vertices it covered, and whether their world
  // points still wait to be written.
  struct FitState {
    Vec3 radii{NAN, NAN, NAN};
    Placement placement;
    size_t count = 0;
    bool world_pending = false;
  };

  MeshLists lists_;
  std::vector<MeshFace*> face_order_;
  std::vector<MeshInfluence> influences_;
  std::vector<MeshVertex*> unreached_;  // vertices no bound part reaches: they follow the part
  Surface* texture_ = nullptr;
  std::vector<const uint8_t*> texture_rows_;
  const uint8_t* texture_bits_ = nullptr;  // the pixels the rows point into
  const Placement* part_ = nullptr;
  Vec3 half_extent_{1.0f, 1.0f, 1.0f};
  Vec3 centre_;
  Vec3 radii_{1.0f, 1.0f, 1.0f};
  uint8_t colour_ = 0;
  Rect bounds_;
  FitState fitted_;
  // Building indexes: vertices by point (in order), edges by their two ends.
  std::unordered_map<Vec3, std::vector<MeshVertex*>, PointHash> vertices_at_;
  std::unordered_map<std::pair<const MeshVertex*, const MeshVertex*>, MeshEdge*, PairHash> edges_between_;
};

}  // namespace tovik
