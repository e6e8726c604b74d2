// Converting rectangles of an 8-bit frame into 32-bit window pixels, scaled by a whole factor.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/platform.h"

namespace tovik {

// The rectangle cut to (0, 0, width, height); empty rectangles come back as (0, 0, 0, 0).
PlatformRect ClipToFrame(const PlatformRect& r, int32_t width, int32_t height);

// Writes frame rectangle `r` (already clipped to the frame) into `dst`, a 32-bit image of at
// least (frame width x scale) by (frame height x scale) pixels with `dst_pitch` bytes per row.
// Each frame pixel becomes a scale x scale block of lut[index] (nearest neighbour). The plain
// loop, one lookup a pixel.
void ConvertFrameRect(const FrameView& frame, const std::array<uint32_t, 256>& lut,
                      const PlatformRect& r, int scale, uint8_t* dst, int32_t dst_pitch);

// The same conversion, two pixels a lookup: a table of every pair of indices (512 KB) made
// when the colours change. Frames hold few distinct neighbours, so the part of the table in
// use stays in the cache, and the loop does half the loads and stores of the plain one.
class FrameConverter {
 public:
  FrameConverter();
  ~FrameConverter();

  // The window pixel of each palette index; the pair table is rebuilt only when they changed.
  void SetColors(const std::array<uint32_t, 256>& lut);
  const std::array<uint32_t, 256>& Colors() const { return lut_; }
  // Whether the pixels are written past the cache (for memory that another process, the
  // display server, reads next). Off by default.
  void SetStreaming(bool on) { streaming_ = on; }
  // As ConvertFrameRect with the colours set last (all 0 before the first SetColors). With
  // `keep`, the rectangle's source pixels are also copied there (row by row, `keep_pitch` bytes
  // apart, its first byte the rectangle's top left), in the same pass.
  void Convert(const FrameView& frame, const PlatformRect& r, int scale, uint8_t* dst,
               int32_t dst_pitch, uint8_t* keep = nullptr, int32_t keep_pitch = 0) const;
  // The first row of `r` the same way (`keep` its copy's place), without waiting for streamed
  // pixels to arrive: a present that converts many row spans calls Finish once, after the last,
  // rather than paying for the wait on every row.
  void ConvertRow(const FrameView& frame, const PlatformRect& r, int scale, uint8_t* dst,
                  int32_t dst_pitch, uint8_t* keep) const;
  // Makes every pixel ConvertRow streamed visible to whoever reads the window memory next.
  void Finish() const;

 private:
  std::array<uint32_t, 256> lut_{};
  std::unique_ptr<uint64_t[]> pairs_;  // [first | second << 8]: first's pixel in the low half
  bool streaming_ = false;
  mutable bool streamed_ = false;  // a row went past the cache since the last Finish
};

}  // namespace tovik
