// Surfaces, colour operations, palette bands and the dirty-rectangle list.
#include "graphics/surface.h"

#include <gtest/gtest.h>

#include "graphics/detail/text_font.h"
#include "graphics/palette.h"
#include "graphics/rect_list.h"
#include "graphics/window_surface.h"
#include "tests/graphics/fake_font.h"

namespace tovik {
namespace {

TEST(RectListTest, MergesOverlapsKeepsFarApartAndFoldsTheTwentyFirstIntoTheFirst) {
  RectList list;
  list.Add({0, 0, 10, 10});
  list.Add({2, 0, 12, 10});  // union adds 20 pixels, the overlap is 80: one rectangle
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Item(0), (Rect{0, 0, 12, 10}));

  list.Clear();
  // Each rectangle is 5 wide with 95 free columns before the next, so no two merge and the list
  // fills to exactly its capacity.
  for (int i = 0; i < RectList::kCapacity; ++i) list.Add({i * 100, 0, i * 100 + 5, 5});
  ASSERT_EQ(list.Count(), RectList::kCapacity);
  // A full list takes the newcomer into item 0, whose union then covers its neighbours too. Item 1
  // stays as it was, so the swallowed items are not removed.
  list.Add({5000, 5000, 5005, 5005});
  EXPECT_EQ(list.Count(), RectList::kCapacity);
  EXPECT_EQ(list.Item(0), (Rect{0, 0, 5005, 5005}));
  EXPECT_EQ(list.Item(1), (Rect{100, 0, 105, 5}));
}

TEST(RectListTest, EverythingIsOneItemEqualToTheBoundsAndIgnoresAdds) {
  RectList list;
  list.SetBounds({0, 0, 640, 480});
  list.SetAll();
  // This lies outside the bounds, so item 0 would grow if the add were taken in.
  list.Add({1000, 1000, 1001, 1001});
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Item(0), (Rect{0, 0, 640, 480}));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(RectTest, Rules) {
  // Disjoint rectangles give the empty Rect{}, not the inverted {6, 6, 5, 5} that plain maxima and
  // minima would leave.
  EXPECT_EQ(Intersect({0, 0, 5, 5}, {6, 6, 9, 9}), Rect{});
  // An empty rectangle is neutral in a union. Counted as a point at the origin, it would stretch
  // the result to {0, 0, 3, 4}.
  EXPECT_EQ(Union({}, {1, 2, 3, 4}), (Rect{1, 2, 3, 4}));
  Rect u;
  EXPECT_TRUE(Mergeable({0, 0, 10, 10}, {0, 10, 10, 20}, &u));  // touching halves
  EXPECT_EQ(u, (Rect{0, 0, 10, 20}));
  // The union would hold 51 * 51 = 2601 pixels to cover just 2.
  EXPECT_FALSE(Mergeable({0, 0, 1, 1}, {50, 50, 51, 51}, &u));
  EXPECT_EQ(u, (Rect{0, 0, 51, 51}));  // written even when false
  // Areas of the largest rectangles do not overflow when summed.
  EXPECT_TRUE(Mergeable({0, 0, 32767, 32767}, {0, 0, 32767, 32767}, &u));
  const ScreenPoint pts[] = {{3, 9}, {-2, 4}, {7, 1}};
  // Right and bottom are the largest coordinates themselves, 7 and 9, with no 1 added.
  EXPECT_EQ(BoundingBox(pts, 3), (Rect{-2, 1, 7, 9}));
  EXPECT_EQ(BoundingBox(pts, 0), Rect{});
}

TEST(ColorEntryTest, OperationsClampAndCombineFlags) {
  const ColorEntry a = MakeColor(200, 100, -5);
  EXPECT_EQ(a, (ColorEntry{200, 100, 0, kPcReserved}));
  EXPECT_EQ(ScaleColor(1.5f, a), (ColorEntry{255, 150, 0, kPcReserved}));
  // Red 200 + 100 stops at 255, and the flags 1 and 4 combine to 5.
  EXPECT_EQ(AddColors(a, MakeColor(100, 0, 0, 4)), (ColorEntry{255, 100, 0, 5}));
  // Products are divided by 256 and cut off: 255 * 128 gives 127 and 10 * 255 gives 9. Dividing by
  // 255 would give 128 and 10.
  EXPECT_EQ(ModulateColors(MakeColor(255, 128, 10), MakeColor(128, 128, 255)),
            (ColorEntry{127, 64, 9, kPcReserved}));
  // avg = 300 * 0.33333334 = 100.0000..; f = 0 gives the grey, f = 2 doubles the distance.
  EXPECT_EQ(SaturationColor(0.0f, MakeColor(200, 100, 0)), (ColorEntry{100, 100, 100, 1}));
  // Round the grey of 100, red becomes 100 + 2 * 100 = 300 and blue 100 - 2 * 100 = -100, so both
  // are clamped.
  EXPECT_EQ(SaturationColor(2.0f, MakeColor(200, 100, 0)), (ColorEntry{255, 100, 0, 1}));
  // Contrast pivots on 128: 0 moves to 128 - 64 = 64, and 255 to 128 + 63.5, cut off to 191.
  EXPECT_EQ(ContrastColor(0.5f, MakeColor(0, 128, 255)), (ColorEntry{64, 128, 191, 1}));
}

TEST(PaletteTest, BandsAccumulateFromZero) {
  // A band starts where the sizes of those before it add up to, so resizing one band moves all
  // later starts.
  EXPECT_EQ(BandStart(BAND_INTERFACE), 10);
  EXPECT_EQ(BandStart(BAND_FLOOR), 64);
  EXPECT_EQ(BandStart(BAND_BACKDROP), 112);
  EXPECT_EQ(BandStart(BAND_SKY), 160);
  EXPECT_EQ(BandStart(BAND_SYSTEM_HIGH), 246);
  // The OR works as an addition because bit 16 is clear in 64. It would not in a band starting at
  // 112, where that bit is already set.
  EXPECT_EQ(BandStart(BAND_FLOOR) | kShadowValue, 80);
}

TEST(PaletteTest, StaticModeTakesTheTwentySystemColoursAndMarksTheRestNoCollapse) {
  PaletteEntries e;
  e.fill(MakeColor(1, 2, 3));
  BuildSystemEntries(&e);
  const SystemPalette& sys = DefaultSystemPalette();
  for (int i = 0; i < 256; ++i) {
    SCOPED_TRACE(i);
    if (i < 10 || i >= 246) {
      EXPECT_EQ(e[i], sys.entries[i]);
      EXPECT_EQ(e[i].flags, 0);
    } else {
      // The colour is kept, but the flags are replaced: the reserved flag that MakeColor set is
      // gone.
      EXPECT_EQ(e[i], (ColorEntry{1, 2, 3, kPcNoCollapse}));
    }
  }
  EXPECT_EQ(e[255], (ColorEntry{255, 255, 255, 0}));
}

TEST(PaletteTest, NoStaticModeKeepsOnlyBlackAndWhite) {
  PaletteEntries e;
  e.fill(MakeColor(9, 9, 9));
  SystemPalette sys;
  sys.no_static = true;
  BuildSystemEntries(&e, sys);
  EXPECT_EQ(e[0], (ColorEntry{0, 0, 0, 0}));
  EXPECT_EQ(e[255], (ColorEntry{255, 255, 255, 0}));
  EXPECT_EQ(e[1], (ColorEntry{9, 9, 9, kPcNoCollapse}));
  EXPECT_EQ(e[254], (ColorEntry{9, 9, 9, kPcNoCollapse}));
}

TEST(SurfaceTest, StartsAsAGreyRampWithoutPixels) {
  Surface s;
  EXPECT_EQ(s.ColorTable()[77], MakeColor(77, 77, 77));
  EXPECT_FALSE(s.HasPixels());
  EXPECT_EQ(s.Flush(), 1);
  EXPECT_STREQ(s.FaceName(), "Arial");
}

TEST(SurfaceTest, ResizeKeepsPixelsAtTheSameSizeAndAddressesRowsFromTheTop) {
  Surface s;
  ASSERT_EQ(s.Resize(5, 3), 0);
  // Rows are padded to a multiple of 4 bytes, so 5 pixels take 8 and three rows 24. The negative
  // pitch steps down the picture through a bottom-up buffer.
  EXPECT_EQ(s.Stride(), 8);
  EXPECT_EQ(s.ImageSize(), 24);
  EXPECT_EQ(s.Pitch(), -8);
  EXPECT_EQ(s.RowPointer(0), s.Bits() + 16);  // bottom-up: the top row is last in memory
  s.RowPointer(1)[2] = 42;
  EXPECT_EQ(s.Resize(5, 3), 0);
  EXPECT_EQ(s.RowPointer(1)[2], 42);
  EXPECT_EQ(s.CreatePixels(50, 50), 0);  // already has pixels: unchanged
  EXPECT_EQ(s.Width(), 5);
  // A zero side succeeds and drops the pixels, while a side above kMaxSide is an error.
  EXPECT_EQ(s.Resize(0, 3), 0);
  EXPECT_FALSE(s.HasPixels());
  EXPECT_EQ(s.Resize(Surface::kMaxSide + 1, 2), 1);
  EXPECT_FALSE(s.HasPixels());
}

TEST(SurfaceTest, ColorTableSurvivesNewPixelsAndRefusesRangesOutside) {
  Surface s;
  const ColorEntry red = MakeColor(255, 0, 0);
  EXPECT_EQ(s.SetColors(&red, 3, 1), 1);  // no pixels yet: kept, but reported
  EXPECT_EQ(s.ColorTable()[3], red);
  ASSERT_EQ(s.Resize(4, 4), 0);
  EXPECT_EQ(s.ColorTable()[3], red);
  EXPECT_EQ(s.SetColors(&red, 0, 1), 0);
  const ColorEntry two[2] = {red, red};
  // Entry 256 does not exist, so the call answers 1, yet entry 255 is still expected to take the
  // new colour.
  EXPECT_EQ(s.SetColors(two, 255, 2), 1);
  EXPECT_EQ(s.ColorTable()[255], red);
  ColorEntry out[2];
  EXPECT_EQ(s.GetColors(out, 255, 2), 1);
}

TEST(SurfaceTest, FindNearestColor) {
  Surface s;
  EXPECT_EQ(s.FindNearestColor(0x000000), 0);
  EXPECT_EQ(s.FindNearestColor(0x101010), 16);
  // The low byte is red. For a grey g the squared distance is (255 - g)^2 + 2 * g^2, smallest at
  // 255 / 3 = 85.
  EXPECT_EQ(s.FindNearestColor(0x0000FF), 85);  // (255,0,0) is nearest to grey 85
  const ColorEntry c = MakeColor(10, 200, 30);
  // Index 40 is written before 20, so the answer 20 shows that position decides and not the order
  // of writing.
  s.SetColors(&c, 40, 1);
  s.SetColors(&c, 20, 1);
  EXPECT_EQ(s.FindNearestColor(c.Rgb()), 20);  // present twice: the lower index
}

TEST(SurfaceTest, SetFontZeroTakesTheHeightLastSetByAnySurface) {
  // The last height is shared between surfaces, so one left by an earlier test could otherwise
  // reach this one.
  detail::ResetSharedFont();
  SetFontRasterizer(std::make_unique<testing::FakeFont>());
  Surface a, b;
  ASSERT_EQ(a.SetFont(20), 0);
  ASSERT_EQ(b.SetFont(0), 0);
  EXPECT_EQ(b.Font()->pixel_height, 20);
  EXPECT_EQ(b.Font()->weight, 700);
  b.SetFaceName("NoSuchFace");
  // FakeFont refuses this face, and the failure also takes away the 20 pixel font that b held.
  EXPECT_EQ(b.SetFont(12), 1);
  EXPECT_FALSE(b.Font().has_value());
  b.SetFaceName("An extremely long face name that goes on and on");
  EXPECT_EQ(std::string(b.FaceName()).size(), 31u);
  SetFontRasterizer(nullptr);
}

TEST(SurfaceTest, WindowSurfaceShadeSpanClearsOrSetsBitFive) {
  WindowSurface s;
  ASSERT_EQ(s.Resize(8, 2), 0);
  s.Fill(0xFF);
  s.SetDrawMode(0, kDrawOr);
  // The ends may come in either order and the right one is excluded: 6 and 1 shade columns 1 to 5.
  // Value 0 clears the bit, turning 0xFF into 0xDF; 32 sets it.
  EXPECT_EQ(s.ShadeSpan(0, 6, 1, 0, 0.0f), 0);
  EXPECT_EQ(s.RowPointer(0)[1], 0xDF);
  EXPECT_EQ(s.RowPointer(0)[5], 0xDF);
  EXPECT_EQ(s.RowPointer(0)[6], 0xFF);
  s.Fill(0x00);
  s.ShadeSpan(1, 0, 100, 32, 0.0f);
  EXPECT_EQ(s.RowPointer(1)[0], 32);
  EXPECT_EQ(s.RowPointer(1)[6], 32);
  EXPECT_EQ(s.RowPointer(1)[7], 0);  // the last column is never reached
  // The surface has rows 0 and 1, so row 2 is refused.
  EXPECT_EQ(s.ShadeSpan(2, 0, 4, 32, 0.0f), 1);
}

}  // namespace
}  // namespace tovik
