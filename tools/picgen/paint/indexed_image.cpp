// The 8-bit BMP writer and colour averages of indexed pictures.
#include "tools/picgen/paint/indexed_image.h"

#include <cstdio>

namespace picgen {

// Palette colours are turned into linear light before summing, so black and white in equal parts
// average to 0.5, which encodes as 188 rather than 128. Both w and h must be above 0, since their
// product is the divisor.
Rgb IndexedImage::Average(int x, int y, int w, int h) const {
  double r = 0, g = 0, b = 0;
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) {
      const Rgb c = FromSrgb8(palette[At(i, j)]);
      r += c.r;
      g += c.g;
      b += c.b;
    }
  }
  const double n = double(w) * double(h);
  return {float(r / n), float(g / n), float(b / n)};
}

namespace {

// Writes the low byte first, as BMP requires, whatever the host's byte order: 0x1234 becomes 34
// 12.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

std::vector<uint8_t> EncodeBmp8(const IndexedImage& image) {
  // BMP rows are padded to a multiple of four bytes: a width of 514 gives a stride of 516.
  const uint32_t stride = (uint32_t(image.width) + 3u) & ~3u;
  const uint32_t colours = uint32_t(image.palette.size());
  // The pixels follow the two headers and four bytes per palette entry, so 256 colours put them at
  // 1078.
  const uint32_t offset = 14 + 40 + colours * 4;
  const uint32_t size_image = stride * uint32_t(image.height);
  std::vector<uint8_t> out;
  out.reserve(offset + size_image);
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + size_image);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, uint32_t(image.width));
  Put32(out, uint32_t(image.height));  // positive: rows stored bottom-up
  Put16(out, 1);
  Put16(out, 8);
  Put32(out, 0);  // BI_RGB
  Put32(out, size_image);
  Put32(out, 2835);  // 72 dots per inch
  Put32(out, 2835);
  Put32(out, colours);
  Put32(out, colours);
  // Palette entries are stored blue, green, red and a zero byte.
  for (const Rgb8& c : image.palette) {
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
  // The positive height in the header promises the bottom row first; changing one without the
  // other would flip the picture.
  for (int y = image.height - 1; y >= 0; --y) {
    const uint8_t* row = image.pixels.data() + size_t(y) * image.width;
    out.insert(out.end(), row, row + image.width);
    out.insert(out.end(), stride - uint32_t(image.width), 0);
  }
  return out;
}

bool WriteBmp8(const IndexedImage& image, const std::string& path) {
  // Pixels are single bytes, so they can address at most 256 colours.
  if (image.palette.empty() || image.palette.size() > 256 || image.width <= 0 ||
      image.height <= 0) {
    std::fprintf(stderr, "picgen: %s: nothing to write (size %dx%d, %zu colours)\n", path.c_str(),
                 image.width, image.height, image.palette.size());
    return false;
  }
  const std::vector<uint8_t> bytes = EncodeBmp8(image);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "picgen: cannot create %s\n", path.c_str());
    return false;
  }
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first so that the file is closed even after a short write, and its result counts
  // because buffered bytes may fail only when flushed there.
  return std::fclose(f) == 0 && ok;
}

}  // namespace picgen
