// Pictures of every dog standing, walking, sitting and lying, and standing again after a sit
// and after a walk, from the front, the side and above, written as BMP files into the build
// folder's "dog_shots" to look at (build/tests/tovik-dogprobe
// --gtest_filter=DogShots.*).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "behavior/stimulus.h"
#include "body/limb.h"
#include "graphics/bmp_writer.h"
#include "graphics/masked_surface.h"
#include "tests/dogs/kit/dog_view.h"
#include "tests/dogs/kit/live_dog.h"
#include "tests/lib/render_palette.h"

namespace tovik::testing {
namespace {

constexpr int kW = 240, kH = 200;

void Shoot(LiveDog& d, const std::string& file) {
  Dog& dog = d.GetDog();
  const Vec3 c = d.ChestPosition();
  const float size = dog.Part(0)->GetRadii().x * 2.6f;
  MaskedSurface strip;
  strip.Resize(kW * 3, kH);
  SetRenderPalette(dog, strip, kViewFloor, kViewFirstColour);
  MaskedSurface view;
  const Side sides[3] = {Side::kFront, Side::kSide, Side::kTop};
  for (int panel = 0; panel < 3; ++panel) {
    DrawDogFrom(dog, view, kW, kH, c, 6.0f * size, sides[panel]);
    view.CopyTo(strip, panel * kW, 0);
  }
  const auto dir = std::filesystem::path(TOVIK_BINARY_DIR) / "dog_shots";
  std::filesystem::create_directories(dir);
  WriteBmp(strip, dir / file);
}

// The face close up from the front, from half right and from the right.
void ShootFace(LiveDog& d, const std::string& file) {
  Dog& dog = d.GetDog();
  const Limb& head = *dog.FindPart("Head");
  const float dist = 9.0f * head.GetRadii().x;
  MaskedSurface strip;
  strip.Resize(kW * 3, kH);
  SetRenderPalette(dog, strip, kViewFloor, kViewFirstColour);
  MaskedSurface view;
  const float turns[3] = {90.0f, 45.0f, 0.0f};
  // A blink since the last picture hides the eyes from the next projection only: a first,
  // discarded view takes it, so that every view shows the eyes as they are.
  for (int i : {0, 0, 1, 2}) {
    const Quat turn = head.Pose().q * Quat::FromAxisLetter('y', turns[i]);
    DrawDogView(dog, view, kW, kH, head.Pose().p + turn.Rotate(Vec3(0, 0, dist)), turn, 120.0f);
    view.CopyTo(strip, i * kW, 0);
  }
  const auto dir = std::filesystem::path(TOVIK_BINARY_DIR) / "dog_shots";
  std::filesystem::create_directories(dir);
  WriteBmp(strip, dir / file);
}

TEST(DogShots, FacesAwakeAndAsleep) {
  static const char* kNames[] = {"rover", "boxer", "poodle"};
  for (int breed = 1; breed <= 3; ++breed) {
    for (int age = 1; age <= 3; age += 2) {
      const std::string base = std::string(kNames[breed - 1]) + std::to_string(age);
      LiveDog d(breed, age);
      d.Step(24);
      ShootFace(d, base + "_face_awake.bmp");
      d.Post("Sleep", &kStimulusOrigin);
      d.Step(8 * 24);
      ShootFace(d, base + "_face_asleep.bmp");
      d.Post("Awake", &kStimulusOrigin);
      d.Step(5 * 24);
      ShootFace(d, base + "_face_woken.bmp");
    }
  }
}

TEST(DogShots, EveryDogInFourPoses) {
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
      } acts[] = {{"TrainCome", 60, "walk"}, {"TrainSit", 40, "sit"}, {"TrainLie", 60, "lie"},
                  // Standing again after rising from the sit, and where it was called.
                  {"TrainSit", 170, "risen"}, {"TrainCome", 260, "arrived"}};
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
TEST(DogShots, One) {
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
