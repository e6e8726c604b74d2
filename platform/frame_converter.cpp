// Frame conversion: one palette lookup per source pixel, replicated for the scale factor.
#include "platform/frame_converter.h"

#include <algorithm>
#include <cstring>

namespace tovik {

PlatformRect ClipToFrame(const PlatformRect& r, int32_t width, int32_t height) {
  PlatformRect c{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width),
                 std::min(r.bottom, height)};
  if (c.left >= c.right || c.top >= c.bottom) return PlatformRect{};
  return c;
}

void ConvertFrameRect(const FrameView& frame, const std::array<uint32_t, 256>& lut,
                      const PlatformRect& r, int scale, uint8_t* dst, int32_t dst_pitch) {
  const int32_t w = r.right - r.left;
  if (w <= 0 || r.bottom <= r.top) return;
  for (int32_t y = r.top; y < r.bottom; ++y) {
    const uint8_t* src = frame.pixels + static_cast<ptrdiff_t>(y) * frame.pitch + r.left;
    uint8_t* row0 = dst + static_cast<ptrdiff_t>(y) * scale * dst_pitch +
                    static_cast<ptrdiff_t>(r.left) * scale * 4;
    uint32_t* out = reinterpret_cast<uint32_t*>(row0);
    if (scale == 1) {
      for (int32_t x = 0; x < w; ++x) out[x] = lut[src[x]];
      continue;
    }
    for (int32_t x = 0; x < w; ++x) {
      uint32_t v = lut[src[x]];
      for (int s = 0; s < scale; ++s) out[x * scale + s] = v;
    }
    // The other rows of the block repeat the first.
    for (int s = 1; s < scale; ++s)
      std::memcpy(row0 + static_cast<ptrdiff_t>(s) * dst_pitch, row0,
                  static_cast<size_t>(w) * scale * 4);
  }
}

}  // namespace tovik
