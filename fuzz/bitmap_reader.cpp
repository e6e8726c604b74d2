// Fuzz harness: BMP file images through the reader, then scaled and banded into surfaces.
#include <cstddef>
#include <cstdint>
#include <span>

#include "graphics/band_bitmap.h"
#include "graphics/packed_dib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  std::shared_ptr<const tovik::PackedDib> dib = tovik::ParseDib(bytes, "fuzz.bmp");
  if (!dib) return 0;
  tovik::BandBitmap b;
  b.ReadHeader(*dib);
  // The natural size when small, and a size from the data, so scaling both ways is covered.
  const int w = dib->width <= 256 ? dib->width : 256;
  const int h = dib->height <= 256 ? dib->height : 256;
  b.Resize(w, h);
  b.ConvertPixels(*dib);
  b.Resize(1 + data[size / 2] % 61, 1 + data[size - 1] % 47);
  b.SetBandOffset(data[0]);
  b.Flush();
  return 0;
}
