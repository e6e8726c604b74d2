// Mesh rasteriser: flat faces, the scanline fill with active edge and face lists, silhouette, hit test.
#include "graphics/mesh_rasterizer.h"

#include <algorithm>

#include "graphics/surface.h"

namespace tovik {
namespace {

// An intrusive doubly linked list over records with prev and next links.
template <class T>
struct Chain {
  T* head = nullptr;
  T* tail = nullptr;

  void Clear() { head = tail = nullptr; }
  void PushFront(T* item) {
    item->prev = nullptr, item->next = head;
    (head ? head->prev : tail) = item;
    head = item;
  }
  // Before `at`, or at the end when at is null.
  void InsertBefore(T* at, T* item) {
    if (!at) {
      item->prev = tail, item->next = nullptr;
      (tail ? tail->next : head) = item;
      tail = item;
      return;
    }
    item->next = at, item->prev = at->prev;
    (at->prev ? at->prev->next : head) = item;
    at->prev = item;
  }
  void Remove(T* item) {
    (item->prev ? item->prev->next : head) = item->next;
    (item->next ? item->next->prev : tail) = item->prev;
    item->prev = item->next = nullptr;
  }
};

int32_t Row(int32_t fixed_y) { return fixed_y >> 16; }

// Integer part plus one when there is a fraction.
int64_t CeilFixed(int64_t v) { return (v >> 16) + ((v & 0xFFFF) != 0 ? 1 : 0); }

int64_t Round16Wide(int64_t a, int64_t b) { return (a * b + 32768) >> 16; }

struct Scan {
  Chain<MeshEdge> edges;
  Chain<MeshFace> faces;
  const MeshTexture* texture = nullptr;
};

void EdgeEnter(Scan& scan, MeshEdge& e, int32_t y) {
  if (e.visible_faces == 0) return;
  const int64_t t = int64_t{y} * kFixedOne - e.top->screen_y;
  e.x = e.top->screen_x + Round16Wide(e.dxdy, t);
  e.u = e.top->u + Round16Wide(e.dudy, t);
  e.v = e.top->v + Round16Wide(e.dvdy, t);
  scan.edges.PushFront(&e);
}

// Farthest first; a face goes before the faces of equal depth already there.
void FaceEnter(Scan& scan, MeshFace& f) {
  MeshFace* at = scan.faces.head;
  while (at && at->depth < f.depth) at = at->next;
  scan.faces.InsertBefore(at, &f);
}

// Past the middle vertex: the edge that ends there gives way to e2.
void Switch(MeshFace& f) {
  f.state = MeshFaceState::kLower;
  if (f.e0->bottom->screen_y > f.e1->bottom->screen_y)
    f.right = f.e2;
  else
    f.left = f.e2;
}

void FillTexels(uint8_t* row, int64_t xs, int64_t xe, int64_t u, int64_t v, int64_t du, int64_t dv,
                const MeshTexture& t) {
  const int64_t n = xe - xs;
  const int64_t u_end = u + du * (n - 1), v_end = v + dv * (n - 1);
  const int64_t u_max = (int64_t{t.width} << 16) - 1, v_max = (int64_t{t.height} << 16) - 1;
  // Interpolation is linear along the span: when both ends fall inside the texture every texel
  // between does; otherwise (the borders, where it overshoots a little) each is clamped.
  if (std::min(u, u_end) >= 0 && std::max(u, u_end) <= u_max && std::min(v, v_end) >= 0 &&
      std::max(v, v_end) <= v_max) {
    for (int64_t x = xs; x < xe; ++x, u += du, v += dv) row[x] = t.rows[v >> 16][u >> 16];
    return;
  }
  for (int64_t x = xs; x < xe; ++x, u += du, v += dv) {
    row[x] = t.rows[std::clamp<int64_t>(v, 0, v_max) >> 16][std::clamp<int64_t>(u, 0, u_max) >> 16];
  }
}

void FillFaceSpan(const MeshFace& f, uint8_t* row, int32_t cl, int32_t cr, const MeshTexture& t) {
  const MeshEdge& l = *f.left;
  const MeshEdge& r = *f.right;
  const int64_t xs = std::max<int64_t>(CeilFixed(l.x), cl);
  const int64_t xe = std::min<int64_t>(CeilFixed(r.x), cr);
  if (xe <= xs) return;
  const int64_t dx = r.x - l.x;
  int64_t du = 0, dv = 0;
  if (dx < -kFixedOne || dx >= kFixedOne) {
    // Texel differences stay far inside 2^47 on any real mesh; the limit keeps a hostile one
    // from overflowing the 64-bit product.
    constexpr int64_t kLimit = int64_t{1} << 44;
    du = std::clamp(r.u - l.u, -kLimit, kLimit) * kFixedOne / dx;
    dv = std::clamp(r.v - l.v, -kLimit, kLimit) * kFixedOne / dx;
  }
  const int64_t s = xs * kFixedOne - l.x;
  FillTexels(row, xs, xe, l.u + Round16Wide(du, s), l.v + Round16Wide(dv, s), du, dv, t);
}

void EnterFaces(Scan& scan, MeshLists& lists, size_t& next, int32_t y) {
  const int64_t line = int64_t{y} * kFixedOne;
  while (next < lists.faces.size() && lists.faces[next]->e0->top->screen_y <= line) {
    MeshFace& f = *lists.faces[next++];
    if (!f.visible || Row(f.e2->bottom->screen_y) < y) {
      f.state = MeshFaceState::kSkipped;
      continue;
    }
    f.left = f.e0, f.right = f.e1;
    FaceEnter(scan, f);
    f.state = MeshFaceState::kUpper;
    // Drawing starts below the face's top (the clip cut it): catch up with its halves.
    if (Row(f.e2->top->screen_y) <= y - 1) {
      Switch(f);
      if (Row(f.e2->bottom->screen_y) <= y - 1) scan.faces.Remove(&f);
    }
  }
}

void DrawActiveFaces(Scan& scan, uint8_t* row, int32_t y, const Rect& c) {
  for (MeshFace* f = scan.faces.head; f;) {
    MeshFace* next = f->next;
    FillFaceSpan(*f, row, c.left, c.right, *scan.texture);
    if (f->state == MeshFaceState::kUpper && Row(f->e2->top->screen_y) <= y) Switch(*f);
    if (f->state == MeshFaceState::kLower && Row(f->e2->bottom->screen_y) <= y) scan.faces.Remove(f);
    f = next;
  }
}

void StepActiveEdges(Scan& scan, int32_t y) {
  for (MeshEdge* e = scan.edges.head; e;) {
    MeshEdge* next = e->next;
    if (Row(e->bottom->screen_y) <= y) {
      scan.edges.Remove(e);
    } else {
      e->x += e->dxdy, e->u += e->dudy, e->v += e->dvdy;
    }
    e = next;
  }
}

}  // namespace

void DrawFlatMesh(Surface& surface, const MeshLists& lists, uint8_t colour) {
  for (const auto& f : lists.faces) {
    if (!f->visible) continue;
    const MeshVertex* corners[3] = {f->e0->bottom, f->e0->top, f->e1->bottom};
    ScreenPoint points[3];
    for (int i = 0; i < 3; ++i) points[i] = {corners[i]->screen_x >> 16, corners[i]->screen_y >> 16};
    surface.FillPolygon(points, 3, colour, 0.0f);
  }
}

void DrawTexturedMesh(Surface& surface, const Rect* clip, const Rect& bounds, MeshLists& lists,
                      const MeshTexture& texture) {
  if (!texture.rows || texture.width <= 0 || texture.height <= 0) return;
  Rect c{0, 0, surface.Width(), surface.Height()};
  if (clip) c = Intersect(c, *clip);
  c = Intersect(c, bounds);
  if (IsEmpty(c)) return;
  Scan scan;
  scan.texture = &texture;
  uint8_t* row = surface.RowPointer(c.top);
  size_t next_edge = 0, next_face = 0;
  for (int32_t y = c.top; y < c.bottom; ++y, row += surface.Pitch()) {
    const int64_t line = int64_t{y} * kFixedOne;
    while (next_edge < lists.edges.size() && lists.edges[next_edge]->top->screen_y <= line) {
      EdgeEnter(scan, *lists.edges[next_edge++], y);
    }
    EnterFaces(scan, lists, next_face, y);
    DrawActiveFaces(scan, row, y, c);
    StepActiveEdges(scan, y);
  }
  // The lists live only while the mesh is drawn.
  while (scan.faces.head) scan.faces.Remove(scan.faces.head);
  while (scan.edges.head) scan.edges.Remove(scan.edges.head);
}

void DrawMeshSilhouette(Surface& surface, const MeshLists& lists) {
  for (const auto& e : lists.edges) {
    if (e->visible_faces != 1) continue;
    ScreenPoint line[2] = {{e->bottom->screen_x >> 16, e->bottom->screen_y >> 16},
                           {e->top->screen_x >> 16, e->top->screen_y >> 16}};
    surface.Polyline(line, 2, 255);
  }
}

int32_t HitTestMeshFaces(const MeshLists& lists, const Rect& bounds, int32_t x, int32_t y) {
  if (x < bounds.left || x >= bounds.right || y < bounds.top || y >= bounds.bottom) return 0;
  for (const auto& f : lists.faces) {
    if (!f->visible) continue;
    if (Row(f->e0->top->screen_y) > y || y > Row(f->e2->bottom->screen_y)) continue;
    const int32_t lo = std::min(f->e0->top->screen_x, f->e0->bottom->screen_x) >> 16;
    const int32_t hi = std::max(f->e1->top->screen_x, f->e1->bottom->screen_x) >> 16;
    if (lo <= x && x <= hi) return 1;
  }
  return 0;
}

}  // namespace tovik
