// The generated floors and panoramas drawn through the program's own backdrop, from the
// camera's usual shots: every pixel must come from the band it belongs to. With
// TOVIK_PICTURE_SHOTS set to a folder, the views are also saved there to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "graphics/backdrop.h"
#include "graphics/bmp_writer.h"
#include "graphics/camera.h"
#include "graphics/surface.h"
#include "platform/data_files.h"

namespace tovik {
namespace {

struct SceneCase {
  const char* name;
  const char* floor;
  float tileX, tileZ;
  const char* panorama;
};

constexpr SceneCase kScenes[] = {
    {"playfield", "Bitmaps\\fieldmip.bmp", 20.0f, 16.0f, "Bitmaps\\playfield.bmp"},
    {"beach", "Bitmaps\\smip.bmp", 3.0f, 3.0f, "Bitmaps\\beach.bmp"},
    {"ballroom", "Bitmaps\\floor3d.bmp", 3.0f, 3.0f, "Bitmaps\\ballroom.bmp"},
};

struct Shot {
  float heading, elevation, distance, focal;  // as the scene camera sets them
  int width, height;
};

// The camera placed the way the scene camera places itself around the origin.
void Place(Camera& camera, const Shot& shot) {
  camera.SetViewportSize(320, 200);
  camera.SetSize(shot.width, shot.height);
  camera.Pose() = Placement{};
  camera.SetFocal(shot.focal);
  camera.Pose().TurnLocal(Quat::FromAxisLetter('y', shot.heading));
  camera.Pose().TurnLocal(Quat::FromAxisLetter('x', -shot.elevation));
  camera.Pose().MoveLocal({0, 0, shot.distance});
}

// Palette as the world builds it: floor band at 64, panorama at 112, the sky after it.
void FillBands(Backdrop& backdrop, Surface& frame) {
  backdrop.SetFloorBand(64);
  backdrop.SetPanoramaBand(112);
  backdrop.SetSkyIndex(112);
  ColorEntry entries[256] = {};
  for (int i = 0; i < 48; ++i) entries[64 + i] = backdrop.GetFloorColor(i);
  for (int i = 0; i < 56; ++i) entries[112 + i] = backdrop.GetPanoramaColor(i);
  frame.SetColors(entries, 0, 256);
}

TEST(SceneView, FloorAndPanoramaFillTheViewFromTheirOwnBands) {
  SetDataRoot(TOVIK_DATA_DIR);
  const Shot shots[] = {
      {85, 7.5f, 20, 120, 640, 480},  // the opening shot
      {200, 3, 14, 90, 640, 480},      // low, looking along the ground
      {300, 2, 30, 50, 1920, 1080},    // wide, a big window
      {20, 12, 10, 250, 640, 480},     // the home close-up: floor only
  };
  const char* shotDir = std::getenv("TOVIK_PICTURE_SHOTS");
  for (const SceneCase& scene : kScenes) {
    SCOPED_TRACE(scene.name);
    Backdrop backdrop;
    ASSERT_EQ(backdrop.LoadFloor(scene.floor), 0);
    ASSERT_EQ(backdrop.SetFloorTile(scene.tileX, scene.tileZ), 0);
    ASSERT_EQ(backdrop.LoadPanorama(scene.panorama), 0);
    int n = 0;
    for (const Shot& shot : shots) {
      SCOPED_TRACE(n);
      Camera camera;
      Place(camera, shot);
      Surface frame;
      ASSERT_EQ(frame.Resize(shot.width, shot.height), 0);
      FillBands(backdrop, frame);
      ASSERT_EQ(backdrop.Prepare(camera), 0);
      backdrop.Draw(frame, Rect{0, 0, shot.width, shot.height});
      const int horizon = camera.HorizonRow();
      for (int y = 0; y < shot.height; ++y) {
        const uint8_t* row = frame.RowPointer(y);
        for (int x = 0; x < shot.width; ++x) {
          // The horizon row itself may show either: its rays run level with the floor.
          if (y == horizon) {
            ASSERT_TRUE(row[x] >= 64 && row[x] < 168) << x << "," << y;
          } else if (y > horizon) {
            ASSERT_TRUE(row[x] >= 64 && row[x] < 80) << x << "," << y << ": " << int(row[x]);
          } else {
            ASSERT_TRUE(row[x] >= 112 && row[x] < 168) << x << "," << y << ": " << int(row[x]);
          }
        }
      }
      if (shotDir) {
        WriteBmp(frame, std::filesystem::path(shotDir) /
                            (std::string(scene.name) + "_" + std::to_string(n) + ".bmp"));
      }
      ++n;
    }
  }
  SetDataRoot({});
}

}  // namespace
}  // namespace tovik
