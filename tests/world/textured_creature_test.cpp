// A creature with textured parts read from its data files: the textures get palette bands and show.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "body/limb.h"
#include "body/mesh.h"
#include "creature/model_file.h"
#include "creature/soft_animal.h"
#include "graphics/masked_surface.h"
#include "platform/data_files.h"
#include "tests/lib/bmp_fixture.h"
#include "tests/lib/scratch_dir.h"
#include "world/world.h"

namespace tovik {
namespace {

// A square facing the camera on +z, corners listed clockwise as it sees them.
const char* kSquare =
    "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n"
    "10\n-1\n20\n1\n30\n0\n11\n1\n21\n1\n31\n0\n12\n1\n22\n-1\n32\n0\n13\n-1\n23\n-1\n33\n0\n"
    "0\nENDSEC\n0\nEOF\n";

TEST(TexturedCreature, TexturesJoinThePaletteAndTheirMeshesDrawThem) {
  testing::ScratchDir dir;
  std::filesystem::create_directories(dir.Path() / "Bitmaps");
  std::filesystem::create_directories(dir.Path() / "Creatures");
  const std::vector<uint32_t> colours = {0x102030, 0x405060, 0x708090, 0xA0B0C0};
  ASSERT_TRUE(testing::WriteFile(dir.Path() / "Bitmaps" / "stripes.bmp",
                                 testing::MakeBmp8(8, 4, colours, [](int x, int) { return x % 4; })));
  dir.Write("Creatures/square.dxf", kSquare);
  const std::filesystem::path root_before = GetDataRoot();
  SetDataRoot(dir.Path());
  // A square part in front, and a part with only a texture (it lies on the built-in ball).
  const std::string model =
      "SoftAnimal 0.2 {\nColo 200 0 0\n"
      "Limb {\n  Clas Massy\n  Type Board\n  Scal 2 2 2\n  Tran 0 2 2\n  Mesh Creatures\\square.dxf\n"
      "  Text Bitmaps\\stripes.bmp\n}\n"
      "Limb {\n  Clas Attached\n  Type Ball\n  Pare 0\n  Scal 0.5 0.5 0.5\n  Tran 3 2 0\n  Text Bitmaps\\stripes.bmp\n}\n}\n";
  SoftAnimal creature;
  ASSERT_EQ(ModelFile().ReadTextBuffer(creature, model, "board.ani"), 0);
  SetDataRoot(root_before);
  auto* board = static_cast<Mesh*>(creature.Part(0)->GetMesh());
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->FaceCount(), 2u);
  ASSERT_NE(creature.Part(1)->GetMesh(), nullptr);
  EXPECT_EQ(static_cast<Mesh*>(creature.Part(1)->GetMesh())->FaceCount(), 120u);

  World world;
  world.Start();
  Camera& camera = *world.GetCamera();
  camera.SetViewportSize(160, 120);
  world.AddCreature(&creature);
  EXPECT_EQ(world.Drawables().Count(), 3);  // the creature and its two textures
  PaletteEntries entries{};
  world.FillPalette(entries, 1);
  // Equal colour tables share one band of the creature range.
  const uint8_t band = creature.Part(0)->GetTextureImage()->GetColour();
  EXPECT_EQ(creature.Part(1)->GetTextureImage()->GetColour(), band);
  EXPECT_GE(band, 168);
  EXPECT_LE(band + 3, 244);
  EXPECT_EQ(entries[band + 2].Rgb(), 0x908070u);  // 0x708090 as red in the low byte

  MaskedSurface frame;
  frame.Resize(160, 120);
  RectList previous, repaint;
  previous.SetBounds(Rect{0, 0, 160, 120});
  repaint.SetBounds(Rect{0, 0, 160, 120});
  world.PrepareFrame(previous, repaint);
  world.Draw(frame, repaint);
  std::set<int> seen;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 160; ++x)
      if (frame.RowPointer(y)[x] >= band && frame.RowPointer(y)[x] < band + 4) seen.insert(frame.RowPointer(y)[x]);
  EXPECT_EQ(seen.size(), 4u);  // every stripe shows, in the texture's band
}

}  // namespace
}  // namespace tovik
