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
#include <vector>

#include "graphics/packed_dib.h"
#include "tools/picgen/paint/color.h"
#include "tools/picgen/paint/indexed_image.h"
#include "tools/picgen/paint/picture_layouts.h"
#include "tools/picgen/recipes/recipe_book.h"
#include "tools/picgen/recipes/shot_cutout.h"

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

// The interface pictures the tool bar and panels load, with the sizes their places are
// laid out for: items sit on their backgrounds at fixed coordinates.
TEST(GeneratedInterfacePictures, EveryNamedPictureHasItsSize) {
  struct Group {
    std::vector<const char*> names;
    int width, height;
  };
  const Group groups[] = {
      {{"Come", "Come_fin", "Comepres", "Come_dis", "Sit", "Sit_fini", "Sitpresd", "Sit_dis", "Speak",
        "Speakfin", "Speakprs", "Speakdis", "Stay", "Stay_fin", "staypres", "stay_dis", "Liedown",
        "Lie_fini", "Liepresd", "Lie_dis", "Jump", "Jump_fin", "jumppres", "jump_dis", "Dance",
        "Dancefin", "Danceprs", "Dancedis", "Goto", "Goto_fin", "Gotopres", "Goto_dis", "Heel",
        "Heel_fin", "Heelpres", "Heel_dis", "Goodboy", "Goodfin", "Goodprs", "Gooddis", "Help_def",
        "Helpfini", "Helpprsd", "Helpgrey", "SnapShot", "Snap_fin", "Snappres", "Snap_dis"},
       48, 48},
      {{"Butn1out", "Butn1in", "Butn2out", "Butn2in", "Butn3out", "Butn3in"}, 48, 16},
      {{"ButnTile", "BackTile", "partytil"}, 64, 64},
      {{"Okbutton", "Okpresed", "Cancelbt", "Cancelpr"}, 74, 36},
      {{"Left_def", "Leftprsd", "Leftgrey", "Rite_def", "Riteprsd", "Ritegrey"}, 48, 36},
      {{"Paprbkgd", "Kenlbkgd", "Scenbkgd", "Growbkgd", "puphlplo", "teenhplo", "adhelplo", "grhelplo",
        "Mishlplo"},
       500, 342},
      {{"Roverbtn", "Roverprs", "Poodlebt", "Poodlepr", "Boxerbtn", "Boxerprs", "EnvPlayfiel", "Playpres",
        "EnvBeach", "Beachprs", "EnvBallroom", "Ballrprs"},
       130, 160},
      {{"Bones_0", "Bones_1", "Bones_2", "Bones_3", "Bones_4", "Bones_5"}, 290, 150},
      {{"Rovcerbk", "Boxcerbk", "Podcerbk"}, 640, 480},
      {{"Rovrsdef", "Rovrsprs", "Poodlsdf", "Poodlspr", "Boxrsdef", "Boxrsprs"}, 128, 112},
  };
  size_t count = 0;
  for (const Group& g : groups) {
    for (const char* name : g.names) {
      SCOPED_TRACE(name);
      ++count;
      auto dib = Load(kBitmaps + name + ".bmp");
      ASSERT_TRUE(dib);
      EXPECT_EQ(dib->width, g.width);
      EXPECT_EQ(dib->height, g.height);
      EXPECT_EQ(dib->header.bit_count, 8);
      EXPECT_EQ(dib->header.color_count, 54u);
    }
  }
  // The recipe book makes exactly these beside the older pictures.
  size_t made = 0;
  for (const picgen::Recipe& r : picgen::RecipeBook()) made += r.kind == picgen::PictureKind::kInterface && !r.resource;
  EXPECT_EQ(made, count + 1);  // and the title picture
}

// The states of one button differ (a look for each), and a pressed or chosen picture is not
// its normal one: otherwise a press would not show.
TEST(GeneratedInterfacePictures, StatesOfAButtonLookDifferent) {
  const std::vector<std::vector<const char*>> sets = {
      {"Come", "Come_fin", "Comepres", "Come_dis"}, {"Goodboy", "Goodfin", "Goodprs", "Gooddis"},
      {"Butn1out", "Butn1in"}, {"Okbutton", "Okpresed"}, {"Left_def", "Leftprsd", "Leftgrey"},
      {"Roverbtn", "Roverprs"}, {"EnvBeach", "Beachprs"}, {"Rovrsdef", "Rovrsprs"},
      {"Bones_0", "Bones_1", "Bones_5"}};
  for (const auto& set : sets) {
    for (size_t i = 0; i < set.size(); ++i) {
      for (size_t j = i + 1; j < set.size(); ++j) {
        auto a = Load(kBitmaps + set[i] + ".bmp"), b = Load(kBitmaps + set[j] + ".bmp");
        ASSERT_TRUE(a && b);
        size_t differ = 0;
        for (int y = 0; y < a->height; ++y) {
          for (int x = 0; x < a->width; ++x) differ += Pixel(*a, x, y) != Pixel(*b, x, y);
        }
        EXPECT_GT(differ, size_t(a->width) * a->height / 20) << set[i] << " and " << set[j];
      }
    }
  }
  // A disabled trick button is grey: its mean colour has almost no hue.
  auto grey = Load(kBitmaps + "Sit_dis.bmp");
  ASSERT_TRUE(grey);
  const picgen::Rgb m = Mean(*grey, 6, 6, 36, 36);
  EXPECT_LT(std::fabs(m.r - m.b) + std::fabs(m.g - m.b), 0.03f);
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
    auto dib = Load((r.resource ? kResources : kBitmaps) + file);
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
  SetShotFolder(std::string(TOVIK_BINARY_DIR) + "/generated/shots");
  for (const Recipe& r : RecipeBook()) {
    SCOPED_TRACE(std::string(r.name));
    const std::string file(r.file);
    auto bytes = tovik::ReadFileBytes((r.resource ? tovik::kResources : tovik::kBitmaps) + file,
                                      tovik::kMaxDibFileBytes);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(*bytes == EncodeBmp8(r.make()));
  }
}

}  // namespace
}  // namespace picgen
