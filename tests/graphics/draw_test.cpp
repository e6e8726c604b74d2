// Polygons, lines, centred text and the textured quad.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/camera.h"
#include "graphics/detail/text_font.h"
#include "graphics/masked_surface.h"
#include "graphics/textured_quad.h"
#include "platform/error_log.h"
#include "platform/text/sdl_font_rasterizer.h"
#include "tests/graphics/fake_font.h"

namespace tovik {
namespace {

// Rows and columns written with colour c, as a bounding box (right, bottom exclusive).
Rect Painted(Surface& s, uint8_t c, int* count = nullptr) {
  // Starts inside out, so the first matching pixel sets all four sides.
  Rect r{s.Width(), s.Height(), 0, 0};
  int n = 0;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      if (s.RowPointer(y)[x] != c) continue;
      ++n;
      r = Rect{std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1),
               std::max(r.bottom, y + 1)};
    }
  }
  if (count != nullptr) *count = n;
  // Without a match the inside-out start must not escape, so the result is an empty rectangle that
  // tests can compare with Rect{}.
  return n == 0 ? Rect{} : r;
}

// Gives each test a black 64 x 48 surface with no mask enabled, so depth arguments have no effect
// on its polygons.
class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s_.Resize(64, 48);
    s_.Fill(0);
  }
  MaskedSurface s_;
};

TEST_F(DrawTest, PointedTopSkipsTheTopRowAndNoPolygonDrawsItsBottomRow) {
  // Both sides move half a column per row. At row 29, 19 rows below the tip, they stand at 0.5 and
  // 19.5, which round to 1 and 20. At row 10 they meet, leaving no column between them.
  const ScreenPoint tri[] = {{10, 10}, {20, 30}, {0, 30}};
  EXPECT_EQ(s_.FillPolygon(tri, 3, 5, 0.0f), 0);
  const Rect r = Painted(s_, 5);
  EXPECT_EQ(r.top, 11);
  EXPECT_EQ(r.bottom, 30);  // rows 11 .. 29
  // Row 29: the edges are at 1 and 20 (16.16 rounded); the right end is exclusive.
  EXPECT_EQ(s_.RowPointer(29)[0], 0);
  EXPECT_EQ(s_.RowPointer(29)[1], 5);
  EXPECT_EQ(s_.RowPointer(29)[19], 5);
  EXPECT_EQ(s_.RowPointer(29)[20], 0);
}

TEST_F(DrawTest, FlatTopRectangleFillsRowsAndColumnsTenToNineteenInEitherWinding) {
  const ScreenPoint cw[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
  const ScreenPoint ccw[] = {{10, 20}, {20, 20}, {20, 10}, {10, 10}};
  // Clearing before each winding keeps the second from passing on pixels painted by the first.
  for (const ScreenPoint* p : {cw, ccw}) {
    s_.Fill(0);
    EXPECT_EQ(s_.FillPolygon(p, 4, 7, 0.0f), 0);
    int n = 0;
    EXPECT_EQ(Painted(s_, 7, &n), (Rect{10, 10, 20, 20}));
    // The count shows that the box is solid, which its bounds alone would not.
    EXPECT_EQ(n, 100);
  }
}

TEST_F(DrawTest, DegeneratePolygonsAreRefusedAndOffSurfaceOnesDrawNothing) {
  // All three points share one y, so the polygon has no height.
  const ScreenPoint flat[] = {{0, 5}, {30, 5}, {10, 5}};
  EXPECT_EQ(s_.FillPolygon(flat, 3, 9, 0.0f), 1);
  EXPECT_EQ(s_.FillPolygon(nullptr, 3, 9, 0.0f), 1);
  EXPECT_EQ(s_.FillPolygon(flat, 0, 9, 0.0f), 1);
  // Far outside, and enormous: clipped without a table the size of the polygon.
  const ScreenPoint huge[] = {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN},
                              {INT32_MAX, INT32_MAX}};
  EXPECT_EQ(s_.FillPolygon(huge, 3, 9, 0.0f), 0);
  // Uses its own colour because the huge triangle before it has already left 9s on the surface.
  const ScreenPoint away[] = {{100, 100}, {110, 120}, {90, 120}};
  EXPECT_EQ(s_.FillPolygon(away, 3, 3, 0.0f), 0);
  EXPECT_EQ(Painted(s_, 3), Rect{});
  EXPECT_EQ(Painted(s_, 9).top, 0);  // the huge one covers from the top row
}

TEST(DepthByteTest, ViewDepthToMaskByte) {
  // One byte step is 2.208 units of view depth with the sign reversed: -44.16 gives 20 and 22.08
  // gives -10. Larger view depths therefore give smaller bytes, which win the mask test.
  EXPECT_EQ(MaskedSurface::DepthByte(-44.16f), 20);
  EXPECT_EQ(MaskedSurface::DepthByte(0.0f), 0);
  EXPECT_EQ(MaskedSurface::DepthByte(22.08f), -10);
  // Values beyond the byte range stop at its ends; wrapping would turn the farthest depth into a
  // near one.
  EXPECT_EQ(MaskedSurface::DepthByte(-1e9f), 127);
  EXPECT_EQ(MaskedSurface::DepthByte(1e9f), -128);
}

