// Reads 8-bit palette PNG files: chunks, inflate through zlib, the five row filters.
#include "tests/lib/indexed_png.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace tovik::testing {
namespace {

// Loads the whole file, walks its chunks to collect size, palette and compressed data, then
// inflates that data and undoes the row filters into one palette index per pixel. Numbers in the
// file are big-endian and go through Be32. When reading fails, the image may already hold a size,
// a palette or some rows, so callers should use it only after true.
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Picks the neighbour closest to a + b - c, with ties going to a, then b. For 10, 20 and 12 the
// estimate is 18, so b wins with 20.
int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

bool Unfilter(const std::vector<uint8_t>& raw, IndexedImage& image) {
  const size_t w = size_t(image.width);
  if (raw.size() != (w + 1) * size_t(image.height)) return false;
  image.pixels.assign(w * size_t(image.height), 0);
  for (int y = 0; y < image.height; ++y) {
    const uint8_t filter = raw[y * (w + 1)];
    const uint8_t* in = &raw[y * (w + 1) + 1];
    uint8_t* out = &image.pixels[y * w];
    // Filters predict from finished pixels, so this points into the output row above, not into the
    // filtered input.
    const uint8_t* up = y ? out - w : nullptr;
    for (size_t x = 0; x < w; ++x) {
      // Neighbours outside the picture count as zero. One byte is one pixel here, so the left
      // neighbour is one byte back.
      const int a = x ? out[x - 1] : 0, b = up ? up[x] : 0, c = (x && up) ? up[x - 1] : 0;
      const int add = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : filter == 4 ? Paeth(a, b, c) : 0;
      if (filter > 4) return false;
      // The sum wraps modulo 256, as the format requires: 200 + 100 gives 44.
      out[x] = uint8_t(in[x] + add);
    }
  }
  return true;
}

}  // namespace

bool ReadIndexedPng(const std::string& path, IndexedImage& image) {
  std::ifstream f(path, std::ios::binary);
  const std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (d.size() < 8) return false;
  std::vector<uint8_t> idat;
  for (size_t p = 8; p + 12 <= d.size();) {
    const uint32_t n = Be32(&d[p]);
    // The loop condition keeps this subtraction from wrapping below zero. The 12 bytes are a
    // chunk's length, type and checksum.
    if (n > d.size() - p - 12) return false;
    const std::string type(reinterpret_cast<const char*>(&d[p + 4]), 4);
    const uint8_t* c = &d[p + 8];
    if (type == "IHDR") {
      image.width = int(Be32(c)), image.height = int(Be32(c + 4));
      if (c[8] != 8 || c[9] != 3 || c[12] != 0) return false;
    } else if (type == "PLTE") {
      image.palette.resize(n / 3);
      for (size_t i = 0; i < n / 3; ++i) image.palette[i] = {c[3 * i], c[3 * i + 1], c[3 * i + 2]};
    } else if (type == "IDAT") {
      // The chunks carry pieces of one zlib stream, so they are joined before inflating.
      idat.insert(idat.end(), c, c + n);
    }
    p += 12 + n;
  }
  // Each row has a filter byte in front: a 4 x 3 picture inflates to 15 bytes.
  std::vector<uint8_t> raw((size_t(image.width) + 1) * size_t(image.height));
  uLongf size = raw.size();
  if (uncompress(raw.data(), &size, idat.data(), idat.size()) != Z_OK || size != raw.size()) return false;
  return Unfilter(raw, image);
}

}  // namespace tovik::testing
