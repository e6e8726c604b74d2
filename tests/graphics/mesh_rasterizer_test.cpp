// Mesh set-up and drawing on hand-placed screen vertices: slopes, facing, the scanline fill, silhouette, hit test.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "graphics/mesh_projection.h"
#include "graphics/mesh_rasterizer.h"
#include "graphics/surface.h"

namespace tovik {
namespace {

// A mesh placed straight on the screen: vertices in pixels, texels and depth as given.
struct Shape {
  MeshLists lists;
  std::map<std::pair<MeshVertex*, MeshVertex*>, MeshEdge*> edges;

  MeshVertex* V(double x, double y, int u = 0, int v = 0, int depth = 0) {
    auto p = std::make_unique<MeshVertex>();
    p->screen_x = static_cast<int32_t>(x * 65536), p->screen_y = static_cast<int32_t>(y * 65536);
    p->u = u * 65536 + 32768, p->v = v * 65536 + 32768, p->depth = depth;
    lists.vertices.push_back(std::move(p));
    return lists.vertices.back().get();
  }
  MeshEdge* E(MeshVertex* a, MeshVertex* b) {
    auto key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
    if (edges.count(key)) return edges[key];
    auto e = std::make_unique<MeshEdge>();
    e->top = a, e->bottom = b;
    lists.edges.push_back(std::move(e));
    return edges[key] = lists.edges.back().get();
  }
  MeshFace* F(MeshVertex* p, MeshVertex* q, MeshVertex* r) {
    auto f = std::make_unique<MeshFace>();
    f->p = p, f->q = q, f->r = r;
    f->e0 = E(r, p), f->e1 = E(p, q), f->e2 = E(q, r);
    lists.faces.push_back(std::move(f));
    return lists.faces.back().get();
  }
  Rect Finish() { return FinishMeshProjection(lists); }
};

// A 4 x 4 texture whose texel (row r, column c) holds 100 + 4r + c.
struct Texture {
  Surface s;
  std::vector<const uint8_t*> rows;
  Texture() {
    s.CreatePixels(4, 4);
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) s.RowPointer(r)[c] = static_cast<uint8_t>(100 + 4 * r + c);
      rows.push_back(s.RowPointer(r));
    }
  }
  MeshTexture View() const { return {rows.data(), 4, 4}; }
};

TEST(MeshSetup, EdgesOrderTheirEndsAndFlatOnesHaveNoSlope) {
  struct Case {
    double x0, y0, x1, y1;
    int64_t dxdy;
  } cases[] = {
      {0, 0, 10, 10, 65536},   // one pixel across per row
      {10, 20, 0, 0, 32768},   // given bottom first: swapped
      {0, 5, 40, 5.9, 0},      // less than a pixel high
      {0, 5, 40, 5, 0},        // flat
  };
  for (const Case& c : cases) {
    Shape s;
    MeshVertex* a = s.V(c.x0, c.y0);
    MeshVertex* b = s.V(c.x1, c.y1);
    MeshEdge* e = s.E(a, b);
    EdgeSetup(*e);
    EXPECT_LE(e->top->screen_y, e->bottom->screen_y);
    EXPECT_EQ(e->dxdy, c.dxdy) << c.x0 << "," << c.y0;
    if (c.dxdy == 0) {
      EXPECT_EQ(e->dudy, 0);
    }
  }
}

TEST(MeshSetup, FacesStartAtTheirTopAndFaceTheViewerWhenClockwise) {
  // The same clockwise triangle listed from each corner, and its mirror image.
  Shape s;
  MeshVertex* top = s.V(10, 0);
  MeshVertex* right = s.V(20, 10);
  MeshVertex* left = s.V(0, 10);
  MeshFace* faces[] = {s.F(top, right, left), s.F(right, left, top), s.F(left, top, right), s.F(top, left, right)};
  s.Finish();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(faces[i]->visible, 1) << i;
    EXPECT_EQ(faces[i]->e0->top, top) << i;
    EXPECT_EQ(faces[i]->e1->top, top) << i;
    EXPECT_EQ(faces[i]->e0->bottom, left) << i;  // the left edge comes first
  }
  EXPECT_EQ(faces[3]->visible, 0);
}

// A diamond of two triangles round (8, 8), texel rows 0 at its top to 3 at its bottom.
Shape Diamond(double shift_x = 0) {
  Shape s;
  MeshVertex* top = s.V(8 + shift_x, 2, 1, 0);
  MeshVertex* right = s.V(14 + shift_x, 8, 3, 1);
  MeshVertex* bottom = s.V(8 + shift_x, 14, 2, 3);
  MeshVertex* left = s.V(2 + shift_x, 8, 0, 2);
  s.F(top, right, left);
  s.F(left, right, bottom);
  return s;
}

// The 16 x 16 picture the shape draws with the 4 x 4 texture, rows from the top; within its
// own bounds unless others are given.
std::vector<uint8_t> Drawn(Shape& s, const Rect* clip, std::optional<Rect> other_bounds = std::nullopt) {
  Rect bounds = s.Finish();
  if (other_bounds) bounds = *other_bounds;
  Texture t;
  Surface out;
  out.CreatePixels(16, 16);
  out.Fill(0);
  DrawTexturedMesh(out, clip, bounds, s.lists, t.View());
  std::vector<uint8_t> pixels;
  for (int y = 0; y < 16; ++y) pixels.insert(pixels.end(), out.RowPointer(y), out.RowPointer(y) + 16);
  return pixels;
}

