// The painting library's pieces whose faults the pictures would hide: light-correct
// downscaling, seamless noise, fixed palette entries and the BMP row layout.
#include <gtest/gtest.h>

#include "graphics/packed_dib.h"
#include "tools/picgen/paint/image.h"
#include "tools/picgen/paint/indexed_image.h"
#include "tools/picgen/paint/noise.h"
#include "tools/picgen/paint/quantize.h"
#include "tools/picgen/paint/stroke_font.h"

namespace picgen {
namespace {

TEST(Painting, DownscaleAveragesInLinearLight) {
  // A black and white checker seen from afar is half as bright in light: sRGB 188, not 128.
  Image checker(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) checker.At(x, y) = (x + y) % 2 ? Rgb{1, 1, 1} : Rgb{};
  }
  const Image half = Downscale2x(checker);
  ASSERT_EQ(half.Width(), 2);
  EXPECT_EQ(ToSrgb8(half.At(1, 1)), (Rgb8{188, 188, 188}));
}

TEST(Painting, PeriodicNoiseMeetsItselfAcrossThePeriod) {
  for (float y : {0.0f, 1.3f, 2.7f}) {
    EXPECT_FLOAT_EQ(PeriodicNoise(0.25f, y, 5, 3, 9), PeriodicNoise(5.25f, y, 5, 3, 9));
    EXPECT_FLOAT_EQ(PeriodicNoise(0.25f, y, 5, 3, 9), PeriodicNoise(0.25f, y + 3, 5, 3, 9));
  }
  EXPECT_FLOAT_EQ(Fbm(0.0f, 0.4f, 4, 4, 4, 0.5f, 3), Fbm(1.0f, 0.4f, 4, 4, 4, 0.5f, 3));
}

TEST(Painting, PaletteFitKeepsFixedEntriesAndFindsTheRest) {
  ColourSamples samples;
  samples.Add(FromSrgb8(200, 20, 20), 50);
  samples.Add(FromSrgb8(20, 200, 20), 50);
  samples.Add(FromSrgb8(20, 20, 200), 1);  // rare but distinct: still gets an entry
  const std::vector<Rgb8> palette = FitPalette(samples, 4, {{2, {1, 2, 3}}});
  ASSERT_EQ(palette.size(), 4u);
  EXPECT_EQ(palette[2], (Rgb8{1, 2, 3}));
  for (Rgb8 want : {Rgb8{200, 20, 20}, Rgb8{20, 200, 20}, Rgb8{20, 20, 200}}) {
    bool found = false;
    for (const Rgb8& p : palette) found |= std::abs(p.r - want.r) + std::abs(p.g - want.g) + std::abs(p.b - want.b) < 12;
    EXPECT_TRUE(found) << int(want.r) << "," << int(want.g) << "," << int(want.b);
  }
}

TEST(Painting, QuantizeStaysWithinTheAllowedEntries) {
  Image img(8, 8, FromSrgb8(0, 0, 0));
  const std::vector<Rgb8> palette{{0, 0, 0}, {10, 10, 10}, {255, 255, 255}};
  QuantizeOptions options;
  options.firstIndex = 1;
  options.dither = 40;
  const IndexedImage q = Quantize(img, palette, options);
  for (uint8_t p : q.pixels) EXPECT_GE(p, 1);
}

TEST(Painting, LetteringInkSpansTheMeasuredWidth) {
  // Layouts centre and fit text by its measured width: the ink must start at x and end
  // where the measure says, for thin and heavy strokes alike.
  for (float weight : {0.04f, 0.12f}) {
    SCOPED_TRACE(weight);
    TextStyle style;
    style.size = 30;
    style.weight = weight;
    Image img(500, 60);
    Canvas canvas(img, false, false);
    DrawText(canvas, "Heel, sit, stay: TV", 10, 45, style, {1, 1, 1});
    int left = 500, right = -1;
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 500; ++x) {
        if (img.At(x, y).r > 0.5f) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    }
    EXPECT_NEAR(left, 10, 1.5);
    // H begins and V ends on its glyph box, so ink and measure agree to the anti-aliasing.
    EXPECT_NEAR(right + 1 - left, TextWidth("Heel, sit, stay: TV", style), 1.5);
  }
}

TEST(Painting, BmpRowsArePaddedAndStoredBottomUp) {
  // Width 3 needs one pad byte per row; the reader must find each pixel where it was put.
  IndexedImage img(3, 2);
  img.palette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  img.pixels = {1, 2, 3, 3, 2, 1};
  const std::vector<uint8_t> bytes = EncodeBmp8(img);
  EXPECT_EQ(bytes.size(), 14u + 40 + 4 * 4 + 2 * 4);
  auto dib = tovik::ParseDib(bytes, "padded.bmp");
  ASSERT_TRUE(dib);
  EXPECT_EQ(dib->header.color_count, 4u);
  EXPECT_EQ(dib->Row(0)[0], 1);
  EXPECT_EQ(dib->Row(0)[2], 3);
  EXPECT_EQ(dib->Row(1)[0], 3);
  EXPECT_EQ(dib->header.colors[1].red, 255);
}

}  // namespace
}  // namespace picgen
