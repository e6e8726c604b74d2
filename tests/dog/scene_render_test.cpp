// A rendered view of each scene kind: floor, panorama, a creature, the toys, shadows and a line
// of text, written as a picture to look at, and checked for each band's pixels.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "math/random.h"
#include "dog/balloon_toy.h"
#include "dog/beach_ball_toy.h"
#include "dog/football_toy.h"
#include "dog/program_state.h"
#include "dog/scene.h"
#include "graphics/bmp_writer.h"
#include "graphics/window_surface.h"
#include "platform/data_files.h"
#include "platform/font_rasterizer.h"
#include "platform/text/sdl_font_rasterizer.h"
#include "tests/lib/test_creatures.h"

namespace tovik {
namespace {

namespace fs = std::filesystem;

// Runs the three scene kinds through the same path: toys and a dog go into a scene, one second is
// simulated, and a frame is drawn into an indexed surface and saved as a picture. The checks then
// count how often palette indices occur, so they depend on which band a pixel belongs to and not
// on its final colour. Toys and dog stay owned by the test while the scene works with plain
// pointers to them, so they are taken out of the scene before they are destroyed.
TEST(SceneRender, EachSceneShowsFloorPanoramaBodiesAndText) {
  if (!fs::exists(fs::path(TOVIK_DATA_DIR) / "Bitmaps" / "fieldmip.bmp")) GTEST_SKIP() << "no pictures";
  SetDataRoot(TOVIK_DATA_DIR);
  if (!GetFontRasterizer()) SetFontRasterizer(std::make_unique<SdlFontRasterizer>());
  // Seeded once, outside the loop, so a run is repeatable but kinds 2 and 3 carry on from wherever
  // the previous kind left the random sequence.
  SeedRandom(21);
  fs::create_directories(fs::path(TOVIK_BINARY_DIR) / "test_output");
  for (int kind = 1; kind <= 3; ++kind) {
    GetProgramState().Reset();
    GetProgramState().background = static_cast<SceneKind>(kind);
    // Declared before the scene, so the toys are destroyed after it; the hook below captures both
    // by reference.
    std::vector<std::unique_ptr<SoftAnimal>> toys;
    Scene scene;
    Scene::Hooks hooks;
    hooks.create_toys = [&](int32_t k) {
      // The hook may run with toys already present, so the old ones leave the scene before clear()
      // frees them.
      for (auto& t : toys) scene.RemoveObject(t.get());
      toys.clear();
      // Kind 3 gets five balloons, numbered 0 to 4; the other kinds get a single ball.
      int n = k == 3 ? 5 : 1;
      for (int i = 0; i < n; ++i) {
        if (k == 1) {
          auto t = std::make_unique<FootballToy>();
          t->Setup();
          toys.push_back(std::move(t));
        } else if (k == 2) {
          auto t = std::make_unique<BeachBallToy>();
          t->Setup();
          toys.push_back(std::move(t));
        } else {
          auto t = std::make_unique<BalloonToy>();
          t->SetNumber(i);
          t->Setup();
          toys.push_back(std::move(t));
        }
        scene.AddCreature(toys.back().get());
      }
      return 0;
    };
    scene.SetHooks(hooks);
    scene.Start();
    auto dog = testing::MakeTestDog();
    scene.AddCreature(dog.get());
    scene.SetSize(640, 480);
    SceneCamera& cam = scene.GetSceneCamera();
    cam.SetViewportSize(320, 240);
    cam.SetSize(640, 480);
    cam.Director().JumpTo(1.0f, 0.8f, 1.5f, 14.0f, 4.0f, 80.0f, 110.0f);
    cam.Director().Apply(cam);
    for (int i = 0; i < 24; ++i) scene.Tick(1.0f / 24.0f);

    WindowSurface frame;
    frame.Resize(640, 480);
    PaletteEntries entries{};
    BuildSystemEntries(&entries);
    scene.FillPalette(entries, 0);
    frame.SetColors(entries.data(), 0, 256);
    RectList previous, repaint;
    previous.SetBounds(Rect{0, 0, 640, 480});
    repaint.SetBounds(Rect{0, 0, 640, 480});
    // With the full redraw and both lists covering 640 by 480, the whole frame is painted and no
    // count depends on an earlier one.
    scene.SetFullRedraw();
    scene.PrepareFrame(previous, repaint);
    scene.Draw(frame, repaint);
    frame.SetFaceName("Arial");
    frame.SetFont(24);
    frame.DrawTextCentered("Tovik", 320, 24, 255);
    frame.Flush();
    ASSERT_EQ(WriteBmp(frame, fs::path(TOVIK_BINARY_DIR) / "test_output" /
                                  ("scene" + std::to_string(kind) + ".bmp")),
              0);
    std::array<int, 256> seen{};
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) ++seen[frame.RowPointer(y)[x]];
    // Both ends are included: count(64, 79) adds up 16 palette entries.
    auto count = [&](int lo, int hi) {
      int n = 0;
      for (int i = lo; i <= hi; ++i) n += seen[i];
      return n;
    };
    EXPECT_GT(count(64, 79), 10000) << kind;    // lit floor
    EXPECT_GT(count(80, 95), 50) << kind;       // shadowed floor under bodies
    EXPECT_GT(count(112, 167), 10000) << kind;  // panorama and sky
    EXPECT_GT(count(168, 244), 500) << kind;    // creature colours
    EXPECT_GT(seen[255], 20) << kind;           // the text
    for (auto& t : toys) scene.RemoveObject(t.get());
    scene.RemoveObject(dog.get());
  }
}

}  // namespace
}  // namespace tovik
