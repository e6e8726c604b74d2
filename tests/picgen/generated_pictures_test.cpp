// Checks of the pictures the build generates: sizes, colour counts, the floor pyramid, the
// panorama's seam and sky band, and the shared interface colours; all read back through the
// program's own BMP reader.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "graphics/packed_dib.h"
#include "tools/picgen/paint/color.h"
#include "tools/picgen/paint/indexed_image.h"
#include "tools/picgen/paint/picture_layouts.h"
#include "tools/picgen/recipes/recipe_book.h"

namespace tovik {

const std::string kBitmaps = std::string(TOVIK_DATA_DIR) + "/Bitmaps/";
const std::string kResources = std::string(TOVIK_BINARY_DIR) + "/generated/resources/";

namespace {

std::shared_ptr<const PackedDib> Load(const std::string& path) {
  auto bytes = ReadFileBytes(path, kMaxDibFileBytes);
  if (!bytes) return nullptr;
  return ParseDib(*bytes, path);
}

uint8_t Pixel(const PackedDib& dib, int x, int y) { return dib.Row(y)[x]; }

picgen::Rgb Colour(const PackedDib& dib, uint8_t index) {
  const ColorEntry& c = dib.header.colors.at(index);
  return picgen::FromSrgb8(c.red, c.green, c.blue);
}

// Mean linear-light colour of a rectangle.
picgen::Rgb Mean(const PackedDib& dib, int x0, int y0, int w, int h) {
  double r = 0, g = 0, b = 0;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      const picgen::Rgb c = Colour(dib, Pixel(dib, x, y));
      r += c.r;
      g += c.g;
      b += c.b;
    }
  }
  const double n = double(w) * h;
  return {float(r / n), float(g / n), float(b / n)};
}

float Difference(picgen::Rgb a, picgen::Rgb b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// Mean colour difference between column a and column b (wrapping), over all rows.
float ColumnDifference(const PackedDib& dib, int a, int b) {
  double sum = 0;
  for (int y = 0; y < dib.height; ++y) {
    sum += Difference(Colour(dib, Pixel(dib, a, y)), Colour(dib, Pixel(dib, b, y)));
  }
  return float(sum / dib.height);
}

struct Expected {
  std::string path;
  int width, height;
  unsigned maxColours;  // colour table entries at most
};

TEST(GeneratedPictures, HaveTheSizesAndColourCountsTheProgramReads) {
  const Expected cases[] = {
      {kBitmaps + "fieldmip.bmp", 256, 512, 16},   {kBitmaps + "smip.bmp", 256, 512, 16},
      {kBitmaps + "floor3d.bmp", 256, 512, 16},    {kBitmaps + "playfield.bmp", 4096, 320, 56},
      {kBitmaps + "beach.bmp", 4096, 320, 56},     {kBitmaps + "ballroom.bmp", 4096, 320, 56},
      {kBitmaps + "TovikSS.bmp", 320, 160, 54},    {kResources + "bitmap210.bmp", 287, 129, 54},
      {kResources + "icon128.bmp", 32, 32, 54},    {kResources + "cursor137.bmp", 32, 32, 54},
      {kResources + "cursor138.bmp", 32, 32, 54},  {kResources + "cursor139.bmp", 32, 32, 54},
      {kResources + "cursor154.bmp", 32, 32, 54},  {kResources + "cursor155.bmp", 32, 32, 54},
      {kResources + "cursor157.bmp", 32, 32, 54},  {kResources + "cursor158.bmp", 32, 32, 54},
  };
  for (const Expected& e : cases) {
    SCOPED_TRACE(e.path);
    auto dib = Load(e.path);
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib->width, e.width);
    EXPECT_EQ(dib->height, e.height);
    EXPECT_FALSE(dib->top_down);
    EXPECT_EQ(dib->header.bit_count, 8);
    EXPECT_EQ(dib->header.compression, kBiRgb);
    EXPECT_LE(dib->header.color_count, e.maxColours);
    uint8_t highest = 0;
    for (int y = 0; y < dib->height; ++y) {
      for (int x = 0; x < dib->width; ++x) highest = std::max(highest, Pixel(*dib, x, y));
    }
    EXPECT_LT(highest, dib->header.color_count) << "a pixel names a colour the table lacks";
  }
}

