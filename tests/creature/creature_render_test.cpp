// Rendering: the test dog dropped onto a plain floor, settled, projected and drawn with shadows.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "tests/lib/render_palette.h"
#include "creature/soft_animal.h"
#include "graphics/bmp_writer.h"
#include "graphics/camera.h"
#include "graphics/masked_surface.h"
#include "tests/lib/test_creatures.h"

namespace tovik {
namespace {

constexpr uint8_t kFloor = 64;        // and its shadowed twin 64 | 16
constexpr uint8_t kFirstColour = 40;  // the dog's three colour pairs

void Palette(SoftAnimal& dog, MaskedSurface& s) { testing::SetRenderPalette(dog, s, kFloor, kFirstColour); }

TEST(CreatureRender, ASettledDogStandsShadedAndLitOverItsShadow) {
  auto dog = testing::MakeTestDog(2.0f);
  testing::StepCreature(*dog, 24 * 4);
  MaskedSurface s;
  s.Resize(320, 240);
  Palette(*dog, s);
  Camera camera;
  camera.SetViewportSize(320, 240);
  camera.SetFocal(60.0f);
  camera.Pose().Reset();
  camera.Pose().MoveWorld({-1.5f, 2.5f, 7.0f});
  camera.Pose().TurnLocal(Quat::FromAxisLetter('y', -12.0f) * Quat::FromAxisLetter('x', -15.0f));
  Rect all{0, 0, 320, 240};
  s.Fill(kFloor);
  dog->Project(camera);
  s.SetDrawMode(16, kDrawOr);
  dog->DrawShadow(s, all);
  s.ResetDrawMode();
  dog->Draw(s, all);
  WriteBmp(s, std::filesystem::path(TOVIK_BINARY_DIR) / "creature_render.bmp");

  std::map<uint8_t, int> counts;
  for (int y = 0; y < 240; ++y) {
    const uint8_t* row = s.RowPointer(y);
    for (int x = 0; x < 320; ++x) ++counts[row[x]];
  }
  EXPECT_GT(counts[kFloor | 16], 200) << "shadow under the dog";
  EXPECT_GT(counts[kFirstColour], 500) << "lit body colour";
  EXPECT_GT(counts[kFirstColour + 1], 200) << "shaded body colour";
  EXPECT_GT(counts[kFirstColour + 2] + counts[kFirstColour + 3], 200) << "legs";
  Rect b = dog->GetBounds();
  EXPECT_GT(b.Width(), 60);
  EXPECT_LT(b.Width(), 320);

  // A part hidden for good leaves the pixels it covers alone: no fill and no lit pass.
  dog->FindPart("body")->Hide();
  s.Fill(kFirstColour + 3);  // an odd (shaded) index the lit pass would brighten
  dog->Project(camera);
  dog->Draw(s, all);
  int shaded = 0;
  for (int y = 0; y < 240; ++y) {
    const uint8_t* row = s.RowPointer(y);
    for (int x = 0; x < 320; ++x) shaded += row[x] == kFirstColour + 3;
  }
  EXPECT_GT(shaded, 320 * 240 - counts[kFirstColour + 2] - counts[kFirstColour + 3] - 3000);
  EXPECT_EQ(s.RowPointer(b.top + (b.bottom - b.top) / 3)[(b.left + b.right) / 2], kFirstColour + 3);
}

}  // namespace
}  // namespace tovik
