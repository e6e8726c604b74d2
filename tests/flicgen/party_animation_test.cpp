// The birthday animation we make: its size, frames and colours, and that it is made the same
// way every time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "graphics/flic_surface.h"
#include "tests/lib/indexed_png.h"
#include "tests/lib/scratch_dir.h"

namespace tovik {
namespace {

const std::string kAnimation = std::string(TOVIK_DATA_DIR) + "/Bday.flc";

TEST(PartyAnimation, PlaysItsFramesInThePartyWindowsColours) {
  FlicSurface flic;
  ASSERT_EQ(flic.LoadPath(kAnimation), 0);
  EXPECT_GE(flic.FrameCount(), 20);
  EXPECT_LE(flic.FrameCount(), 40);
  EXPECT_LE(flic.SourceWidth(), 514);
  EXPECT_LE(flic.SourceHeight(), 343);
  ASSERT_EQ(flic.ResizeToFlic(), 0);
  std::set<std::vector<uint8_t>> distinct;
  for (int f = 0; f < flic.FrameCount(); ++f) {
    ASSERT_EQ(flic.NextFrame(), 0) << "frame " << f;
    std::vector<uint8_t> pixels;
    for (int y = 0; y < flic.Height(); ++y) {
      const uint8_t* row = flic.RowPointer(y);
      for (int x = 0; x < flic.Width(); ++x) {
        // The program's system colours (0-9, 246-255) and the interface band (10-63), which the
        // party's backdrop shows, are not the animation's to use.
        ASSERT_GE(row[x], 64) << "frame " << f << " at " << x << ", " << y;
        ASSERT_LE(row[x], 245) << "frame " << f << " at " << x << ", " << y;
      }
      pixels.insert(pixels.end(), row, row + flic.Width());
    }
    distinct.insert(pixels);
  }
  EXPECT_EQ(int(distinct.size()), flic.FrameCount());  // every frame moves
  EXPECT_EQ(flic.NextFrame(), FlicSurface::kWrapped);  // the ring frame leads back
}

TEST(PartyAnimation, IsMadeTheSameEveryTime) {
  testing::ScratchDir dir;
  const std::string again = dir.File("again.flc");
  const std::string command = std::string(TOVIK_BINARY_DIR) + "/tools/flicgen/tovik-flicgen " + again + " " + TOVIK_DATA_DIR;
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(testing::ScratchDir::Read(again), testing::ScratchDir::Read(kAnimation));
}

// FFmpeg's decoder, where it is installed, sees the frames ours sees, the ring frame too.
TEST(PartyAnimation, FfmpegDecodesTheSameFrames) {
  if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0) GTEST_SKIP() << "ffmpeg is not installed";
  testing::ScratchDir dir;
  const std::string command = "ffmpeg -v error -i " + kAnimation + " -f image2 -pix_fmt pal8 " + dir.File("%04d.png");
  ASSERT_EQ(std::system(command.c_str()), 0);
  FlicSurface flic;
  ASSERT_EQ(flic.LoadPath(kAnimation), 0);
  ASSERT_EQ(flic.ResizeToFlic(), 0);
  for (int f = 0; f <= flic.FrameCount(); ++f) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.png", f + 1);  // FFmpeg counts from 1
    testing::IndexedImage theirs;
    ASSERT_TRUE(testing::ReadIndexedPng(dir.File(name), theirs)) << name;
    const int result = flic.NextFrame();
    ASSERT_TRUE(result == 0 || result == FlicSurface::kWrapped);
    std::vector<uint8_t> ours;
    for (int y = 0; y < flic.Height(); ++y) ours.insert(ours.end(), flic.RowPointer(y), flic.RowPointer(y) + flic.Width());
    ASSERT_EQ(ours, theirs.pixels) << name;
    for (int c = 64; c < 246; ++c) {
      const ColorEntry e = flic.ColorTable()[c];
      ASSERT_EQ((std::array<uint8_t, 3>{e.red, e.green, e.blue}), theirs.palette[c]) << name << " colour " << c;
    }
  }
}

}  // namespace
}  // namespace tovik
