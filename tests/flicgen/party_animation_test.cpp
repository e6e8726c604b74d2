// The birthday animation we make: its size, frames and colours, and that it is made the same
// way every time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "graphics/flic_surface.h"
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
        // The program's system colours (0-9, 246-255) are not the animation's to use.
        ASSERT_GE(row[x], 10) << "frame " << f << " at " << x << ", " << y;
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

}  // namespace
}  // namespace tovik
