// The engine's renders that the interface pictures are made from: every dog shot holds the
// whole dog (nothing cut off at an edge), every scene shot shows sky, floor, the puppy and the
// scene's toy, and rendering again gives the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "graphics/packed_dib.h"
#include "platform/data_files.h"
#include "tools/picgen/shots/dog_shots.h"
#include "tools/picgen/shots/scene_shots.h"
#include "tests/lib/scratch_dir.h"

namespace picshot {
namespace {

const std::filesystem::path kShots = std::filesystem::path(TOVIK_BINARY_DIR) / "generated/shots";

std::shared_ptr<const tovik::PackedDib> Load(const std::filesystem::path& path) {
  auto bytes = tovik::ReadFileBytes(path.string(), tovik::kMaxDibFileBytes);
  return bytes ? tovik::ParseDib(*bytes, path.string()) : nullptr;
}

TEST(EngineShots, DogShotsHoldTheWholeDog) {
  for (const DogShot& shot : DogShots()) {
    SCOPED_TRACE(std::string(shot.name));
    auto dib = Load(kShots / (std::string(shot.name) + ".bmp"));
    ASSERT_TRUE(dib);
    int dog = 0, border = 0;
    for (int y = 0; y < dib->height; ++y) {
      for (int x = 0; x < dib->width; ++x) {
        const int v = dib->Row(y)[x];
        if (v == kShotBackground || v == kShotShadow) continue;
        ++dog;
        border += x == 0 || y == 0 || x == dib->width - 1 || y == dib->height - 1;
      }
    }
    // A dog large enough to scale down into a button, and nothing of it past the edges.
    EXPECT_GT(dog, dib->width * dib->height / 40);
    EXPECT_EQ(border, 0);
  }
}

TEST(EngineShots, SceneShotsShowSkyFloorDogAndToy) {
  for (const SceneShot& shot : SceneShots()) {
    SCOPED_TRACE(std::string(shot.name));
    auto dib = Load(kShots / (std::string(shot.name) + ".bmp"));
    ASSERT_TRUE(dib);
    // The world's bands: floor 64-111, panorama and sky 112-167, the creatures from 168.
    int floor = 0, sky = 0, creatures = 0;
    for (int y = 0; y < dib->height; ++y) {
      for (int x = 0; x < dib->width; ++x) {
        const int v = dib->Row(y)[x];
        floor += v >= 64 && v < 112;
        sky += v >= 112 && v < 168;
        creatures += v >= 168 && v < 245;
      }
    }
    const int all = dib->width * dib->height;
    EXPECT_GT(floor, all / 4);
    EXPECT_GT(sky, all / 8);
    EXPECT_GT(creatures, all / 100);
  }
}

TEST(EngineShots, RenderTheSameBytesAgain) {
  tovik::testing::ScratchDir dir;
  tovik::SetDataRoot(TOVIK_DATA_DIR);
  const DogShot& dog = DogShots()[5];
  const SceneShot& scene = SceneShots()[2];
  ASSERT_TRUE(WriteDogShot(dog, dir.Path() / "dog.bmp"));
  ASSERT_TRUE(WriteSceneShot(scene, dir.Path() / "scene.bmp"));
  auto read = [](const std::filesystem::path& p) { return tovik::ReadFileBytes(p.string(), tovik::kMaxDibFileBytes); };
  EXPECT_EQ(read(dir.Path() / "dog.bmp"), read(kShots / (std::string(dog.name) + ".bmp")));
  EXPECT_EQ(read(dir.Path() / "scene.bmp"), read(kShots / (std::string(scene.name) + ".bmp")));
  tovik::SetDataRoot({});
}

}  // namespace
}  // namespace picshot