const char* const kFloors[] = {"fieldmip.bmp", "smip.bmp", "floor3d.bmp"};

TEST(GeneratedFloors, EveryLevelIsADownscaleOfLevelZeroRepeatedAcrossItsBand) {
  for (const char* name : kFloors) {
    SCOPED_TRACE(name);
    auto dib = Load(kBitmaps + name);
    ASSERT_TRUE(dib);
    const picgen::Rgb whole = Mean(*dib, 0, 0, 256, 256);
    for (int s = 1; s < picgen::kFloorLevels; ++s) {
      const int n = 256 >> s, top = picgen::FloorLevelTop(s);
      SCOPED_TRACE(s);
      // The same brightness far away as near: no shimmer, no darkening with distance.
      EXPECT_LT(Difference(Mean(*dib, 0, top, n, n), whole), 0.03f);
      // Each texel matches the block of level 0 it stands for, on average.
      double error = 0;
      for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
          error += Difference(Colour(*dib, Pixel(*dib, x, top + y)),
                              Mean(*dib, x << s, y << s, 1 << s, 1 << s));
        }
      }
      EXPECT_LT(error / (n * n), 0.12) << "level " << s << " strays from level 0";
      for (int y = 0; y < n; ++y) {
        for (int x = n; x < 256; ++x) {
          ASSERT_EQ(Pixel(*dib, x, top + y), Pixel(*dib, x % n, top + y)) << x << "," << y;
        }
      }
    }
  }
}

TEST(GeneratedFloors, TileWithoutASeam) {
  for (const char* name : kFloors) {
    SCOPED_TRACE(name);
    auto dib = Load(kBitmaps + name);
    ASSERT_TRUE(dib);
    // Across the wrap the texture changes no more than between any two neighbouring columns
    // or rows inside it.
    double inside = 0, acrossX = 0, acrossY = 0;
    for (int i = 0; i < 256; ++i) {
      for (int j = 1; j < 256; ++j) {
        inside += Difference(Colour(*dib, Pixel(*dib, j, i)), Colour(*dib, Pixel(*dib, j - 1, i)));
      }
      acrossX += Difference(Colour(*dib, Pixel(*dib, 0, i)), Colour(*dib, Pixel(*dib, 255, i)));
      acrossY += Difference(Colour(*dib, Pixel(*dib, i, 0)), Colour(*dib, Pixel(*dib, i, 255)));
    }
    inside /= 255.0;
    EXPECT_LT(acrossX, inside * 1.5);
    EXPECT_LT(acrossY, inside * 1.5);
  }
}

struct PanoramaCase {
  const char* name;
  std::array<uint8_t, 24> sky;  // entries 48..55 as red, green, blue
};

