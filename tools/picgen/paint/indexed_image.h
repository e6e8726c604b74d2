// IndexedImage: an 8-bit picture with its colour table, as it is written to a BMP file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/picgen/paint/color.h"

namespace picgen {

struct IndexedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // palette indices, rows top to bottom, no padding
  std::vector<Rgb8> palette;    // the colour table written to the file (at most 256)

  IndexedImage() = default;
  IndexedImage(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), 0) {}
  uint8_t& At(int x, int y) { return pixels[size_t(y) * width + x]; }
  uint8_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
  // Average colour in linear light of the pixels in the rectangle, through the palette.
  Rgb Average(int x, int y, int w, int h) const;
};

// Writes an uncompressed 8-bit BMP (BITMAPINFOHEADER, BI_RGB, bottom-up rows padded to four
// bytes, colour table of the palette's size). False, with a message on stderr, on failure.
bool WriteBmp8(const IndexedImage& image, const std::string& path);

// The bytes WriteBmp8 writes.
std::vector<uint8_t> EncodeBmp8(const IndexedImage& image);

}  // namespace picgen
