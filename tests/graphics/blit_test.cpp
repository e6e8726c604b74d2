// Fills, copies, keyed copies, spans with draw modes and the depth mask.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/bitmap_surface.h"
#include "graphics/device_context.h"
#include "graphics/masked_surface.h"
#include "graphics/palette.h"

namespace tovik {
namespace {

// A surface whose pixel (x, y) is 1 + x + 20 * y (wrapping), to see which part was copied.
void Number(Surface& s) {
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) s.RowPointer(y)[x] = uint8_t(1 + x + 20 * y);
  }
}

TEST(BlitTest, CopyAtNegativePositionWritesTheBottomRightPart) {
  Surface src, dst;
  ASSERT_EQ(src.Resize(20, 20), 0);
  ASSERT_EQ(dst.Resize(100, 100), 0);
  Number(src);
  dst.Fill(0);
  // Of the 20 x 20 source only columns and rows 10 to 19 land on the target, at 0 to 9.
  EXPECT_EQ(src.CopyTo(dst, -10, -10), 0);
  // Source pixel (10, 10) holds 1 + 10 + 200 = 211, so it cannot be mistaken for the zero
  // background.
  EXPECT_EQ(dst.RowPointer(0)[0], src.RowPointer(10)[10]);
  EXPECT_EQ(dst.RowPointer(9)[9], src.RowPointer(19)[19]);
  // Column 10 and row 10 lie just past the copied part and must keep the fill.
  EXPECT_EQ(dst.RowPointer(9)[10], 0);
  EXPECT_EQ(dst.RowPointer(10)[0], 0);
}

TEST(BlitTest, ClipOutsideTheTargetWritesNothingAndNoPixelsRefuses) {
  Surface src, dst, none;
  src.Resize(8, 8);
  dst.Resize(32, 32);
  src.Fill(7);
  dst.Fill(0);
  // The source covers 0 to 7 in both directions, so it has no pixel in common with this clip.
  const Rect clip{20, 20, 30, 30};
  EXPECT_EQ(src.CopyTo(dst, 0, 0, &clip), 0);
  // The key is 0 and the source is all 7, so it is the clip, not the key, that holds the pixels
  // back.
  EXPECT_EQ(src.CopyWithKey(dst, 0, 0, 0, &clip), 0);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) ASSERT_EQ(dst.RowPointer(y)[x], 0);
  }
  // A surface without pixels is an error, unlike a copy that is clipped away completely, which
  // returns 0.
  EXPECT_EQ(none.CopyTo(dst, 0, 0), 1);
  EXPECT_EQ(none.CopyWithKey(dst, 0, 0, 0), 1);
  EXPECT_EQ(src.CopyTo(dst, 40, 40), 0);  // entirely outside: nothing, no error
  // Adding the width of 8 to this position would exceed the int range.
  EXPECT_EQ(src.CopyTo(dst, INT32_MAX - 3, INT32_MAX - 3), 0);  // far off: no overflow
  // The arguments after the target are key, x and y, so this tests the far left end of the range.
  EXPECT_EQ(src.CopyWithKey(dst, 1, INT32_MIN, 0), 0);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) ASSERT_EQ(dst.RowPointer(y)[x], 0);
  }
}

TEST(BlitTest, KeyedCopyLeavesTheDestinationWhereTheSourceHoldsTheKey) {
  Surface src, dst;
  src.Resize(4, 1);
  dst.Resize(4, 1);
  // Zeros at both even columns alternate key and picture, so the 9s must survive between copied
  // pixels.
  const uint8_t row[4] = {0, 5, 0, 6};
  std::copy(row, row + 4, src.RowPointer(0));
  dst.Fill(9);
  EXPECT_EQ(src.CopyWithKey(dst, 0, 0, 0), 0);
  EXPECT_EQ(std::vector<uint8_t>(dst.RowPointer(0), dst.RowPointer(0) + 4),
            (std::vector<uint8_t>{9, 5, 9, 6}));
}

TEST(BlitTest, KeyedCopyMatchesBytewiseOverWholeWordsAndTails) {
  Surface src, dst;
  // An odd width leaves bytes over after any whole number of words, so both the word loop and the
  // tail are used.
  src.Resize(37, 3);
  dst.Resize(40, 3);
  for (int y = 0; y < 3; ++y) {
    // Key bytes appear at every fifth column and shift from row to row. The other values are at
    // most 36, so none equals the key by chance.
    for (int x = 0; x < 37; ++x) src.RowPointer(y)[x] = uint8_t((x * 7 + y) % 5 == 0 ? 0x80 : x);
  }
  dst.Fill(0xEE);
  // Starting at column 1 gives source and target different alignments and leaves column 0 to show
  // a write that begins too early.
  src.CopyWithKey(dst, 0x80, 1, 0);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 37; ++x) {
      const uint8_t s = src.RowPointer(y)[x];
      ASSERT_EQ(dst.RowPointer(y)[x + 1], s == 0x80 ? 0xEE : s) << x << "," << y;
    }
  }
  EXPECT_EQ(dst.RowPointer(0)[0], 0xEE);
}

