// Span fills of the masked surface: each draw mode over a run of bytes, with and without the depth
// test, sixteen bytes at a time with SSE2 and a plain loop elsewhere.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <cstring>

#include "graphics/detail/byte_ops.h"

#if defined(__SSE2__) && !defined(TOVIK_PLAIN_LOOPS)
#include <emmintrin.h>
#endif

namespace tovik::detail {

inline uint32_t Load32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline void Store32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// What a span does to each pixel p it covers (see the draw modes of the masked surface).
struct SpanOp {
  uint8_t keep;   // p & keep ...
  uint8_t add;    // ... | add; Set keeps nothing
};

// The plain form of one pixel: (p & keep) | add. Every mode is of this form, so applying it
// twice gives what applying it once gives: overlapping blocks below may write a pixel twice.
inline uint8_t ApplySpanOp(uint8_t p, SpanOp op) { return uint8_t((p & op.keep) | op.add); }

// p[i] = (p[i] & keep) | add for n bytes. Short runs are covered by two blocks that overlap, as
// are the ends of long ones.
inline void FillRun(uint8_t* p, int n, SpanOp op) {
  const uint64_t keep = kEachByte * op.keep, add = kEachByte * op.add;
  if (n < 16) {
    if (n >= 8) {
      const uint64_t a = (Load64(p) & keep) | add, b = (Load64(p + n - 8) & keep) | add;
      Store64(p, a);
      Store64(p + n - 8, b);
    } else if (n >= 4) {
      const uint32_t a = (Load32(p) & uint32_t(keep)) | uint32_t(add);
      const uint32_t b = (Load32(p + n - 4) & uint32_t(keep)) | uint32_t(add);
      Store32(p, a);
      Store32(p + n - 4, b);
    } else {
      for (int i = 0; i < n; ++i) p[i] = ApplySpanOp(p[i], op);
    }
    return;
  }
  if (op.keep == 0) {
    std::memset(p, op.add, static_cast<size_t>(n));
    return;
  }
#if defined(__SSE2__) && !defined(TOVIK_PLAIN_LOOPS)
  const __m128i k = _mm_set1_epi8(static_cast<char>(op.keep));
  const __m128i a = _mm_set1_epi8(static_cast<char>(op.add));
  auto block = [&](uint8_t* q) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(q), _mm_or_si128(_mm_and_si128(v, k), a));
  };
  int i = 0;
  for (; i + 16 <= n; i += 16) block(p + i);
  if (i < n) block(p + n - 16);  // the last block overlaps the one before
#else
  int i = 0;
  for (; i + 8 <= n; i += 8) Store64(p + i, (Load64(p + i) & keep) | add);
  if (i < n) Store64(p + n - 8, (Load64(p + n - 8) & keep) | add);
#endif
}

// As FillRun, only where depth < mask[i] (both signed).
inline void FillRunTested(uint8_t* p, const int8_t* mask, int n, SpanOp op, int8_t depth) {
#if defined(__SSE2__) && !defined(TOVIK_PLAIN_LOOPS)
  if (n >= 16) {
    const __m128i keep = _mm_set1_epi8(static_cast<char>(op.keep));
    const __m128i add = _mm_set1_epi8(static_cast<char>(op.add));
    const __m128i d = _mm_set1_epi8(depth);
    auto block = [&](int i) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i));
      __m128i pass = _mm_cmpgt_epi8(m, d);
      __m128i drawn = _mm_or_si128(_mm_and_si128(v, keep), add);
      __m128i out = _mm_or_si128(_mm_and_si128(pass, drawn), _mm_andnot_si128(pass, v));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), out);
    };
    int i = 0;
    for (; i + 16 <= n; i += 16) block(i);
    if (i < n) block(n - 16);
    return;
  }
#endif
  for (int i = 0; i < n; ++i) {
    if (depth < mask[i]) p[i] = ApplySpanOp(p[i], op);
  }
}

// The rows of a polygon: the first row's pixels and the step to the next row down, the two
// chains' x per row, how many rows, and the surface's width and the column no span reaches.
struct SpanRows {
  uint8_t* row;
  ptrdiff_t pitch;
  const int* xa;
  const int* xb;
  int count;
  int width;
  int last;
};

// Orders and clips the span of row r to [0, last); false when nothing of it is left.
inline bool ClipSpan(const SpanRows& s, int r, int* x1, int* x2) {
  int a = s.xa[r], b = s.xb[r];
  if (b < a) std::swap(a, b);
  if (a >= s.width || b < 0) return false;
  a = std::max(a, 0);
  b = std::min(b, s.last);
  *x1 = a, *x2 = b;
  return a < b;
}

inline void FillRows(const SpanRows& s, SpanOp op) {
  uint8_t* row = s.row;
  for (int r = 0; r < s.count; ++r, row += s.pitch) {
    int a, b;
    if (ClipSpan(s, r, &a, &b)) FillRun(row + a, b - a, op);
  }
}

inline void FillRowsTested(const SpanRows& s, const int8_t* mask, ptrdiff_t mask_pitch, SpanOp op,
                           int8_t depth) {
  uint8_t* row = s.row;
  for (int r = 0; r < s.count; ++r, row += s.pitch, mask += mask_pitch) {
    int a, b;
    if (ClipSpan(s, r, &a, &b)) FillRunTested(row + a, mask + a, b - a, op, depth);
  }
}

}  // namespace tovik::detail
