// ShownFrame: the 8-bit picture the window shows, so a present converts only what changed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace tovik {

// The first and the one-past-last column in which rows `now` and `shown` (n bytes each)
// differ; first == end when they are the same.
struct ColumnSpan {
  int32_t first = 0;
  int32_t end = 0;
};
ColumnSpan FindChangedColumns(const uint8_t* now, const uint8_t* shown, int32_t n);

// A copy of the frame as it was last put in the window. Each present compares the repaint
// rectangles with it row by row and hands on only the changed part of each row, so a frame that
// repaints a region where little moved writes few window pixels, and one where nothing moved
// writes none (and needs no round trip to the display). Whenever the window's pixels are not
// known to be the copy's (a new or exposed surface, new colours) the copy is forgotten and the
// next present hands on everything.
class ShownFrame {
 public:
  void Forget() { valid_ = false; }
  bool IsValid() const { return valid_; }

  // Compares rectangle `r` (already clipped to the frame) with the copy, calls
  // `convert(row_span, keep)` for each changed row span (one row high), which must copy the
  // span's pixels to `keep` (the copy's place for them), and answers the bounds of what changed
  // (empty when nothing did). Frames of another size than the copy's start a new copy.
  template <class Convert>
  PlatformRect Update(const FrameView& frame, const PlatformRect& r, Convert&& convert);

  // After a present: a forgotten copy is the window's picture again once a present covered the
  // whole frame (`whole_frame`); before that each present hands on everything it is given.
  void Confirm(bool whole_frame) { valid_ = valid_ || whole_frame; }

 private:
  void Resize(int32_t width, int32_t height);
  uint8_t* Row(int32_t y) { return pixels_.data() + static_cast<size_t>(y) * width_; }

  std::vector<uint8_t> pixels_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  bool valid_ = false;
};

template <class Convert>
PlatformRect ShownFrame::Update(const FrameView& frame, const PlatformRect& r, Convert&& convert) {
  if (frame.width != width_ || frame.height != height_) Resize(frame.width, frame.height);
  PlatformRect bounds{r.right, r.bottom, r.left, r.top};
  const int32_t n = r.right - r.left;
  for (int32_t y = r.top; y < r.bottom; ++y) {
    const uint8_t* now = frame.pixels + static_cast<ptrdiff_t>(y) * frame.pitch + r.left;
    uint8_t* shown = Row(y) + r.left;
    ColumnSpan s = valid_ ? FindChangedColumns(now, shown, n) : ColumnSpan{0, n};
    if (s.first == s.end) continue;
    const PlatformRect span{r.left + s.first, y, r.left + s.end, y + 1};
    convert(span, shown + s.first);
    bounds.left = std::min(bounds.left, span.left);
    bounds.right = std::max(bounds.right, span.right);
    bounds.top = std::min(bounds.top, y);
    bounds.bottom = y + 1;
  }
  if (bounds.left >= bounds.right) return PlatformRect{};
  return bounds;
}

}  // namespace tovik
