// FloorSurface: a 256 x 512 mip pyramid of the floor texture, drawn row by row in perspective.
#pragma once

#include <cstdint>
#include <vector>

#include "math/vec3.h"
#include "graphics/band_bitmap.h"
#include "graphics/camera.h"

namespace tovik {

// Level s of the pyramid is a band of 256 >> s rows holding 2^s copies of the texture at
// (256 >> s) squared; in memory (bottom-up) it starts at byte 65536 >> s. One texture period
// covers one floor tile of tileX x tileZ world units.
class FloorSurface : public BandBitmap {
 public:
  static constexpr int kWidth = 256;
  static constexpr int kHeight = 512;

  // Marks the pixels for reloading.
  int AfterCreate() override;
  // World size of one texture period along x and z, units.
  void SetTileSize(float x, float z);
  float TileX() const { return tile_x_; }
  float TileZ() const { return tile_z_; }
  // Per-row set-up for the camera: one normalised ray under each edge of every floor row.
  // 1 when the ray arrays could not be made.
  int PrepareFloor(const Camera& camera);
  // Draws the floor rows from the horizon down into destination, within clip when given.
  // 1 when PrepareFloor has not made its rays.
  int DrawFloor(Surface& destination, const Rect* clip = nullptr);
  // The rows DrawFloor (destination, clip) walks, with the pixels already flushed; of those it
  // fills each row that ShowsRow. Empty when it would draw nothing.
  Rect FloorArea(const Surface& destination, const Rect* clip) const;
  // Whether row y (inside the prepared rows) looks down onto the floor.
  bool ShowsRow(int y) const { return left_rays_[y].y < 0.0f && right_rays_[y].y < 0.0f; }
  int HorizonRow() const { return horizon_row_; }
  // Changes whenever the view set-up or the tile size changed what the floor draws.
  uint64_t ViewSerial() const { return view_serial_; }

 private:
  void DrawRow(uint8_t* row, int y, int x0, int x1) const;

  float tile_x_ = 1.0f;
  float tile_z_ = 1.0f;
  int horizon_row_ = 0;
  Vec3 eye_{};
  std::vector<Vec3> left_rays_;
  std::vector<Vec3> right_rays_;
  int ray_count_ = 0;
  int view_width_ = 0;
  uint64_t view_serial_ = 0;
};

}  // namespace tovik
