// Mesh: building from triangles, fitting and blending, texel coordinates, projection and drawing.
#include "body/mesh.h"

#include <bit>
#include <functional>

#include "body/ellipsoid_mesh_fit.h"
#include "graphics/mesh_projection.h"
#include "graphics/mesh_rasterizer.h"
#include "graphics/surface.h"

namespace tovik {
namespace {

// -1, 0 or +1: which side of the back seam (x <= 0, split by the sign of z) a triangle lies on.
int32_t SeamMark(const Vec3& a, const Vec3& b, const Vec3& c) {
  // Corners with x > 0 cast no vote, so a triangle wholly at x > 0 gets 0, and so does one whose
  // votes cancel, such as z of 1 and -1 at x <= 0 with the third corner at x > 0.
  int32_t sum = 0;
  for (const Vec3* p : {&a, &b, &c}) {
    if (p->x <= 0.0f) sum += p->z >= 0.0f ? 1 : -1;
  }
  return (sum > 0) - (sum < 0);
}

// The shifts of the running hash make the order of mixing count, so points with swapped
// coordinates usually land apart.
size_t Mix(size_t h, size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); }

// Takes 64 bits so that the sum of two 32-bit values reaches the clamp before it can overflow.
int32_t Clamp30(int64_t v) {
  constexpr int64_t kLimit = int64_t{1} << 30;
  return static_cast<int32_t>(v < -kLimit ? -kLimit : v > kLimit ? kLimit : v);
}

}  // namespace

size_t Mesh::PointHash::operator()(const Vec3& p) const {
  // Adding 0 turns -0 into +0, which compares equal to it.
  size_t h = std::bit_cast<uint32_t>(p.x + 0.0f);
  h = Mix(h, std::bit_cast<uint32_t>(p.y + 0.0f));
  return Mix(h, std::bit_cast<uint32_t>(p.z + 0.0f));
}

// The hash depends on the order of the pair, so FindOrAddEdge sorts the two pointers before every
// lookup.
size_t Mesh::PairHash::operator()(const std::pair<const MeshVertex*, const MeshVertex*>& e) const {
  return Mix(std::hash<const void*>()(e.first), std::hash<const void*>()(e.second));
}

Mesh::Mesh() = default;
Mesh::~Mesh() = default;

// The lists own the vertices, edges and faces, and the other containers point into them, so all
// must be emptied together. Resetting the fit makes the next Fit work out new vertices even for
// unchanged radii. The texture stays set.
void Mesh::Clear() {
  lists_ = MeshLists();
  face_order_.clear();
  influences_.clear();
  unreached_.clear();
  vertices_at_.clear();
  edges_between_.clear();
  bounds_ = Rect{};
  fitted_ = FitState();
}

// A point holds at most two vertices, one for each side of the seam, so that SetTexture can give
// them different texel coordinates. An unmarked triangle takes whichever vertex it finds first. If
// a point is added with seam 0, then 1, then -1, the second call marks the existing vertex and the
// third adds a new one.
MeshVertex* Mesh::FindOrAddVertex(const Vec3& point, int32_t seam) {
  std::vector<MeshVertex*>& same = vertices_at_[point];
  for (MeshVertex* v : same) {
    if (seam == 0 || v->seam == seam) return v;
    if (v->seam == 0) {
      v->seam = seam;
      return v;
    }
  }
  PlaceFittedVertices();  // the vertices there so far keep their fitted points
  auto v = std::make_unique<MeshVertex>();
  v->model = v->world = point;
  v->seam = seam;
  same.push_back(v.get());
  lists_.vertices.push_back(std::move(v));
  return lists_.vertices.back().get();
}

MeshEdge* Mesh::FindOrAddEdge(MeshVertex* a, MeshVertex* b) {
  // Either direction joins the same two vertices.
  std::pair<const MeshVertex*, const MeshVertex*> key =
      std::less<const MeshVertex*>()(a, b) ? std::make_pair(a, b) : std::make_pair(b, a);
  // The lookup inserts a null entry for a new pair, which is how a missing edge is recognised. The
  // edge keeps the direction of the first triangle that asked for it.
  MeshEdge*& found = edges_between_[key];
  if (found) return found;
  auto e = std::make_unique<MeshEdge>();
  e->top = a;
  e->bottom = b;
  found = e.get();
  lists_.edges.push_back(std::move(e));
  return found;
}

