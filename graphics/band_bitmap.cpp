// BandBitmap: pixels shifted into a palette band after every conversion.
#include "graphics/band_bitmap.h"

namespace tovik {

int BandBitmap::ConvertPixels(const PackedDib& dib) {
  BitmapSurface::ConvertPixels(dib);
  if (!HasPixels() || band_offset_ == 0) return 0;
  uint8_t* p = Bits();
  for (int i = 0; i < ImageSize(); ++i) p[i] = uint8_t(p[i] + band_offset_);
  return 0;
}

int BandBitmap::SetBandOffset(uint8_t offset) {
  band_offset_ = offset;
  return BitmapSurface::PixelsStep();
}

ColorEntry BandBitmap::GetColor(int index) const { return ColorTable()[index & 0xFF]; }

}  // namespace tovik
