// Shaded ellipsoids rendered into a real surface: lit crescent, dark shade, shadows and outlines.
#include <gtest/gtest.h>

#include <filesystem>

#include "graphics/bmp_writer.h"
#include "tests/lib/ellipsoid_scene.h"

namespace tovik {
namespace {

uint8_t PixelAt(const EllipsoidScene& s, const Vec3& world) {
  ScreenPoint p;
  EXPECT_EQ(s.camera.ToScreen(&world, 1, &p), 0);
  return s.surface.RowPointer(p.y)[p.x];
}

TEST(EllipsoidRender, SphereIsLitAboveDarkBelowAndShadowed) {
  auto scene = MakeEllipsoidScene(4, 320, 240);
  DrawEllipsoidScene(*scene, true);
  const Ellipsoid& sphere = *scene->parts[0];
  uint8_t bright = sphere.GetColour(), dark = static_cast<uint8_t>(bright + 1);
  Vec3 c = sphere.GetPosition();
  float r = sphere.GetRadii().y;
  // Seen from in front and a little above: the upper middle is lit, the bottom rim is dark.
  EXPECT_EQ(PixelAt(*scene, c + Vec3(0, 0.4f * r, r)), bright);
  EXPECT_EQ(PixelAt(*scene, c + Vec3(0, -0.85f * r, 0.4f * r)), dark);
  // The floor in front of the sphere is shadowed, far to the side it is plain.
  EXPECT_EQ(PixelAt(*scene, {c.x, 0, c.z + 1.9f}), EllipsoidScene::kFloorShadow);
  EXPECT_EQ(PixelAt(*scene, {c.x - 3.0f, 0, 6.0f}), EllipsoidScene::kFloor);
  // The outer outline ring is white at the sphere's bottom-most corner.
  ScreenPoint bottom = sphere.Outline()[0];
  EXPECT_EQ(scene->surface.RowPointer(bottom.y - 1)[bottom.x], 0);  // inner ring, one step up-left
  int whites = 0;
  for (int i = 0; i < 24; ++i) {
    ScreenPoint p = sphere.Outline()[i];
    whites += scene->surface.RowPointer(p.y)[p.x] == 255;
  }
  EXPECT_GE(whites, 20);

  std::filesystem::path out = std::filesystem::path(TOVIK_BINARY_DIR) / "test_output";
  std::filesystem::create_directories(out);
  EXPECT_EQ(WriteBmp(scene->surface, out / "ellipsoids.bmp"), 0);
}

TEST(EllipsoidRender, NearerPartsCoverFartherOnes) {
  auto scene = MakeEllipsoidScene(2, 320, 240);
  // Put the flattened part straight in front of the sphere, nearer the camera.
  Ellipsoid& front = *scene->parts[1];
  Vec3 c = scene->parts[0]->GetPosition();
  front.SetPlacement({c + Vec3(0, 0, 2.5f), Quat()});
  front.SetRadii(1.0f, 0.6f, 0.3f);
  DrawEllipsoidScene(*scene, false);
  uint8_t seen = PixelAt(*scene, c + Vec3(0, 0, 2.8f));
  EXPECT_EQ(seen & ~1, front.GetColour());
}

}  // namespace
}  // namespace tovik
