// PaletteBuilder: shared ramps, new ramps in order, the band limit, black and the tint.
#include <gtest/gtest.h>

#include <vector>

#include "body/scene_object.h"
#include "world/palette_builder.h"

namespace tovik {
namespace {

// An object with a fixed colour ramp (packed red, green, blue).
class RampObject : public SceneObject {
 public:
  explicit RampObject(std::vector<uint32_t> ramp) : ramp_(std::move(ramp)) {}
  int32_t ColourCount() const override { return static_cast<int32_t>(ramp_.size()); }
  uint32_t GetPaletteEntry(int32_t i) const override { return ramp_[static_cast<size_t>(i)]; }

 private:
  std::vector<uint32_t> ramp_;
};

uint32_t Rgb(int r, int g, int b) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16; }

TEST(PaletteBuilder, SharesRampsAlreadyInThePaletteAndAppendsNewOnesInOrder) {
  Backdrop backdrop;
  ObjectList objects;
  RampObject dog({Rgb(200, 100, 16), Rgb(160, 80, 12), Rgb(10, 20, 30), Rgb(8, 16, 24)});
  RampObject twin({Rgb(200, 100, 16), Rgb(160, 80, 12), Rgb(10, 20, 30), Rgb(8, 16, 24)});
  RampObject ball({Rgb(1, 2, 3), Rgb(4, 5, 6)});
  RampObject interface_colour({Rgb(9, 9, 9)});
  for (SceneObject* o : {static_cast<SceneObject*>(&dog), static_cast<SceneObject*>(&twin),
                         static_cast<SceneObject*>(&ball),
                         static_cast<SceneObject*>(&interface_colour)}) {
    objects.Add(o);
  }
  PaletteEntries entries{};
  entries[30] = MakeColor(9, 9, 9);  // left from the palette in use before
  PaletteBuilder builder(objects, backdrop);
  builder.BuildPalette(entries, 0);
  EXPECT_EQ(dog.GetColour(), 168);
  EXPECT_EQ(twin.GetColour(), 168);             // identical ramps share one place
  EXPECT_EQ(ball.GetColour(), 172);             // the next new ramp follows the previous one
  EXPECT_EQ(interface_colour.GetColour(), 30);  // found where it already stood
  // Tinted: (200, 100, 16) * 255 / 256 = (199, 99, 15); the interface band is left alone.
  EXPECT_EQ(entries[168].red, 199);
  EXPECT_EQ(entries[168].green, 99);
  EXPECT_EQ(entries[168].blue, 15);
  EXPECT_EQ(entries[30].red, 9);
  EXPECT_EQ(entries[245], MakeColor(0, 0, 0));
  // The backdrop bands hold the stand-in colours (no pictures loaded), tinted.
  EXPECT_EQ(entries[64].red, 63);
  EXPECT_EQ(backdrop.GetSkyIndex(), 112);
}

TEST(PaletteBuilder, RampsThatDoNotFitAreCutAtTheEndOfTheCreatureBand) {
  Backdrop backdrop;
  ObjectList objects;
  std::vector<RampObject> big;
  big.reserve(3);
  for (int o = 0; o < 3; ++o) {
    std::vector<uint32_t> ramp;
    for (int k = 0; k < 30; ++k) ramp.push_back(Rgb(o * 40 + 1, k + 1, 77));
    big.emplace_back(ramp);
  }
  for (auto& b : big) objects.Add(&b);
  PaletteEntries entries{};
  for (int i = 246; i < 256; ++i) entries[i] = MakeColor(1, 2, 250);
  PaletteBuilder builder(objects, backdrop);
  builder.BuildPalette(entries, 0);
  EXPECT_EQ(big[2].GetColour(), 228);
  EXPECT_EQ(entries[244].green, (16 + 1) * 255 / 256);  // the 17th colour of the third ramp
  EXPECT_EQ(entries[245], MakeColor(0, 0, 0));
  for (int i = 246; i < 256; ++i) EXPECT_EQ(entries[i], MakeColor(1, 2, 250)) << i;
}

}  // namespace
}  // namespace tovik
