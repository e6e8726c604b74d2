// BMP fixtures: writing 8-bit pictures and reading 24-bit screenshots back.
#include "tests/lib/bmp_fixture.h"

#include <fstream>
#include <iterator>

namespace tovik::testing {
namespace {

// Appends the low bytes of v, least significant first as BMP stores them: 40 in 4 bytes becomes
// 40, 0, 0, 0.
void Put(std::vector<uint8_t>* b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The inverse of Put. It does not check the range, so the caller must make sure that at + bytes
// lies within b.
uint32_t Get(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint32_t{b[at + i]} << (8 * i);
  return v;
}

}  // namespace

std::vector<uint8_t> MakeBmp8(int width, int height, const std::vector<uint32_t>& colors,
                              const std::function<uint8_t(int x, int y)>& pixel) {
  // BMP rows are padded to 4 bytes: a width of 5 gives a stride of 8.
  const uint32_t stride = (static_cast<uint32_t>(width) + 3) & ~3u;
  // The pixels follow the 14-byte file header, the 40-byte info header and 4 bytes per colour, so
  // two colours put them at 62.
  const uint32_t offset = 54 + 4 * static_cast<uint32_t>(colors.size());
  std::vector<uint8_t> b = {'B', 'M'};
  Put(&b, offset + stride * height, 4);
  Put(&b, 0, 4);
  Put(&b, offset, 4);
  Put(&b, 40, 4);
  Put(&b, width, 4);
  // A positive height means that rows are stored bottom-up, which is why the pixel loop below runs
  // from the last row to the first.
  Put(&b, height, 4);
  Put(&b, 1, 2);
  Put(&b, 8, 2);
  Put(&b, 0, 4);
  Put(&b, stride * height, 4);
  Put(&b, 2835, 4);
  Put(&b, 2835, 4);
  Put(&b, colors.size(), 4);
  Put(&b, 0, 4);
  for (uint32_t c : colors) Put(&b, c & 0xFFFFFF, 4);  // blue, green, red, 0
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) b.push_back(pixel(x, y));
    for (uint32_t p = width; p < stride; ++p) b.push_back(0);
  }
  return b;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool ReadBmp24(const std::filesystem::path& path, int* width, int* height,
               std::vector<uint32_t>* pixels) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b{std::istreambuf_iterator<char>(in), {}};
  // A file that cannot be opened leaves b empty and fails here. The size test must come first,
  // since the header reads rely on it.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || Get(b, 28, 2) != 24) return false;
  const int w = static_cast<int>(Get(b, 18, 4)), h = static_cast<int>(Get(b, 22, 4));
  const size_t offset = Get(b, 10, 4), stride = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
  // Top-down files, whose height is negative, are refused too. Up to here no output has been
  // written, so a false result leaves the caller's values alone.
  if (w <= 0 || h <= 0 || offset + stride * h > b.size()) return false;
  pixels->assign(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Row 0 of the result is the last one stored. Blue comes first in the file, so each pixel
      // reads as 0xRRGGBB.
      size_t at = offset + stride * (h - 1 - y) + 3 * x;
      (*pixels)[static_cast<size_t>(y) * w + x] = Get(b, at, 3);
    }
  *width = w;
  *height = h;
  return true;
}

}  // namespace tovik::testing
