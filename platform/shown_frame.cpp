// ShownFrame: changed columns found eight bytes at a time from either end of a row.
#include "platform/shown_frame.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tovik {
namespace {

uint64_t Load8(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

#if defined(__SSE2__)
// Bit i set when byte i of the two sixteen-byte blocks is the same.
unsigned Same16(const uint8_t* a, const uint8_t* b) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
  const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)));
}
#endif

}  // namespace

ColumnSpan FindChangedColumns(const uint8_t* now, const uint8_t* shown, int32_t n) {
  int32_t first = 0;
#if defined(__SSE2__)
  // Sixteen bytes a step: a row of a steady frame is mostly the same, so most of it is read.
  for (; first + 16 <= n; first += 16) {
    const unsigned same = Same16(now + first, shown + first);
    if (same != 0xFFFFu) {
      first += std::countr_zero(~same & 0xFFFFu);
      break;
    }
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    for (; first + 8 <= n; first += 8) {
      if (uint64_t d = Load8(now + first) ^ Load8(shown + first)) {
        first += std::countr_zero(d) / 8;
        break;
      }
    }
  }
  while (first < n && now[first] == shown[first]) ++first;
  if (first == n) return ColumnSpan{n, n};
  int32_t end = n;
#if defined(__SSE2__)
  for (; end - 16 >= first; end -= 16) {
    const unsigned same = Same16(now + end - 16, shown + end - 16);
    if (same != 0xFFFFu) {
      end -= std::countl_zero(~same << 16);
      break;
    }
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    for (; end - 8 >= first; end -= 8) {
      if (uint64_t d = Load8(now + end - 8) ^ Load8(shown + end - 8)) {
        end -= std::countl_zero(d) / 8;
        break;
      }
    }
  }
  while (end > first && now[end - 1] == shown[end - 1]) --end;
  return ColumnSpan{first, end};
}

void ShownFrame::Resize(int32_t width, int32_t height) {
  width_ = width > 0 ? width : 0;
  height_ = height > 0 ? height : 0;
  pixels_.assign(static_cast<size_t>(width_) * height_, 0);
  valid_ = false;
}

}  // namespace tovik
