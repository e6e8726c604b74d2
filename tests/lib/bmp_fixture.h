// Small 8-bit BMP files made in tests, for readers and for runs that need a picture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace tovik::testing {

// An uncompressed 8-bit BMP of width x height with `colors` palette entries (0x00RRGGBB) and
// pixel(x, y) (y from the top) as its indices.
std::vector<uint8_t> MakeBmp8(int width, int height, const std::vector<uint32_t>& colors,
                              const std::function<uint8_t(int x, int y)>& pixel);
bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// Reads a 24-bit BMP (as the screenshots are) into 0x00RRGGBB values, top row first.
bool ReadBmp24(const std::filesystem::path& path, int* width, int* height,
               std::vector<uint32_t>* pixels);

}  // namespace tovik::testing
