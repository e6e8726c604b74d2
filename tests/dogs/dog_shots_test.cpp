// Pictures of every dog standing, walking, sitting and lying, from the front, the side and
// above, written as BMP files into the build folder's "dog_shots" to look at (run with
// --gtest_also_run_disabled_tests --gtest_filter=DogShots.*).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/lib/render_palette.h"
#include "graphics/bmp_writer.h"
#include "graphics/camera.h"
#include "graphics/masked_surface.h"
#include "tests/dogs/live_dog.h"

namespace tovik::testing {
namespace {

constexpr uint8_t kFloor = 64;
constexpr uint8_t kFirstColour = 100;
constexpr int kW = 240, kH = 200;

void Palette(Dog& dog, MaskedSurface& s) { testing::SetRenderPalette(dog, s, kFloor, kFirstColour); }

// One view into the panel at column `panel` of the strip.
void DrawView(Dog& dog, MaskedSurface& s, int panel, const Vec3& eye, const Quat& turn, float focal) {
  Camera camera;
  camera.SetViewportSize(kW, kH);
  camera.SetFocal(focal);
  camera.Pose().Reset();
  camera.Pose().MoveWorld(eye);
  camera.Pose().TurnLocal(turn);
  MaskedSurface view;
  view.Resize(kW, kH);
  Palette(dog, view);
  Rect all{0, 0, kW, kH};
  view.Fill(kFloor);
  dog.Project(camera);
  view.SetDrawMode(16, kDrawOr);
  dog.DrawShadow(view, all);
  view.ResetDrawMode();
  dog.Draw(view, all);
  view.CopyTo(s, panel * kW, 0);
}

void Shoot(LiveDog& d, const std::string& file) {
  Dog& dog = d.GetDog();
  const Vec3 c = d.ChestPosition();
  const float size = dog.Part(0)->GetRadii().x * 2.6f;
  MaskedSurface strip;
  strip.Resize(kW * 3, kH);
  Palette(dog, strip);
  const float dist = 6.0f * size;
  DrawView(dog, strip, 0, {c.x + dist, c.y + 0.3f * size, c.z}, Quat::FromAxisLetter('y', 90.0f), 120.0f);
  DrawView(dog, strip, 1, {c.x, c.y + 0.3f * size, c.z + dist}, Quat(), 120.0f);
  DrawView(dog, strip, 2, {c.x, c.y + dist, c.z}, Quat::FromAxisLetter('x', -90.0f), 120.0f);
  const auto dir = std::filesystem::path(TOVIK_BINARY_DIR) / "dog_shots";
  std::filesystem::create_directories(dir);
  WriteBmp(strip, dir / file);
}

TEST(DogShots, DISABLED_EveryDogInFourPoses) {
  static const char* kNames[] = {"rover", "boxer", "poodle"};
  for (int breed = 1; breed <= 3; ++breed) {
    for (int age = 1; age <= 3; ++age) {
      const std::string base = std::string(kNames[breed - 1]) + std::to_string(age);
      {
        LiveDog d(breed, age);
        d.GetDog().SetBehaviorEnabled(0);
        d.Step(24);
        Shoot(d, base + "_stand.bmp");
      }
      struct Act {
        const char* stimulus;
        int steps;
        const char* name;
      } acts[] = {{"TrainCome", 60, "walk"}, {"TrainSit", 40, "sit"}, {"TrainLie", 60, "lie"}};
      for (const Act& a : acts) {
        LiveDog d(breed, age);
        d.Step(12);
        const Vec3 target = d.ChestPosition() + Vec3(8, -d.ChestPosition().y, 0);
        d.Post(a.stimulus, &target);
        d.Step(a.steps);
        Shoot(d, base + "_" + a.name + ".bmp");
      }
    }
  }
}

// One picture: SHOT="breed age stimulus steps" (stimulus "-" for none), posted after half a
// second at a floor point 8 ahead, written as dog_shots/shot.bmp.
TEST(DogShots, DISABLED_One) {
  int breed = 1, age = 3, steps = 48;
  char stimulus[64] = "-";
  if (const char* env = std::getenv("SHOT")) std::sscanf(env, "%d %d %63s %d", &breed, &age, stimulus, &steps);
  LiveDog d(breed, age);
  d.Step(12);
  const Vec3 target = d.ChestPosition() + Vec3(8, -d.ChestPosition().y, 0);
  if (stimulus[0] != '-') d.Post(stimulus, &target);
  d.Step(steps);
  Shoot(d, "shot.bmp");
}

}  // namespace
}  // namespace tovik::testing
