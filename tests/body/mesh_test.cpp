// Mesh: shared vertices and edges, seam marks, fixed-point projection, blending and a textured part.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "body/ellipsoid.h"
#include "body/mesh.h"
#include "graphics/camera.h"
#include "graphics/masked_surface.h"

namespace tovik {
namespace {

TEST(Mesh, TwoTrianglesOfASquareShareTwoVerticesAndAnEdge) {
  Mesh m;
  m.AddTriangle({1, 1, 0}, {1, -1, 0}, {-1, -1, 0});
  m.AddTriangle({1, 1, 0}, {-1, -1, 0}, {-1, 1, 0});
  EXPECT_EQ(m.VertexCount(), 4u);
  EXPECT_EQ(m.EdgeCount(), 5u);
  EXPECT_EQ(m.FaceCount(), 2u);
  const MeshFace& a = *m.FacesInOrder()[0];
  const MeshFace& b = *m.FacesInOrder()[1];
  EXPECT_EQ(a.e0, b.e1);  // r-p of the first is p-q of the second: the diagonal
  m.Clear();
  EXPECT_EQ(m.VertexCount() + m.EdgeCount() + m.FaceCount(), 0u);
}

TEST(Mesh, SeamMarksDecideWhichTrianglesShareAVertex) {
  // Corners with x <= 0 mark a triangle +1 for z >= 0 (-0 included) and -1 for z < 0.
  struct Case {
    Vec3 second_triangle[3];
    size_t vertices;  // after a first, unmarked triangle (0.5, 0, 1) (1, 0, 1) (1, 1, 1)
    int shared_seam;  // the seam of the vertex at (0.5, 0, 1) afterwards
  } cases[] = {
      {{{0.5f, 0, 1}, {-1, 0, 1}, {-1, 1, 1}}, 5, 1},       // +1: takes over the unmarked vertex
      {{{0.5f, 0, 1}, {-1, 0, -1}, {-1, 1, -1}}, 5, -1},    // -1 likewise
      {{{0.5f, 0, 1}, {-1, 0, -0.0f}, {-1, 1, 1}}, 5, 1},   // -0 counts as z >= 0
      {{{0.5f, 0, 1}, {2, 0, 1}, {2, 1, 1}}, 5, 0},         // unmarked: shared, no mark
  };
  for (const Case& c : cases) {
    Mesh m;
    m.AddTriangle({0.5f, 0, 1}, {1, 0, 1}, {1, 1, 1});
    m.AddTriangle(c.second_triangle[0], c.second_triangle[1], c.second_triangle[2]);
    EXPECT_EQ(m.VertexCount(), c.vertices);
    EXPECT_EQ(m.FacesInOrder()[1]->p, m.FacesInOrder()[0]->p);
    EXPECT_EQ(m.FacesInOrder()[0]->p->seam, c.shared_seam);
  }
  // A vertex marked +1 is not shared with a triangle marked -1: a second one is made there.
  Mesh m;
  m.AddTriangle({0, 0, 1}, {-1, 0, 1}, {-1, 1, 1});
  m.AddTriangle({0, 0, 1}, {-1, 0, -1}, {-1, 1, -1});
  EXPECT_EQ(m.VertexCount(), 6u);
  EXPECT_NE(m.FacesInOrder()[0]->p, m.FacesInOrder()[1]->p);
  EXPECT_EQ(m.EdgeCount(), 6u);
}

// A unit square in the x-y plane carried by a part of radii 20 at the origin: with the default
// camera one world unit at z = 0 is one pixel, centred on (160, 100).
struct SquarePart : ::testing::Test {
  Camera cam;
  Placement part;
  Mesh m;
  void SetUp() override {
    m.AddTriangle({1, 1, 0}, {1, -1, 0}, {-1, -1, 0});
    m.AddTriangle({1, 1, 0}, {-1, -1, 0}, {-1, 1, 0});
    m.SetPart(&part);
    m.Fit({20, 20, 20}, part);
  }
};

TEST_F(SquarePart, ProjectsInFixedPointWithOneScalePerPart) {
  m.Project(cam);
  EXPECT_EQ(m.GetBounds(), (Rect{140, 80, 180, 120}));
  const MeshVertex& corner = *m.Lists().vertices[0];  // model (1, 1): right, up
  EXPECT_NEAR(corner.screen_x / 65536.0, 180.0, 0.01);
  EXPECT_NEAR(corner.screen_y / 65536.0, 80.0, 0.01);
  // Both faces are turned to a viewer on +z; seen from behind neither is.
  for (const auto& f : m.Lists().faces) EXPECT_EQ(f->visible, 1);
  part.q = Quat::FromAxisLetter('y', 180.0f);
  m.Fit({20, 20, 20}, part);
  m.Project(cam);
  for (const auto& f : m.Lists().faces) EXPECT_EQ(f->visible, 0);
  EXPECT_EQ(m.HitTestMesh(160, 100), 0);
  // Behind the camera nothing lands anywhere.
  part = Placement({0, 0, 1e6f}, Quat());
  m.Project(cam);
  EXPECT_EQ(m.GetBounds(), Rect{});
}

TEST_F(SquarePart, BlendedVerticesFollowTheirParts) {
  // Two parts, one at each side; each vertex follows the nearer one.
  Placement left({-20, 0, 0}, Quat()), right({20, 0, 0}, Quat());
  m.Bind({{&left, {10, 30, 10}}, {&right, {10, 30, 10}}});
  ASSERT_EQ(m.Influences().size(), 2u);
  right.p.y += 10;  // the right part rises 10 units: its side of the square goes up 10 pixels
  m.Project(cam);
  const MeshVertex& top_right = *m.Lists().vertices[0];
  const MeshVertex& bottom_left = *m.Lists().vertices[2];
  EXPECT_NEAR(top_right.screen_y / 65536.0, 70.0, 0.05);
  EXPECT_NEAR(bottom_left.screen_y / 65536.0, 120.0, 0.05);
}

TEST(MeshPartDrawing, ATexturedPartDrawsItsTexelsAndTheFlatOneItsColour) {
  // The built-in ball on a part of radius 30 in the middle of a 320 x 200 surface.
  Camera cam;
  MaskedSurface s;
  s.Resize(320, 200);
  Surface texture;
  texture.CreatePixels(8, 8);
  texture.Fill(77);
  Placement part;
  Mesh m;
  for (int k = 0; k < 12; ++k) {  // a fan of faces turned to the viewer, round the centre
    float a = k * 0.5235988f, b = (k + 1) * 0.5235988f;
    m.AddTriangle({0, 0, 1}, {std::cos(b), std::sin(b), 0.5f}, {std::cos(a), std::sin(a), 0.5f});
  }
  m.SetPart(&part);
  m.Fit({30, 30, 30}, part);
  m.SetColour(40);
  m.Project(cam);
  auto count = [&](uint8_t v) {
    int n = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) n += s.RowPointer(y)[x] == v;
    return n;
  };
  s.Fill(0);
  EXPECT_EQ(m.Draw(s, Rect{0, 0, 320, 200}), 0);
  const int flat = count(40);
  m.SetTexture(&texture);
  s.Fill(0);
  EXPECT_EQ(m.Draw(s, Rect{0, 0, 320, 200}), 0);
  const int textured = count(77);
  // About the area of a 12-gon of radius 30 either way.
  EXPECT_NEAR(flat, 2700, 250);
  EXPECT_NEAR(textured, 2700, 250);
  Surface empty;
  m.SetTexture(&empty);
  EXPECT_EQ(m.Draw(s, Rect{0, 0, 320, 200}), 1);
}

}  // namespace
}  // namespace tovik