TEST(GeneratedPanoramas, WrapWithoutASeamAndCarryTheirScenesSky) {
  const PanoramaCase cases[] = {
      {"playfield.bmp", {93, 132, 178, 99, 157, 198, 24, 98, 123, 24, 91, 115, 0, 149, 198, 24,
                         91, 115, 24, 91, 115, 24, 91, 115}},
      {"beach.bmp", {49, 173, 189, 144, 192, 220, 0, 74, 123, 57, 147, 165, 220, 241, 247, 223,
                     243, 249, 46, 166, 221, 132, 206, 199}},
      {"ballroom.bmp", {203, 240, 239, 171, 214, 199, 81, 147, 144, 67, 110, 119, 140, 189, 165,
                        159, 198, 181, 173, 206, 181, 171, 214, 199}},
  };
  for (const PanoramaCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto dib = Load(kBitmaps + c.name);
    ASSERT_TRUE(dib);
    ASSERT_EQ(dib->header.color_count, 56u);
    for (int i = 0; i < 8; ++i) {
      const ColorEntry& e = dib->header.colors[size_t(48 + i)];
      EXPECT_EQ(e.red, c.sky[size_t(i * 3)]);
      EXPECT_EQ(e.green, c.sky[size_t(i * 3 + 1)]);
      EXPECT_EQ(e.blue, c.sky[size_t(i * 3 + 2)]);
    }
    const int w = dib->width;
    double inside = 0;
    for (int x = 1; x < w; x += 7) inside += ColumnDifference(*dib, x, x - 1);
    inside /= double((w - 1 + 6) / 7);
    EXPECT_LT(ColumnDifference(*dib, 0, w - 1), inside * 1.5 + 0.01);
    // Above the picture the program fills with entry 0: the top row is entry 0 throughout.
    for (int x = 0; x < w; ++x) ASSERT_EQ(Pixel(*dib, x, 0), 0) << x;
  }
}

TEST(GeneratedInterfacePictures, ShareTheOneInterfaceTableAndCursorsAreTransparentOutside) {
  const std::vector<picgen::Rgb8>& table = picgen::InterfacePalette();
  ASSERT_EQ(table.size(), 54u);
  std::set<std::string> cursorFiles;
  for (const picgen::Recipe& r : picgen::RecipeBook()) {
    if (r.kind != picgen::PictureKind::kInterface && r.kind != picgen::PictureKind::kCursor) continue;
    const std::string file(r.file);
    SCOPED_TRACE(file);
    auto dib = Load((file == "TovikSS.bmp" ? kBitmaps : kResources) + file);
    ASSERT_TRUE(dib);
    ASSERT_EQ(dib->header.color_count, 54u);
    for (size_t i = 0; i < table.size(); ++i) {
      const ColorEntry& e = dib->header.colors[i];
      EXPECT_TRUE(e.red == table[i].r && e.green == table[i].g && e.blue == table[i].b) << i;
    }
    if (r.kind == picgen::PictureKind::kCursor) {
      cursorFiles.insert(file);
      EXPECT_EQ(Pixel(*dib, 31, 31), 0);  // a corner no cursor covers
    }
  }
  // cursors.txt names every cursor picture once, with its hot spot on the picture.
  std::ifstream spots(kResources + "cursors.txt");
  ASSERT_TRUE(spots);
  std::string line;
  std::set<std::string> listed;
  while (std::getline(spots, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    int id = 0, x = -1, y = -1;
    ASSERT_TRUE(in >> id >> x >> y) << line;
    EXPECT_TRUE(x >= 0 && x < 32 && y >= 0 && y < 32) << line;
    listed.insert("cursor" + std::to_string(id) + ".bmp");
  }
  EXPECT_EQ(listed, cursorFiles);
  EXPECT_EQ(listed, (std::set<std::string>{"cursor137.bmp", "cursor138.bmp", "cursor139.bmp",
                                            "cursor154.bmp", "cursor155.bmp", "cursor157.bmp",
                                            "cursor158.bmp"}));
}

}  // namespace
}  // namespace tovik

namespace picgen {
namespace {

// The build's files are what the recipes paint now, byte for byte: painting depends on
// nothing but the code (no clock, no unset memory, no order of visiting that can change).
TEST(GeneratedPictures, AreWhatTheRecipesPaintByteForByte) {
  for (const Recipe& r : RecipeBook()) {
    SCOPED_TRACE(std::string(r.name));
    const std::string file(r.file);
    const bool data = r.kind == PictureKind::kFloor || r.kind == PictureKind::kPanorama ||
                      r.kind == PictureKind::kTexture || file == "TovikSS.bmp";
    auto bytes = tovik::ReadFileBytes((data ? tovik::kBitmaps : tovik::kResources) + file,
                                      tovik::kMaxDibFileBytes);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(*bytes == EncodeBmp8(r.make()));
  }
}

}  // namespace
}  // namespace picgen