TEST(BlitTest, FillClipsToTheSurface) {
  Surface s;
  s.Resize(6, 3);
  s.Fill(1);
  // Clipped to the 6 x 3 surface this becomes columns 0 to 2 and rows 1 to 2. The right edge is
  // exclusive, so column 3 keeps its 1.
  const Rect r{-5, 1, 3, 100};
  s.Fill(8, &r);
  EXPECT_EQ(s.RowPointer(0)[0], 1);
  EXPECT_EQ(s.RowPointer(1)[2], 8);
  EXPECT_EQ(s.RowPointer(2)[0], 8);
  EXPECT_EQ(s.RowPointer(2)[3], 1);
}

// Stands in for a screen: it notes the target and source offset of each call, draws nothing and
// reports success.
struct RecordingDevice : DeviceContext {
  bool BitBlt(const Rect& target, const Surface&, int sx, int sy) override {
    calls.push_back({target, sx, sy});
    return true;
  }
  struct Call {
    Rect target;
    int sx, sy;
  };
  std::vector<Call> calls;
};

TEST(BlitTest, DrawToDeviceClipsTheTargetAndOffsetsTheSource) {
  Surface s, none;
  s.Resize(100, 50);
  RecordingDevice dc;
  // The picture covers columns 20 to 119 and rows 0 to 49, so the clip leaves (30, 10) to (120,
  // 20). The source start moves by the same amount: 30 - 20 = 10 across and 10 - 0 = 10 down.
  const Rect clip{30, 10, 500, 20};
  EXPECT_EQ(s.DrawToDevice(dc, 20, 0, &clip), 0);
  ASSERT_EQ(dc.calls.size(), 1u);
  EXPECT_EQ(dc.calls[0].target, (Rect{30, 10, 120, 20}));
  EXPECT_EQ(dc.calls[0].sx, 10);
  EXPECT_EQ(dc.calls[0].sy, 10);
  // With nothing left to draw the device must not be called at all, so the count stays at 1.
  const Rect away{500, 500, 600, 600};
  EXPECT_EQ(s.DrawToDevice(dc, 0, 0, &away), 0);
  EXPECT_EQ(dc.calls.size(), 1u);
  EXPECT_EQ(none.DrawToDevice(dc, 0, 0), 1);
}

std::vector<uint8_t> Row(Surface& s, int y) {
  // Takes only the visible width, which keeps row padding out of the comparisons.
  return std::vector<uint8_t>(s.RowPointer(y), s.RowPointer(y) + s.Width());
}

TEST(SpanTest, OrdersEndsClipsAndNeverReachesTheLastColumn) {
  MaskedSurface s;
  s.Resize(12, 8);
  s.Fill(0);
  // The ends come in the wrong order and are swapped. The larger one is exclusive, so columns 3 to
  // 9 are painted.
  s.DrawSpan(5, 10, 3, 4, 0);
  EXPECT_EQ(Row(s, 5), (std::vector<uint8_t>{0, 0, 0, 4, 4, 4, 4, 4, 4, 4, 0, 0}));
  // The right end is limited to 11, the last column, and is exclusive there too, so column 11
  // stays empty however long the span is.
  s.DrawSpan(6, -30, 12 + 50, 2, 0);
  EXPECT_EQ(Row(s, 6), (std::vector<uint8_t>{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0}));
  // Four spans that miss: above the surface, below it, right of it and left of it.
  s.DrawSpan(-1, 0, 5, 9, 0);
  s.DrawSpan(8, 0, 5, 9, 0);
  s.DrawSpan(7, 12, 20, 9, 0);
  s.DrawSpan(7, -9, -1, 9, 0);
  EXPECT_EQ(Row(s, 7), std::vector<uint8_t>(12, 0));
}

TEST(SpanTest, DrawModesWithoutTheDepthTest) {
  struct Case {
    uint8_t mode, value, color, expect;
  };
  // Without the depth test the colour is the operand: 0x43 | 0x21 = 0x63, and kDrawAndNot uses the
  // colour as an AND mask, 0x43 & 0xFE = 0x42. Mode 5 is none of these and leaves the pixel alone.
  const Case cases[] = {{kDrawOr, 0, 0x21, 0x63}, {kDrawSet, 0, 0x21, 0x21},
                        {kDrawAndNot, 0, 0xFE, 0x42}, {5, 0, 0x21, 0x43}};
  for (const Case& c : cases) {
    MaskedSurface s;
    s.Resize(24, 1);
    s.Fill(0x43);
    s.SetDrawMode(c.value, c.mode);
    s.DrawSpan(0, 1, 22, c.color, 0);
    // Samples the start, middle and end of the span; columns 0 and 22 lie just outside it.
    for (int x : {1, 9, 20}) EXPECT_EQ(s.RowPointer(0)[x], c.expect) << int(c.mode) << " at " << x;
    EXPECT_EQ(s.RowPointer(0)[0], 0x43);
    EXPECT_EQ(s.RowPointer(0)[22], 0x43);
  }
}

