// Frame conversion: one palette lookup per source pixel, or one per pair of them.
#include "platform/frame_converter.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tovik {

// Converts rectangles of palette indices to 32-bit pixels, by a plain loop at any scale or by pair
// lookups at scale 1. SetColors builds the pair table, ConvertRow picks the loop for one row, and
// Convert runs ConvertRow down a rectangle and ends with Finish. Rectangles must be clipped before
// they reach the loops, which do no bounds checks of their own. A caller that uses ConvertRow
// directly has to call Finish after its last row.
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
    // dst is the origin of the whole image, not of the rectangle: with scale 2, y 3 and left 5 the
    // row starts at dst + 6 * dst_pitch + 40 bytes.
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

namespace {

// One entry for each 16-bit value, so an index masked with 0xFFFF cannot leave the table.
constexpr size_t kPairs = 65536;

// One row: eight source bytes a step, four pair lookups, four 8-byte stores; with `Keep` the
// source bytes are copied to `keep` on the way.
template <bool Keep>
void ConvertRowInPairs(const uint8_t* src, uint8_t* out, int32_t w, const uint64_t* pairs,
                       const std::array<uint32_t, 256>& lut, uint8_t* keep) {
  int32_t x = 0;
  for (; x + 8 <= w; x += 8) {
    uint64_t v;
    // memcpy because a row may start at any address; a direct 8-byte load would need alignment.
    std::memcpy(&v, src + x, 8);
    if constexpr (Keep) std::memcpy(keep + x, &v, 8);
    // The lowest 16 bits of v are the first two pixels: source bytes 5 and 7 give index 0x0705,
    // whose entry holds lut[5] in the half that is stored first.
    const uint64_t a = pairs[v & 0xFFFF], b = pairs[(v >> 16) & 0xFFFF];
    const uint64_t c = pairs[(v >> 32) & 0xFFFF], d = pairs[v >> 48];
    std::memcpy(out + 4 * x, &a, 8);
    std::memcpy(out + 4 * x + 8, &b, 8);
    std::memcpy(out + 4 * x + 16, &c, 8);
    std::memcpy(out + 4 * x + 24, &d, 8);
  }
  // The last w % 8 pixels go singly, since another 8-byte read would pass the row's end: a width
  // of 21 leaves 5 here.
  for (; x < w; ++x) {
    if constexpr (Keep) keep[x] = src[x];
    const uint32_t p = lut[src[x]];
    std::memcpy(out + 4 * x, &p, 4);
  }
}

#if defined(__SSE2__)
// The same with stores that go past the cache: for window memory another process reads next.
template <bool Keep>
void StreamRowInPairs(const uint8_t* src, uint8_t* out, int32_t w, const uint64_t* pairs,
                      const std::array<uint32_t, 256>& lut, uint8_t* keep) {
  int32_t x = 0;
  // _mm_stream_si128 needs a 16-byte aligned address, so single pixels lead up to one: a row
  // starting 8 bytes past a boundary takes two. If out is not a multiple of 4 no boundary is ever
  // met, and this loop converts the whole row.
  for (; x < w && (reinterpret_cast<uintptr_t>(out + 4 * x) & 15) != 0; ++x) {
    if constexpr (Keep) keep[x] = src[x];
    const uint32_t p = lut[src[x]];
    std::memcpy(out + 4 * x, &p, 4);
  }
  for (; x + 8 <= w; x += 8) {
    uint64_t v;
    std::memcpy(&v, src + x, 8);
    if constexpr (Keep) std::memcpy(keep + x, &v, 8);
    auto two = [&](uint64_t i) {
      return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pairs + i));
    };
    // Each load fills the low 8 bytes of a register; the unpack joins two of them into four pixels
    // in source order.
    __m128i lo = _mm_unpacklo_epi64(two(v & 0xFFFF), two((v >> 16) & 0xFFFF));
    __m128i hi = _mm_unpacklo_epi64(two((v >> 32) & 0xFFFF), two(v >> 48));
    // Each step writes 32 bytes, which keeps the alignment won above. These stores are weakly
    // ordered, hence the fence in Finish.
    _mm_stream_si128(reinterpret_cast<__m128i*>(out + 4 * x), lo);
    _mm_stream_si128(reinterpret_cast<__m128i*>(out + 4 * x + 16), hi);
  }
  for (; x < w; ++x) {
    if constexpr (Keep) keep[x] = src[x];
    const uint32_t p = lut[src[x]];
    std::memcpy(out + 4 * x, &p, 4);
  }
}
#endif

}  // namespace

