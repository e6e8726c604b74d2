// BitmapSurface: a loaded bitmap scaled (nearest neighbour) to whatever size the surface has.
#pragma once

#include "graphics/file_dib_surface.h"

namespace tovik {

// Typical use: Load(name), ResizeToDib() (or Resize to a wanted size), Flush(). The pixels are
// converted lazily at the first Flush after a load or resize.
class BitmapSurface : public FileDibSurface {
 public:
  int Flush() override;
  int PixelsStep() override;
  // Colour count, the first min(count, 256) colours into the table (flag kPcReserved), size.
  int ReadHeader(const PackedDib& dib) override;
  // Fits the whole bitmap to the surface size by nearest neighbour.
  int ConvertPixels(const PackedDib& dib) override;
  int Unload() override;

  void GetDibSize(int* width, int* height) const {
    *width = dib_width_;
    *height = dib_height_;
  }
  int ResizeToDib() { return Resize(dib_width_, dib_height_); }
  int ColorCount() const { return color_count_; }
  bool ReloadPending() const { return reload_pending_; }
  // Changes whenever the pixels may have changed (marked for conversion, converted, unloaded).
  uint64_t PixelsSerial() const { return pixels_serial_; }

 private:
  void PixelsChanged();

  bool reload_pending_ = true;
  uint64_t pixels_serial_ = 0;
  int dib_width_ = 1;
  int dib_height_ = 1;
  int color_count_ = 0;
};

}  // namespace tovik
