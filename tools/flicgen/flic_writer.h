// FLC encoder: frames of palette indices with their palettes, written as an FLC animation.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tovik::flicgen {

struct FlicFrame {
  std::vector<uint8_t> pixels;                 // width x height indices, rows top to bottom
  std::array<std::array<uint8_t, 3>, 256> palette{};  // red, green, blue 0-255
};

// The file's bytes: frame 1 as COLOR_256 and BYTE_RUN, every later frame as the palette entries
// that changed (COLOR_256) and a DELTA_FLC against the frame before, then the ring frame that
// turns the last frame back into the first. speed_ms goes into the header (the player of the
// party keeps its own pace). Frames must all be width x height; width and height 1-16384.
std::string EncodeFlc(int width, int height, const std::vector<FlicFrame>& frames, int speed_ms);

}  // namespace tovik::flicgen