void Mesh::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
  // One mark serves all three corners, so a corner at x > 0 also takes the side of its triangle.
  const int32_t seam = SeamMark(a, b, c);
  MeshVertex* p = FindOrAddVertex(a, seam);
  MeshVertex* q = FindOrAddVertex(b, seam);
  MeshVertex* r = FindOrAddVertex(c, seam);
  auto f = std::make_unique<MeshFace>();
  f->p = p, f->q = q, f->r = r;
  f->e0 = FindOrAddEdge(r, p);
  f->e2 = FindOrAddEdge(q, r);
  f->e1 = FindOrAddEdge(p, q);
  face_order_.push_back(f.get());
  lists_.faces.push_back(std::move(f));
}

void Mesh::Fit(const Vec3& radii, const Placement& placement) {
  // A part refits on every move, but only its radii change the vertices' integer copies, and
  // only binding reads the world points: those are worked out from the last fit when needed.
  const bool same_shape = fitted_.count == lists_.vertices.size() && fitted_.radii == radii;
  radii_ = radii;
  fitted_.radii = radii;
  fitted_.placement = placement;
  fitted_.count = lists_.vertices.size();
  fitted_.world_pending = true;
  // The integer copies depend on the model point and radii alone, so a plain move ends here with
  // just the new placement stored. Added vertices change the count and force the loop.
  if (same_shape) return;
  for (auto& v : lists_.vertices) {
    FittedVertex f = FitVertex(v->model, radii, nullptr);
    for (int i = 0; i < 3; ++i) v->local[i] = f.local[i];
  }
}

void Mesh::PlaceFittedVertices() {
  if (!fitted_.world_pending) return;
  fitted_.world_pending = false;
  // Vertices are only ever appended, so the first `count` are the ones the last Fit saw; later
  // ones keep the world point they were created with.
  for (size_t i = 0; i < fitted_.count && i < lists_.vertices.size(); ++i) {
    MeshVertex& v = *lists_.vertices[i];
    v.world = FitVertex(v.model, fitted_.radii, &fitted_.placement).world;
  }
}

// Shares each vertex among the parts by its distance from them as they stand now. The placements
// are kept as pointers and read again at each projection, so the mesh follows the parts without a
// new Bind, and they must outlive the binding. An empty list returns the mesh to rigid projection.
void Mesh::Bind(const std::vector<MeshPart>& parts) {
  PlaceFittedVertices();
  influences_.assign(parts.size(), MeshInfluence());
  unreached_.clear();
  for (size_t i = 0; i < parts.size(); ++i) influences_[i].placement = parts[i].placement;
  std::vector<float> d2(parts.size());
  std::vector<int32_t> weights(parts.size());
  for (auto& v : lists_.vertices) {
    for (size_t i = 0; i < parts.size(); ++i) {
      const Vec3 l = parts[i].placement->WorldToLocal(v->world);
      const Vec3& r = parts[i].radii;
      const Vec3 n(l.x / r.x, l.y / r.y, l.z / r.z);  // a zero radius gives no influence
      // Squared distance in units of the part's radii: with radii (2, 1, 1), the local point (2,
      // 0, 0) gives 1, which is exactly on the surface.
      d2[i] = Dot(n, n);
    }
    if (!BlendWeights(d2.data(), static_cast<int>(parts.size()), weights.data())) {
      unreached_.push_back(v.get());
      continue;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
      if (weights[i] == 0) continue;
      // Unit radii, because this point is already at full size in the part's frame, unlike a model
      // point.
      FittedVertex f = FitVertex(parts[i].placement->WorldToLocal(v->world), {1, 1, 1}, nullptr);
      MeshInfluenceEntry entry{v.get(), weights[i], {f.local[0], f.local[1], f.local[2]}};
      influences_[i].entries.push_back(entry);
    }
  }
}