TEST(SpanTest, LightThenShadowKeepsEveryFloorPixelInTheFloorBand) {
  // Each floor colour plain, lit by the flashlight, then shadowed, with and without the depth
  // test: the shadow shade of the same colour every time, never the panorama's 112 and up.
  for (bool masked : {false, true}) {
    MaskedSurface s;
    s.Resize(16, 1);
    if (masked) {
      s.LoadMask("Bitmaps\\none.bmp");  // leaves an empty mask to size by hand
      s.Mask()->Resize(16, 1);
      // 127 is the farthest mask value, so a span at depth 0 passes in every column.
      s.Mask()->Fill(127);
      s.EnableMask(1);
    }
    for (int k = 0; k < 16; ++k) s.RowPointer(0)[k] = uint8_t(64 + k);
    s.SetDrawMode(kLightValue, kDrawOr);
    s.DrawSpan(0, 0, 8, kLightValue, 0);  // the left half lit
    s.SetDrawMode(kShadowValue, kDrawShade);
    // The second pass must change nothing: colour 67 becomes 83 and stays there, so overlapping
    // shadows do not darken twice.
    for (int pass = 0; pass < 2; ++pass) s.DrawSpan(0, 0, 16, kShadowValue, 0);  // shadows overlap
    for (int k = 0; k < 15; ++k) EXPECT_EQ(s.RowPointer(0)[k], 80 + k) << "colour " << k << " masked " << masked;
    EXPECT_EQ(s.RowPointer(0)[15], 64 + 15) << "the span's last column is not drawn";
  }
}

// A surface with a depth mask whose byte at column x is mask[x].
void SetMask(MaskedSurface& s, const std::vector<int8_t>& mask) {
  BitmapSurface* m = s.Mask();
  // This leaves only the helper; the calling test goes on.
  ASSERT_NE(m, nullptr);
  // Depths are signed but stored as plain bytes: -5 is kept as 251.
  for (size_t x = 0; x < mask.size(); ++x) m->RowPointer(0)[x] = uint8_t(mask[x]);
}

TEST(SpanTest, DepthTestDrawsOnlyWhereTheSpanIsNearerThanTheMask) {
  MaskedSurface s;
  // The mask comes from a picture; an unloadable name leaves no mask.
  EXPECT_EQ(s.LoadMask(nullptr), 1);
  EXPECT_EQ(s.LoadMask("Bitmaps\\none.bmp"), 1);
  EXPECT_FALSE(s.MaskActive());
  s.Resize(6, 1);
  // The failed load still leaves a mask object, which needs a size before EnableMask can make it
  // active.
  s.Mask()->Resize(6, 1);
  s.EnableMask(1);
  ASSERT_TRUE(s.MaskActive());
  SetMask(s, {-128, -5, 0, 5, 127, 10});
  s.Fill(0x10);
  s.DrawSpan(0, 0, 6, 7, 0);  // depth 0: passes where the mask is above 0
  // Column 5 has mask 10 and would pass, but it is the last column, which spans do not reach.
  EXPECT_EQ(Row(s, 0), (std::vector<uint8_t>{0x10, 0x10, 0x10, 7, 7, 0x10}));
  s.Fill(0x10);
  // The comparison is strict: -128 is not below -128, while -5 in the next column lets the span
  // through.
  s.DrawSpan(0, 0, 6, 7, -128);  // the nearest depth still fails against -128
  EXPECT_EQ(s.RowPointer(0)[0], 0x10);
  EXPECT_EQ(s.RowPointer(0)[1], 7);
  // With the test, OR and AND-NOT use the mode value, not the colour.
  s.Fill(0x10);
  s.SetDrawMode(0x03, kDrawOr);
  s.DrawSpan(0, 0, 6, 0x80, 0);
  // Column 3 passes with mask 5: 0x10 | 0x03 = 0x13, and the colour 0x80 leaves no trace.
  EXPECT_EQ(s.RowPointer(0)[3], 0x13);
  s.SetDrawMode(0x10, kDrawAndNot);
  s.DrawSpan(0, 0, 6, 0xFF, 0);
  // Here the mode value is inverted before the AND: 0x13 & ~0x10 = 0x03.
  EXPECT_EQ(s.RowPointer(0)[3], 0x03);
  EXPECT_EQ(s.RowPointer(0)[0], 0x10);
  s.EnableMask(0);
  s.ResetDrawMode();
  // With the test off, even the column whose mask is -128 is painted.
  s.DrawSpan(0, 0, 6, 7, 0);
  EXPECT_EQ(s.RowPointer(0)[0], 7);
}

}  // namespace
}  // namespace tovik
