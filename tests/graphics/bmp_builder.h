// Builds BMP file images in memory for the reader tests.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace tovik::testing {

struct BmpSpec {
  int width = 4;
  int height = 2;
  int bits = 8;                // 4 or 8
  int colors = 256;            // entries written to the table
  uint32_t colors_used = 0;    // the header's claim
  bool os2 = false;            // 12-byte header, 3-byte colours
  std::vector<uint8_t> rle8;   // when not empty: RLE8 pixel data instead of plain rows
  // Pixel at (x, y), y counted from the top.
  std::function<uint8_t(int x, int y)> pixel = [](int x, int y) { return uint8_t(x + y); };
  // Colour i of the table.
  std::function<void(int i, uint8_t* rgb)> color = [](int i, uint8_t* rgb) {
    rgb[0] = uint8_t(i);
    rgb[1] = uint8_t(255 - i);
    rgb[2] = uint8_t(i * 7);
  };
};

inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
inline void Poke32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

inline std::vector<uint8_t> BuildBmp(const BmpSpec& s) {
  std::vector<uint8_t> pixels = s.rle8;
  const size_t row = ((size_t(s.bits) * s.width + 31) >> 5) * 4;
  if (pixels.empty()) {
    pixels.assign(row * s.height, 0);
    for (int y = 0; y < s.height; ++y) {
      uint8_t* r = pixels.data() + size_t(s.height - 1 - y) * row;
      for (int x = 0; x < s.width; ++x) {
        const uint8_t v = s.pixel(x, y);
        if (s.bits == 8) r[x] = v;
        else r[x >> 1] |= (x & 1) ? (v & 0x0F) : uint8_t(v << 4);
      }
    }
  }
  const size_t header = s.os2 ? 12 : 40, entry = s.os2 ? 3 : 4;
  const size_t offset = 14 + header + entry * s.colors;
  std::vector<uint8_t> b{'B', 'M'};
  Put32(b, uint32_t(offset + pixels.size()));
  Put32(b, 0);
  Put32(b, uint32_t(offset));
  if (s.os2) {
    Put32(b, 12);
    Put16(b, s.width);
    Put16(b, s.height);
    Put16(b, 1);
    Put16(b, s.bits);
  } else {
    Put32(b, 40);
    Put32(b, s.width);
    Put32(b, s.height);
    Put16(b, 1);
    Put16(b, s.bits);
    Put32(b, s.rle8.empty() ? 0 : 1);
    Put32(b, s.rle8.empty() ? 0 : uint32_t(pixels.size()));
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, s.colors_used);
    Put32(b, 0);
  }
  for (int i = 0; i < s.colors; ++i) {
    uint8_t rgb[3];
    s.color(i, rgb);
    b.insert(b.end(), {rgb[2], rgb[1], rgb[0]});
    if (!s.os2) b.push_back(0);
  }
  b.insert(b.end(), pixels.begin(), pixels.end());
  return b;
}

}  // namespace tovik::testing