void Mesh::SetTexture(Surface* texture) {
  texture_ = texture;
  texture_rows_.clear();
  texture_bits_ = nullptr;
  if (!texture) return;
  // Texel coordinates are worked out here for the vertices present and this texture's size, so
  // triangles added later need another SetTexture.
  for (auto& v : lists_.vertices) {
    Texel t = TexelFor(v->model, v->seam, texture->Width(), texture->Height());
    v->u = t.u, v->v = t.v;
  }
  // A failure here can be ignored, since Draw refreshes the rows again before using them.
  RefreshTextureRows();
}

bool Mesh::RefreshTextureRows() {
  if (texture_->Flush() != 0 || !texture_->HasPixels()) return false;
  // The row pointers stay good only while the pixels remain at the same address with the same
  // height; otherwise all are fetched anew.
  if (texture_bits_ == texture_->Bits() && texture_rows_.size() == static_cast<size_t>(texture_->Height()))
    return true;
  texture_rows_.resize(texture_->Height());
  for (int i = 0; i < texture_->Height(); ++i) texture_rows_[i] = texture_->RowPointer(i);
  texture_bits_ = texture_->Bits();
  return true;
}

void Mesh::ProjectRigid(const Camera& camera) {
  MeshTransform t = SetUpMeshTransform(camera, *part_);
  if (!t.usable) return;
  for (auto& v : lists_.vertices) {
    MeshPoint p = ApplyMeshTransform(t, v->local);
    v->screen_x = p.x, v->screen_y = p.y, v->depth = p.depth;
  }
}

void Mesh::ProjectBlended(const Camera& camera) {
  for (const MeshInfluence& influence : influences_) {
    MeshTransform t = SetUpMeshTransform(camera, *influence.placement);
    if (!t.usable) continue;
    for (const MeshInfluenceEntry& e : influence.entries) {
      MeshPoint p = ApplyMeshTransform(t, e.local);
      MeshVertex& v = *e.vertex;
      // Each part adds its weighted share to what Project set to zero. With two parts of half
      // weight projecting x to 100 and 200, the vertex ends at 50 + 100 = 150.
      v.screen_x = Clamp30(int64_t{v.screen_x} + Round16(e.weight, p.x));
      v.screen_y = Clamp30(int64_t{v.screen_y} + Round16(e.weight, p.y));
      v.depth = Clamp30(int64_t{v.depth} + Round16(e.weight, p.depth));
    }
  }
  // What no bound part reaches rides with the part itself rather than sitting at the corner.
  MeshTransform own = SetUpMeshTransform(camera, *part_);
  if (!own.usable) return;
  for (MeshVertex* v : unreached_) {
    MeshPoint p = ApplyMeshTransform(own, v->local);
    v->screen_x = p.x, v->screen_y = p.y, v->depth = p.depth;
  }
}

int32_t Mesh::Project(const Camera& camera) {
  if (!part_) return 0;
  // Blending sums into these fields, so the last frame's values must go first. Vertices whose
  // transform is unusable stay at zero.
  for (auto& v : lists_.vertices) v->screen_x = v->screen_y = v->depth = 0;
  if (influences_.empty())
    ProjectRigid(camera);
  else
    ProjectBlended(camera);
  // Must follow the projection: the bounds come from the new screen positions, and textured
  // drawing and hit testing use them until the next Project.
  bounds_ = FinishMeshProjection(lists_);
  return 0;
}

int32_t Mesh::Draw(Surface& surface, const Rect& clip) {
  if (!texture_) {
    DrawFlatMesh(surface, lists_, colour_);
    return 0;
  }
  // Without readable texture pixels nothing is drawn, and the 1 reports it.
  if (!RefreshTextureRows()) return 1;
  MeshTexture t{texture_rows_.data(), texture_->Width(), texture_->Height()};
  DrawTexturedMesh(surface, &clip, bounds_, lists_, t);
  return 0;
}

int32_t Mesh::DrawMeshOutline(Surface& surface) {
  DrawMeshSilhouette(surface, lists_);
  return 0;
}

int32_t Mesh::HitTestMesh(int32_t x, int32_t y) const { return HitTestMeshFaces(lists_, bounds_, x, y); }

}  // namespace tovik