TEST(MeshDraw, TexturedFacesFillWithTexelsWithinSurfaceClipAndBounds) {
  Shape whole = Diamond();
  const std::vector<uint8_t> reference = Drawn(whole, nullptr);
  int covered = 0;
  for (uint8_t p : reference) covered += p != 0;
  EXPECT_GT(covered, 60);  // about half the 12 x 12 box
  EXPECT_LT(covered, 80);
  EXPECT_GE(reference[3 * 16 + 8], 100);  // the top shows texel row 0, the bottom row 3
  EXPECT_LE(reference[3 * 16 + 8], 103);
  EXPECT_GE(reference[13 * 16 + 8], 112);
  // Clipped: exactly the reference inside the clip, nothing outside.
  for (const Rect& clip : {Rect{0, 0, 8, 100}, Rect{6, 6, 7, 7}, Rect{40, 40, 50, 50}}) {
    Shape s = Diamond();
    const std::vector<uint8_t> got = Drawn(s, &clip);
    for (int i = 0; i < 256; ++i) {
      const int x = i % 16, y = i / 16;
      const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
      EXPECT_EQ(got[i], inside ? reference[i] : 0) << x << "," << y;
    }
  }
  // Moved half off the surface's left side: what stays on it is the reference moved along.
  Shape moved = Diamond(-8);
  const std::vector<uint8_t> got = Drawn(moved, nullptr);
  for (int i = 0; i < 256; ++i) {
    const int x = i % 16, y = i / 16;
    EXPECT_EQ(got[i], x + 8 < 16 ? reference[y * 16 + x + 8] : 0) << x << "," << y;
  }
}

TEST(MeshDraw, ASpanThatDoesNotReachTheNextPixelDrawsNothing) {
  Shape s;
  s.F(s.V(10.2, 2), s.V(10.8, 10), s.V(10.3, 10));
  // Its own bounds are one column wide; the whole picture is given, so only the spans decide.
  const std::vector<uint8_t> got = Drawn(s, nullptr, Rect{0, 0, 16, 16});
  ASSERT_EQ(s.lists.faces[0]->visible, 1);
  EXPECT_EQ(std::count(got.begin(), got.end(), 0), 256);
}

TEST(MeshDraw, NearerFacesCoverFartherOnesAndEqualDepthsGoFirstComeLast) {
  // Two triangles over the same pixels in different texels: the second one starts a row lower.
  auto draw = [](int depth_first, int depth_second) {
    Shape s;
    s.F(s.V(2, 0, 0, 0, depth_first), s.V(14, 14, 0, 0, depth_first), s.V(2, 14, 0, 0, depth_first));
    s.F(s.V(2, 1, 3, 3, depth_second), s.V(14, 14, 3, 3, depth_second), s.V(2, 14, 3, 3, depth_second));
    return Drawn(s, nullptr)[10 * 16 + 4];
  };
  EXPECT_EQ(draw(0, 65536), 115);  // the second is nearer
  EXPECT_EQ(draw(65536, 0), 100);
  // Of equal depths the face entered later is drawn first on its rows, so the first covers it.
  EXPECT_EQ(draw(0, 0), 100);
}

// Records lines and fills instead of drawing them.
struct RecordingSurface : Surface {
  std::vector<std::vector<ScreenPoint>> lines, fills;
  int Polyline(const ScreenPoint* p, int n, uint8_t) override {
    lines.emplace_back(p, p + n);
    return 0;
  }
  int FillPolygon(const ScreenPoint* p, int n, uint8_t color, float) override {
    EXPECT_EQ(color, 42);
    fills.emplace_back(p, p + n);
    return 0;
  }
};

TEST(MeshDraw, SilhouetteIsTheBorderOfTheFacesTurnedToTheViewerAndFlatFacesFillThem) {
  // A fan of three faces round the centre: two turned to the viewer, one away.
  Shape s;
  MeshVertex* centre = s.V(10, 10);
  MeshVertex* top = s.V(10, 0);
  MeshVertex* right = s.V(20, 10);
  MeshVertex* bottom = s.V(10, 20);
  MeshVertex* left = s.V(0, 10);
  s.F(centre, top, right);     // visible
  s.F(centre, right, bottom);  // visible
  s.F(centre, left, bottom);   // turned away
  s.Finish();
  RecordingSurface r;
  DrawMeshSilhouette(r, s.lists);
  // Borders: top-centre... every edge of one visible face only; centre-right joins two visible
  // faces and is left out, centre-bottom lies between a visible and an invisible face.
  EXPECT_EQ(r.lines.size(), 4u);
  for (const auto& line : r.lines) {
    ASSERT_EQ(line.size(), 2u);
    EXPECT_FALSE(line[0] == (ScreenPoint{20, 10}) && line[1] == (ScreenPoint{10, 10}));
    EXPECT_GE(line[0].y, line[1].y);  // from bottom to top
  }
  DrawFlatMesh(r, s.lists, 42);
  EXPECT_EQ(r.fills.size(), 2u);
}

TEST(MeshHit, FrontFacesAnswerWithinTheirExtent) {
  Shape s;
  s.F(s.V(10, 0), s.V(20, 10), s.V(0, 10));
  s.F(s.V(30, 0), s.V(25, 10), s.V(35, 10));  // turned away
  Rect bounds = s.Finish();
  struct Case {
    int x, y, hit;
  } cases[] = {{10, 5, 1}, {1, 1, 1} /* extent, not the exact triangle */, {30, 5, 0}, {-1, 5, 0}, {10, 10, 0}};
  for (const Case& c : cases) EXPECT_EQ(HitTestMeshFaces(s.lists, bounds, c.x, c.y), c.hit) << c.x << "," << c.y;
}

}  // namespace
}  // namespace tovik
