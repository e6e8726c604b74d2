// Mesh fitting numbers: integer copies, texel coordinates round the seam, and blend weights.
#include <gtest/gtest.h>

#include <cmath>

#include "body/ellipsoid_mesh_fit.h"

namespace tovik {
namespace {

TEST(MeshFit, VertexScaledByRadiiAndPlaced) {
  Placement part({1, 2, 3}, Quat::FromAxisLetter('y', 90.0f));
  FittedVertex f = FitVertex({0.5f, -1.0f, 0.25f}, {2, 3, 4}, &part);
  EXPECT_EQ(f.local[0], 256);
  EXPECT_EQ(f.local[1], -768);
  EXPECT_EQ(f.local[2], 256);
  EXPECT_NEAR(f.world.x, 2.0f, 1e-5f);  // local (1, -3, 1) turned 90 about y: (1, -3, -1)
  EXPECT_NEAR(f.world.y, -1.0f, 1e-5f);
  EXPECT_NEAR(f.world.z, 2.0f, 1e-5f);
  FittedVertex loose = FitVertex({0.5f, -1.0f, 0.25f}, {2, 3, 4}, nullptr);
  EXPECT_EQ(loose.world, Vec3(1, -3, 1));
  FittedVertex huge = FitVertex({1, 1, 1}, {1e30f, 1, std::nanf("")}, nullptr);
  EXPECT_EQ(huge.local[0], 1 << 30);
  EXPECT_EQ(huge.local[2], 0);
}

TEST(MeshFit, TexelsWrapRoundTheVerticalAxisAndKeepToTheirSeamSide) {
  struct Case {
    Vec3 model;
    int seam;
    double u, v;  // before fixed point
  } cases[] = {
      {{1, 1, 0}, 0, 0.5, 0.0},           // front (+x), top
      {{0, -1, 1}, 0, 0.25, 1.0},         // +z, bottom
      {{0, 0, -1}, 0, 0.75, 0.5},         // -z
      {{-1, 0, 1e-6f}, 0, 0.0, 0.5},      // just past the back on the +z side
      {{-1, 0, -1e-6f}, 0, 1.0, 0.5},     // just past it on the -z side
      {{-1, 0, -1e-6f}, 1, 0.0, 0.5},     // a +seam face takes the +z side
      {{-1, 0, 1e-6f}, -1, 1.0, 0.5},     // a -seam face takes the -z side
  };
  for (const Case& c : cases) {
    Texel t = TexelFor(c.model, c.seam, 65, 33);
    EXPECT_NEAR(t.u, 64 * c.u * 65536 + 32768, 64 * 65536 * 1e-5 + 1) << c.model.x << "," << c.model.z;
    EXPECT_NEAR(t.v, 32 * c.v * 65536 + 32768, 1) << c.model.y;
  }
}

TEST(MeshFit, BlendWeightsNormaliseAndDropFaintParts) {
  int32_t w[3];
  float near_one[3] = {0.0f, 0.0f, 20.0f};
  ASSERT_TRUE(BlendWeights(near_one, 3, w));
  EXPECT_EQ(w[0], 32768);
  EXPECT_EQ(w[1], 32768);
  EXPECT_EQ(w[2], 0);  // beyond 10: no influence
  float faint[3] = {0.0f, 4.0f, 0.5f};  // e^-4 / sum is below 0.04
  ASSERT_TRUE(BlendWeights(faint, 3, w));
  EXPECT_EQ(w[1], 0);
  EXPECT_NEAR(w[0] + w[2], 65536, 2);
  EXPECT_NEAR(static_cast<double>(w[0]) / w[2], std::exp(0.5), 1e-3);
  float none[2] = {11.0f, 50.0f};
  EXPECT_FALSE(BlendWeights(none, 2, w));
  EXPECT_EQ(w[0], 0);
}

}  // namespace
}  // namespace tovik