TEST_F(DrawTest, ShadowPolygonOrsTheShadowBitIntoTheFloor) {
  s_.Fill(0x40);
  const ScreenPoint sq[] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
  s_.SetDrawMode(16, kDrawOr);
  s_.FillPolygon(sq, 4, 16, -10.0f);
  // 0x40 | 16 = 0x50: the floor value stays and only one bit is added.
  EXPECT_EQ(s_.RowPointer(3)[3], 0x50);
  s_.ResetDrawMode();
}

TEST_F(DrawTest, PolylineJoinsPointsAndClips) {
  Surface plain;
  plain.Resize(16, 16);
  plain.Fill(0);
  // The first segment starts left of the surface and the last ends right of it, so both are
  // clipped, while the vertical one at column 10 joins them.
  const ScreenPoint pts[] = {{-5, 2}, {10, 2}, {10, 12}, {40, 12}};
  EXPECT_EQ(plain.Polyline(pts, 4, 4), 0);
  EXPECT_EQ(plain.RowPointer(2)[0], 4);
  EXPECT_EQ(plain.RowPointer(2)[9], 4);
  EXPECT_EQ(plain.RowPointer(7)[10], 4);
  EXPECT_EQ(plain.RowPointer(12)[15], 4);
  // Just beside the corner, so a line drawn too thick or cutting the corner would show.
  EXPECT_EQ(plain.RowPointer(3)[9], 0);
}

TEST(PlainSurfaceTest, FillsAnySimplePolygonIgnoringDepth) {
  Surface s;
  s.Resize(20, 20);
  s.Fill(0);
  // A concave arrow: the notch at (10, 10) stays empty.
  const ScreenPoint arrow[] = {{0, 0}, {10, 10}, {20, 0}, {20, 20}, {0, 20}};
  // At row 2 the notch runs from column 2 to 18, so column 1 is inside the left arm and column 10
  // is outside. Filling from the leftmost to the rightmost edge would paint the notch.
  EXPECT_EQ(s.FillPolygon(arrow, 5, 6, -100.0f), 0);
  EXPECT_EQ(s.RowPointer(2)[10], 0);
  EXPECT_EQ(s.RowPointer(15)[10], 6);
  EXPECT_EQ(s.RowPointer(2)[1], 6);
  // Vertices at the ends of the int range fill the covered window without overflow.
  const ScreenPoint huge[] = {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MAX},
                              {INT32_MIN, INT32_MAX}};
  s.Fill(0);
  EXPECT_EQ(s.FillPolygon(huge, 4, 6, 0.0f), 0);
  EXPECT_EQ(s.RowPointer(10)[10], 6);
  EXPECT_EQ(s.RowPointer(19)[19], 6);
}

// Font and rasterizer are shared by all surfaces, so they are reset on both sides of a test;
// otherwise one test's font would decide the next one's result.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    detail::ResetSharedFont();
    ErrorLog::Get().SetSink([this](std::string_view m) { log_.emplace_back(m); });
    s_.Resize(100, 100);
    s_.Fill(0);
  }
  void TearDown() override {
    ErrorLog::Get().SetSink(nullptr);
    SetFontRasterizer(nullptr);
    detail::ResetSharedFont();
  }
  Surface s_;
  std::vector<std::string> log_;
};

TEST_F(TextTest, TheTextBoxIsCentredOnThePointWhateverTheHeight) {
  SetFontRasterizer(std::make_unique<testing::FakeFont>());
  // The odd height checks the rounding: 17 gives a box 8 wide from (46, 42) to (54, 59).
  for (int height : {10, 17, 32}) {
    s_.Fill(0);
    ASSERT_EQ(s_.SetFont(height), 0);
    s_.DrawTextCentered("A", 50, 50, 3);
    const int w = height / 2;
    int n = 0;
    EXPECT_EQ(Painted(s_, 3, &n), (Rect{50 - w / 2, 50 - height / 2, 50 - w / 2 + w, 50 - height / 2 + height}));
    // Inside a border of one pixel every third column is faint. At height 10 the box is 5 wide, so
    // 50 - 8 * 1 = 42 pixels are painted.
    EXPECT_EQ(n, w * height - (height - 2) * ((w - 2) / 3));  // the faint columns stay unpainted
  }
  s_.Fill(0);
  s_.DrawTextCentered("WIDE TEXT", 0, 99, 3);  // clipped at the left and bottom
  EXPECT_EQ(Painted(s_, 3).left, 0);
  EXPECT_EQ(Painted(s_, 3).bottom, 100);
}

