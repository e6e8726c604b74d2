// Reads 8-bit palette PNG files (the frames other decoders write) for comparisons in tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tovik::testing {

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;                  // rows top to bottom
  std::vector<std::array<uint8_t, 3>> palette;  // as many entries as the file has
};

// Non-interlaced, bit depth 8, colour type 3 only; false for anything else or a damaged file.
bool ReadIndexedPng(const std::string& path, IndexedImage& image);

}  // namespace tovik::testing
