// Converting rectangles of an 8-bit frame into 32-bit window pixels, scaled by a whole factor.
#pragma once

#include <array>
#include <cstdint>

#include "platform/platform.h"

namespace tovik {

// The rectangle cut to (0, 0, width, height); empty rectangles come back as (0, 0, 0, 0).
PlatformRect ClipToFrame(const PlatformRect& r, int32_t width, int32_t height);

// Writes frame rectangle `r` (already clipped to the frame) into `dst`, a 32-bit image of at
// least (frame width x scale) by (frame height x scale) pixels with `dst_pitch` bytes per row.
// Each frame pixel becomes a scale x scale block of lut[index] (nearest neighbour).
void ConvertFrameRect(const FrameView& frame, const std::array<uint32_t, 256>& lut,
                      const PlatformRect& r, int scale, uint8_t* dst, int32_t dst_pitch);

}  // namespace tovik
