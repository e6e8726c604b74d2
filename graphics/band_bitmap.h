// BandBitmap: a bitmap whose pixels are shifted into a palette band by an offset.
#pragma once

#include <cstdint>

#include "graphics/bitmap_surface.h"

namespace tovik {

class BandBitmap : public BitmapSurface {
 public:
  // As BitmapSurface, then the offset is added (modulo 256) to every byte, padding included.
  int ConvertPixels(const PackedDib& dib) override;
  // Marks the pixels for conversion again, so the offset is never added twice.
  virtual int SetBandOffset(uint8_t offset);
  virtual uint8_t GetBandOffset() const { return band_offset_; }
  // The bitmap's own colour at index (0-255).
  virtual ColorEntry GetColor(int index) const;

 private:
  uint8_t band_offset_ = 0;
};

}  // namespace tovik