FrameConverter::FrameConverter() = default;
FrameConverter::~FrameConverter() = default;

void FrameConverter::SetColors(const std::array<uint32_t, 256>& lut) {
  // The test of pairs_ matters on the first call: lut_ starts as all zeros, so an all-zero lut
  // would compare equal and leave the table unmade.
  if (pairs_ && lut == lut_) return;
  lut_ = lut;
  if (!pairs_) pairs_ = std::make_unique<uint64_t[]>(kPairs);
  for (size_t second = 0; second < 256; ++second) {
    const uint64_t high = uint64_t{lut_[second]} << 32;
    uint64_t* row = pairs_.get() + (second << 8);
    for (size_t first = 0; first < 256; ++first) row[first] = high | lut_[first];
  }
}

void FrameConverter::Convert(const FrameView& frame, const PlatformRect& r, int scale,
                             uint8_t* dst, int32_t dst_pitch, uint8_t* keep,
                             int32_t keep_pitch) const {
  if (r.right <= r.left || r.bottom <= r.top) return;
  for (int32_t y = r.top; y < r.bottom; ++y)
    ConvertRow(frame, PlatformRect{r.left, y, r.right, y + 1}, scale, dst, dst_pitch,
               keep ? keep + static_cast<ptrdiff_t>(y - r.top) * keep_pitch : nullptr);
  Finish();
}

// Takes the pair loops only at scale 1, with a table made, on a little-endian host; otherwise one
// row goes through ConvertFrameRect. Rows below r.top are ignored.
void FrameConverter::ConvertRow(const FrameView& frame, const PlatformRect& r, int scale,
                                uint8_t* dst, int32_t dst_pitch, uint8_t* keep) const {
  const int32_t w = r.right - r.left;
  if (w <= 0 || r.bottom <= r.top) return;
  const uint8_t* src = frame.pixels + static_cast<ptrdiff_t>(r.top) * frame.pitch + r.left;
  // The pair table reads two bytes as one little-endian number.
  if (scale != 1 || !pairs_ || std::endian::native != std::endian::little) {
    ConvertFrameRect(frame, lut_, PlatformRect{r.left, r.top, r.right, r.top + 1}, scale, dst,
                     dst_pitch);
    // ConvertFrameRect knows nothing of keep, so the source bytes are copied separately here.
    if (keep) std::memcpy(keep, src, static_cast<size_t>(w));
    return;
  }
  uint8_t* out = dst + static_cast<ptrdiff_t>(r.top) * dst_pitch + static_cast<ptrdiff_t>(r.left) * 4;
#if defined(__SSE2__)
  // Short rows gain nothing from passing the cache and lose on their partial lines.
  if (streaming_ && w >= 256) {
    streamed_ = true;
    if (keep) StreamRowInPairs<true>(src, out, w, pairs_.get(), lut_, keep);
    else StreamRowInPairs<false>(src, out, w, pairs_.get(), lut_, nullptr);
    return;
  }
#endif
  if (keep) ConvertRowInPairs<true>(src, out, w, pairs_.get(), lut_, keep);
  else ConvertRowInPairs<false>(src, out, w, pairs_.get(), lut_, nullptr);
}

void FrameConverter::Finish() const {
#if defined(__SSE2__)
  // The fence puts the streamed stores ahead of whatever is stored afterwards, such as a message
  // that the picture is ready. Without streamed rows it is skipped.
  if (streamed_) _mm_sfence();
#endif
  streamed_ = false;
}

}  // namespace tovik
