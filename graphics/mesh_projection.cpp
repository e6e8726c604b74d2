// Mesh projection: the transform set-up, vertices to 16.16 pixels, edge slopes, face facing and order.
#include "graphics/mesh_projection.h"

#include <algorithm>

#include "graphics/camera.h"
#include "math/mat3.h"

namespace tovik {
namespace {

int32_t Clamp30(int64_t v) {
  constexpr int64_t kLimit = int64_t{1} << 30;
  return static_cast<int32_t>(std::clamp(v, -kLimit, kLimit));
}

int64_t Dot3(const int32_t a[3], const int32_t i[3]) {
  return int64_t{a[0]} * i[0] + int64_t{a[1]} * i[1] + int64_t{a[2]} * i[2];
}

// (d << 16) / dy in 64 bits, limited to 32 bits.
int64_t Slope(int64_t d, int64_t dy) {
  return std::clamp<int64_t>(d * kFixedOne / dy, INT32_MIN, INT32_MAX);
}

// Insertion sort by a key: from one frame to the next the order changes little, so this is about
// one pass; equal keys keep their order.
template <class T, class Key>
void SortByKey(std::vector<std::unique_ptr<T>>& items, Key key) {
  for (size_t i = 1; i < items.size(); ++i) {
    if (!(key(*items[i]) < key(*items[i - 1]))) continue;
    std::unique_ptr<T> item = std::move(items[i]);
    const int32_t k = key(*item);
    size_t j = i;
    for (; j > 0 && k < key(*items[j - 1]); --j) items[j] = std::move(items[j - 1]);
    items[j] = std::move(item);
  }
}

}  // namespace

MeshTransform SetUpMeshTransform(const Camera& camera, const Placement& part) {
  MeshTransform t;
  Placement view = InverseCompose(camera.Pose(), part);
  double s = static_cast<double>(camera.K()) * view.p.z;
  if (!(s > 0.0)) return t;
  t.x0 = TruncFixed((view.p.x / s + camera.CentreX()) * 65536.0);
  t.y0 = TruncFixed((camera.CentreY() - view.p.y / s) * 65536.0);
  Mat3 m = view.q.ToMatrix();
  for (int r = 0; r < 3; ++r) {
    t.ax[r] = TruncFixed(256.0 * m.row[r].x / s);
    t.ay[r] = TruncFixed(-256.0 * m.row[r].y / s);
    t.az[r] = TruncFixed(256.0 * m.row[r].z);
  }
  t.usable = true;
  return t;
}

MeshPoint ApplyMeshTransform(const MeshTransform& t, const int32_t local[3]) {
  return {Clamp30(t.x0 + Dot3(t.ax, local)), Clamp30(t.y0 + Dot3(t.ay, local)), Clamp30(Dot3(t.az, local))};
}

void EdgeSetup(MeshEdge& e) {
  if (e.bottom->screen_y < e.top->screen_y) std::swap(e.top, e.bottom);
  const int64_t dy = int64_t{e.bottom->screen_y} - e.top->screen_y;
  if (dy < kFixedOne) {
    e.dxdy = e.dudy = e.dvdy = 0;
  } else {
    e.dxdy = Slope(int64_t{e.bottom->screen_x} - e.top->screen_x, dy);
    e.dudy = Slope(int64_t{e.bottom->u} - e.top->u, dy);
    e.dvdy = Slope(int64_t{e.bottom->v} - e.top->v, dy);
  }
  e.depth_sum = int64_t{e.top->depth} + e.bottom->depth;
  e.visible_faces = 0;
}

void FaceSetup(MeshFace& f) {
  if (f.e1->top->screen_y < f.e0->top->screen_y) {
    MeshEdge* e0 = f.e0;
    f.e0 = f.e1, f.e1 = f.e2, f.e2 = e0;
  } else if (f.e2->top->screen_y < f.e1->top->screen_y) {
    MeshEdge* e2 = f.e2;
    f.e2 = f.e1, f.e1 = f.e0, f.e0 = e2;
  }
  // Coarse cross product of two sides (12 fractional bits dropped): screen y grows downward, so
  // a face wound clockwise as the viewer sees it comes out at or below zero.
  const MeshVertex &p = *f.p, &q = *f.q, &r = *f.r;
  int64_t c = ((int64_t{r.screen_x} - q.screen_x) >> 12) * ((int64_t{q.screen_y} - p.screen_y) >> 12) -
              ((int64_t{q.screen_x} - p.screen_x) >> 12) * ((int64_t{r.screen_y} - q.screen_y) >> 12);
  f.visible = c <= 0 ? 1 : 0;
  if (f.visible) {
    ++f.e0->visible_faces, ++f.e1->visible_faces, ++f.e2->visible_faces;
  }
  f.state = MeshFaceState::kIdle;
  f.depth = f.e1->depth_sum + f.e0->depth_sum + f.e2->depth_sum;
}

Rect FinishMeshProjection(MeshLists& lists) {
  for (auto& e : lists.edges) EdgeSetup(*e);
  for (auto& f : lists.faces) FaceSetup(*f);
  SortByKey(lists.edges, [](const MeshEdge& e) { return e.top->screen_y; });
  SortByKey(lists.faces, [](const MeshFace& f) { return f.e0->top->screen_y; });
  if (lists.vertices.empty()) return Rect{};
  const MeshVertex& first = *lists.vertices.front();
  Rect r{first.screen_x >> 16, first.screen_y >> 16, first.screen_x >> 16, first.screen_y >> 16};
  for (const auto& v : lists.vertices) ExtendByPoint(&r, v->screen_x >> 16, v->screen_y >> 16);
  return r;
}

}  // namespace tovik