TEST_F(TextTest, WithoutAFontTextIsSkippedWithOneLoggedLine) {
  SetFontRasterizer(nullptr);
  EXPECT_EQ(s_.SetFont(20), 1);
  // Drawing without a font is not an error for the caller. Only SetFont returns 1, and three calls
  // together log a single line.
  EXPECT_EQ(s_.DrawTextCentered("Hello", 50, 50, 3), 0);
  EXPECT_EQ(s_.DrawTextCentered("Again", 50, 50, 3), 0);
  EXPECT_EQ(Painted(s_, 3), Rect{});
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(TextTest, RealFaceIsTheBoldTwinAndInkStaysInsideTheCentredBox) {
  auto sdl = std::make_unique<SdlFontRasterizer>();
  const auto [file, family] = sdl->ChosenFace("Arial", 700);
  if (file.empty()) GTEST_SKIP() << "no font installed";
  // Ownership moves to SetFontRasterizer below, so this pointer is kept for measuring. It is good
  // until TearDown replaces the rasterizer.
  SdlFontRasterizer* raw = sdl.get();
  SetFontRasterizer(std::move(sdl));
  ASSERT_EQ(s_.SetFont(24), 0);
  int w = 0, h = 0;
  // Measures with the font the surface itself selected, so the box below is the one the text is
  // centred by.
  ASSERT_TRUE(raw->MeasureText(*s_.Font(), "Tovik", &w, &h));
  EXPECT_GT(w, 40);
  EXPECT_GE(h, 24);
  s_.DrawTextCentered("Tovik", 50, 50, 9);
  int n = 0;
  const Rect ink = Painted(s_, 9, &n);
  EXPECT_GT(n, 50);
  // Ink may be smaller than the measured box but must not leave it. The box is placed as in the
  // test above, half the size left of and above the point.
  EXPECT_GE(ink.left, 50 - w / 2);
  EXPECT_LE(ink.right, 50 - w / 2 + w);
  EXPECT_GE(ink.top, 50 - h / 2);
  EXPECT_LE(ink.bottom, 50 - h / 2 + h);
  // Liberation Sans has the same character widths as Arial, so only another family has to be
  // reported.
  if (family != "Liberation Sans") {
    EXPECT_FALSE(log_.empty());  // a face of other metrics is reported
  }
}

class QuadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    camera_.SetViewportSize(320, 200);  // one world unit is one pixel at the origin
    ASSERT_EQ(quad_.SetQuadSize(64, 64), 0);
    for (int y = 0; y < 128; ++y) {
      // The left half is 0, the transparent value; the right half is 1 above and 2 below, so a
      // mirrored or upside-down picture can be told apart.
      for (int x = 0; x < 128; ++x) quad_.RowPointer(y)[x] = uint8_t(x < 64 ? 0 : 1 + (y >= 64));
    }
    frame_.Resize(320, 200);
    frame_.Fill(200);
  }
  Camera camera_;
  TexturedQuad quad_;
  Surface frame_;
};

TEST_F(QuadTest, DrawsTheTextureUprightWithTransparentTexels) {
  // Projection comes first: bounds and drawing both use its result.
  ASSERT_EQ(quad_.ProjectQuad(camera_), 0);
  Rect b;
  quad_.GetQuadBounds(&b);
  // The 64 unit quad is centred on the middle of the view, (160, 100), and reaches 32 pixels each
  // way.
  EXPECT_EQ(b, (Rect{128, 68, 192, 132}));
  EXPECT_EQ(quad_.DrawTextured(frame_, nullptr), 0);
  EXPECT_EQ(frame_.RowPointer(100)[140], 200);  // left half of the texture is transparent
  // Two texels fall on each pixel: (180, 75) reads texel (104, 14), in the upper right quarter.
  EXPECT_EQ(frame_.RowPointer(75)[180], 1);     // top rows of the texture on top
  EXPECT_EQ(frame_.RowPointer(125)[180], 2);
  // The clip ends at column 170, inside the right half, so 165 is painted and 175 keeps the
  // background.
  const Rect clip{0, 0, 170, 200};
  frame_.Fill(200);
  quad_.DrawTextured(frame_, &clip);
  EXPECT_EQ(frame_.RowPointer(75)[175], 200);
  EXPECT_EQ(frame_.RowPointer(75)[165], 1);
}

TEST_F(QuadTest, ACornerBehindTheCameraLeavesEmptyBoundsAndDrawsNothing) {
  quad_.Corners()[2] = Vec3{32, 32, 600};  // the camera stands at z = 457
  EXPECT_EQ(quad_.ProjectQuad(camera_), 1);
  // Starts with a non-empty rectangle to show that the failed projection really writes empty
  // bounds.
  Rect b{1, 1, 1, 1};
  quad_.GetQuadBounds(&b);
  EXPECT_EQ(b, Rect{});
  // A quad that cannot be projected draws nothing and still returns 0; -1 is kept for one that was
  // never given a size.
  EXPECT_EQ(quad_.DrawTextured(frame_, nullptr), 0);
  EXPECT_EQ(Painted(frame_, 1), Rect{});
  TexturedQuad empty;
  EXPECT_EQ(empty.DrawTextured(frame_, nullptr), -1);
}

}  // namespace
}  // namespace tovik
