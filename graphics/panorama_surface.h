// PanoramaSurface: a 360-degree cylinder picture drawn above the horizon, turning with the view.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/band_bitmap.h"
#include "graphics/camera.h"

namespace tovik {

// The picture's width is one full turn and its bottom edge lies on the horizon; it is drawn
// with equal horizontal and vertical scale.
class PanoramaSurface : public BandBitmap {
 public:
  // Destination columns start .. start + length - 1 all show panorama column `column`.
  struct ColumnRun {
    int32_t start;
    int32_t length;
    int32_t column;
  };

  int AfterCreate() override;
  // Header and pixels, then the surface takes the bitmap's own size.
  int LoadAll() override;
  // Column range and rows for the camera. 1 without pixels.
  int PreparePanorama(const Camera& camera);
  // Draws the rows above the horizon into destination, within clip when given. 1 without
  // pixels. When drawn is given it receives the rectangle written (empty for none): whole
  // rows of the clipped columns.
  int DrawPanorama(Surface& destination, const Rect* clip = nullptr, Rect* drawn = nullptr);

  // Panorama columns at the window's left and right edge; right may exceed the width by one
  // wrap when the view spans the seam.
  int LeftColumn() const { return left_column_; }
  int RightColumn() const { return right_column_; }
  int TopRow() const { return top_row_; }
  int BaseRow() const { return base_row_; }
  // Changes whenever the view set-up changed what the panorama draws.
  uint64_t ViewSerial() const { return view_serial_; }

 private:
  // The rectangle DrawPanorama (destination, clip) writes; empty for none.
  Rect PanoramaArea(const Surface& destination, const Rect* clip) const;

  std::vector<int32_t> column_map_;
  std::vector<ColumnRun> runs_;  // of the columns last drawn
  uint64_t view_serial_ = 0;
  int left_column_ = 0;
  int right_column_ = 0;
  int top_row_ = 0;
  int base_row_ = 0;
};

}  // namespace tovik
