// Ellipsoid drawing calls: shades, the lit pass, shadows, the outline, and the mesh that can replace it all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "body/ellipsoid.h"
#include "graphics/camera.h"
#include "graphics/surface.h"
#include "platform/error_log.h"

namespace tovik {
namespace {

// Records what would be drawn instead of drawing it.
struct RecordingSurface : Surface {
  struct Call {
    std::string what;
    std::vector<ScreenPoint> points;
    int color;
    float depth;
  };
  std::vector<Call> calls;
  int FillPolygon(const ScreenPoint* p, int n, uint8_t color, float depth) override {
    calls.push_back({"fill", {p, p + n}, color, depth});
    return 0;
  }
  int Polyline(const ScreenPoint* p, int n, uint8_t color) override {
    calls.push_back({"line", {p, p + n}, color, 0.0f});
    return 0;
  }
};

const Rect kAll{0, 0, 320, 200};

struct DrawnSphere : ::testing::Test {
  Camera cam;
  Ellipsoid e;
  RecordingSurface s;
  void SetUp() override {
    e.SetRadii(20, 20, 20);
    e.SetColour(40);
  }
};

TEST_F(DrawnSphere, ShadeDependsOnTheLitPolygon) {
  EXPECT_EQ(e.ColourCount(), 2);
  e.Project(cam);
  e.Draw(s, kAll);
  e.DrawLit(s, kAll);  // nothing without the lit polygon
  ASSERT_EQ(s.calls.size(), 1u);
  EXPECT_EQ(s.calls[0].color, 40);
  EXPECT_EQ(s.calls[0].points.size(), 24u);
  EXPECT_FLOAT_EQ(s.calls[0].depth, e.GetDepth());
  e.SetLit(1);
  e.Project(cam);
  s.calls.clear();
  e.Draw(s, kAll);
  e.DrawLit(s, kAll);
  ASSERT_EQ(s.calls.size(), 2u);
  EXPECT_EQ(s.calls[0].color, 41);  // the dark (odd) shade; the lit pass clears bit 0 above
  EXPECT_EQ(s.calls[1].points[0], e.LitOutline()[0]);
}

TEST_F(DrawnSphere, ShadowIsDrawnOnlyWhenProjected) {
  e.Project(cam);
  e.DrawShadow(s, kAll);
  EXPECT_TRUE(s.calls.empty());  // no shadow flag
  e.SetShadow(1);
  e.MutablePlacement().p = {0, 30, 0};
  e.Project(cam);
  e.DrawShadow(s, kAll);
  ASSERT_EQ(s.calls.size(), 1u);
  EXPECT_EQ(s.calls[0].color, 16);
  e.HideNextFrame();
  e.Project(cam);
  s.calls.clear();
  e.DrawShadow(s, kAll);
  e.Draw(s, kAll);
  e.DrawOutline(s, kAll);
  EXPECT_TRUE(s.calls.empty());  // hidden: nothing at all
}

TEST_F(DrawnSphere, OutlineIsTwoPixelsWide) {
  e.Project(cam);
  e.DrawOutline(s, kAll);
  ASSERT_EQ(s.calls.size(), 2u);
  const auto& inner = s.calls[0];
  const auto& outer = s.calls[1];
  EXPECT_EQ(inner.color, 0);
  EXPECT_EQ(outer.color, 255);
  ASSERT_EQ(inner.points.size(), 25u);
  // Bounds (140, 80, 180, 120): centre (160, 100). Each inner point is one step in on both axes.
  EXPECT_EQ(outer.points[0], (ScreenPoint{160, 120}));
  EXPECT_EQ(inner.points[0], (ScreenPoint{159, 119}));
  EXPECT_EQ(inner.points[6], (ScreenPoint{179, 99}));
  EXPECT_EQ(inner.points[18], (ScreenPoint{141, 99}));
}

// A mesh that counts what the part asks of it.
struct FakeMesh : PartMesh {
  static inline int made = 0;
  static inline std::vector<std::string> files;
  int fits = 0, draws = 0;
  uint8_t colour = 0;
  Surface* texture = nullptr;
  int32_t Project(const Camera&) override { return 0; }
  Rect GetBounds() const override { return {1, 2, 3, 4}; }
  int32_t Draw(Surface&, const Rect&) override { return ++draws, 0; }
  int32_t DrawMeshOutline(Surface&) override { return 0; }
  int32_t HitTestMesh(int32_t, int32_t) const override { return 1; }
  void SetPart(const Placement*) override {}
  void Fit(const Vec3&, const Placement&) override { ++fits; }
  void Bind(const std::vector<MeshPart>&) override {}
  void SetColour(uint8_t c) override { colour = c; }
  void SetTexture(Surface* t) override { texture = t; }
};

std::unique_ptr<PartMesh> LoadFakeMesh(const char* file) {
  ++FakeMesh::made;
  FakeMesh::files.push_back(file ? file : "(none)");
  return std::make_unique<FakeMesh>();
}

std::unique_ptr<TextureImage> LoadFakeTexture(const char*) { return std::make_unique<TextureImage>(); }

struct MeshHook : DrawnSphere {
  void SetUp() override {
    DrawnSphere::SetUp();
    FakeMesh::made = 0;
    FakeMesh::files.clear();
    Ellipsoid::SetMeshLoaders({&LoadFakeMesh, &LoadFakeTexture});
  }
  void TearDown() override { Ellipsoid::SetMeshLoaders({}); }
  FakeMesh* Mesh() { return static_cast<FakeMesh*>(e.GetMesh()); }
};

TEST_F(MeshHook, SameNameDoesNotReload) {
  EXPECT_EQ(e.SetMeshFile("Creatures\\ear.dxf"), 0);
  EXPECT_EQ(e.SetMeshFile("Creatures\\ear.dxf"), 0);
  EXPECT_EQ(FakeMesh::made, 1);
  ASSERT_NE(Mesh(), nullptr);
  EXPECT_EQ(Mesh()->colour, 40);
  EXPECT_STREQ(e.GetMeshFile(), "Creatures\\ear.dxf");
  int fits = Mesh()->fits;
  e.SetRadii(1, 2, 3);
  EXPECT_EQ(Mesh()->fits, fits + 1);
  // The mesh takes over projection, drawing and hit testing.
  e.Project(cam);
  EXPECT_EQ(e.GetBounds(), (Rect{1, 2, 3, 4}));
  e.Draw(s, kAll);
  EXPECT_EQ(Mesh()->draws, 1);
  EXPECT_TRUE(s.calls.empty());
  EXPECT_EQ(e.HitOutline(2, 3), 1);
  EXPECT_EQ(e.SetMeshFile(""), 0);
  EXPECT_EQ(e.GetMesh(), nullptr);
  EXPECT_EQ(e.GetMeshFile(), nullptr);
}

TEST_F(MeshHook, TextureBringsAMeshAndLeavesWithIt) {
  EXPECT_EQ(e.SetTextureFile("Bitmaps\\fur.bmp"), 0);
  ASSERT_NE(Mesh(), nullptr);  // an empty default mesh to carry it
  EXPECT_EQ(FakeMesh::files, (std::vector<std::string>{"(none)"}));
  EXPECT_EQ(Mesh()->texture, e.GetTextureImage());
  EXPECT_NE(e.GetTextureImage(), nullptr);
  EXPECT_EQ(e.SetTextureFile(nullptr), 0);
  EXPECT_EQ(e.GetMesh(), nullptr);  // no mesh file either: back to the ellipsoid
  EXPECT_EQ(e.GetTextureImage(), nullptr);
  // With a mesh file, removing the texture keeps the mesh and takes the texture from it.
  e.SetMeshFile("a.dxf");
  e.SetTextureFile("b.bmp");
  e.SetTextureFile("");
  ASSERT_NE(Mesh(), nullptr);
  EXPECT_EQ(Mesh()->texture, nullptr);
}

TEST(Ellipsoid, WithoutAMeshReaderThePartStaysAnEllipsoid) {
  std::string logged;
  ErrorLog::Get().SetSink([&](std::string_view m) { logged = std::string(m); });
  Ellipsoid e;
  EXPECT_EQ(e.SetMeshFile("ear.dxf"), 1);
  ErrorLog::Get().SetSink(nullptr);
  EXPECT_EQ(e.GetMesh(), nullptr);
  EXPECT_NE(logged.find("ear.dxf"), std::string::npos);
  Camera cam;
  e.SetRadii(20, 20, 20);
  e.Project(cam);
  EXPECT_FALSE(e.IsHiddenThisFrame());
}

}  // namespace
}  // namespace tovik
