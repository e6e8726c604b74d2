// Span runs of every length against the per-pixel rule, and convex polygons against the row rule
// worked out with plain 64-bit integer division.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "graphics/detail/span_ops.h"
#include "graphics/masked_surface.h"
#include "graphics/palette.h"

namespace tovik {
namespace {

// Set, OR, clear bit 0 and the floor shade, as the masked surface's modes give them.
const detail::SpanOp kOps[] = {{0x00, 41}, {0xFF, kShadowValue}, {0xFE, 0x00},
                               {uint8_t(~kLightValue), kShadowValue}};

std::vector<uint8_t> Pattern(size_t n, uint32_t seed) {
  std::vector<uint8_t> v(n);
  std::mt19937 g(seed);
  for (auto& b : v) b = uint8_t(g());
  return v;
}

TEST(SpanOpsTest, RunsOfEveryLengthChangeExactlyTheirBytes) {
  for (const detail::SpanOp& op : kOps) {
    for (int n = 0; n <= 70; ++n) {
      const std::vector<uint8_t> before = Pattern(96, uint32_t(n));
      const std::vector<int8_t> mask = [&] {
        std::vector<uint8_t> m = Pattern(96, uint32_t(n + 1000));
        return std::vector<int8_t>(m.begin(), m.end());
      }();
      std::vector<uint8_t> plain = before, tested = before;
      detail::FillRun(plain.data() + 5, n, op);
      detail::FillRunTested(tested.data() + 5, mask.data() + 5, n, op, int8_t(-3));
      for (int i = 0; i < 96; ++i) {
        const bool inside = i >= 5 && i < 5 + n;
        const uint8_t drawn = detail::ApplySpanOp(before[i], op);
        EXPECT_EQ(plain[i], inside ? drawn : before[i]) << "n " << n << " byte " << i;
        EXPECT_EQ(tested[i], inside && -3 < mask[i] ? drawn : before[i]) << "n " << n << " byte " << i;
      }
    }
  }
}

// The rows of a convex polygon by the rule itself: 16.16 edges with a 64-bit quotient, the
// product form for every row, then a span per row clipped to the surface.
std::vector<uint8_t> ReferenceFill(const std::vector<ScreenPoint>& p, int w, int h, uint8_t colour) {
  std::vector<uint8_t> out(size_t(w) * h, 0);
  const int n = int(p.size());
  int top = 0, min_y = p[0].y, max_y = p[0].y;
  for (int i = 1; i < n; ++i) {
    if (p[i].y < min_y) min_y = p[i].y, top = i;
    max_y = std::max(max_y, p[i].y);
  }
  int r0 = top, l0 = top;
  while (p[(r0 + 1) % n].y == min_y) r0 = (r0 + 1) % n;
  while (p[(l0 + n - 1) % n].y == min_y) l0 = (l0 + n - 1) % n;
  const int first = p[r0].x != p[l0].x ? min_y : min_y + 1;
  std::vector<int64_t> xa(size_t(max_y - min_y + 1), 0), xb(xa.size(), 0);
  auto walk = [&](int i, int dir, std::vector<int64_t>& xs) {
    for (int guard = 0; guard < n && p[i].y != max_y; ++guard) {
      const int j = (i + dir + n) % n;
      const int64_t dy = int64_t{p[j].y} - p[i].y;
      if (dy > 0) {
        const int64_t step = ((int64_t{p[j].x} - p[i].x) * 65536) / dy;
        for (int64_t r = std::max<int64_t>(p[i].y, first); r < p[j].y; ++r)
          xs[size_t(r - min_y)] = (int64_t{p[i].x} * 65536 + step * (r - p[i].y) + 32768) >> 16;
      }
      i = j;
    }
  };
  walk(l0, -1, xa);
  walk(r0, +1, xb);
  for (int y = std::max(first, 0); y < std::min(max_y, h); ++y) {
    int64_t a = xa[size_t(y - min_y)], b = xb[size_t(y - min_y)];
    if (b < a) std::swap(a, b);
    a = std::max<int64_t>(a, 0), b = std::min<int64_t>(b, w - 1);
    for (int64_t x = a; x < b; ++x) out[size_t(y) * w + size_t(x)] = colour;
  }
  return out;
}

TEST(SpanOpsTest, PolygonsFillTheRowsOfTheIntegerRule) {
  constexpr int kW = 64, kH = 48;
  std::mt19937 g(11);
  // Small, screen-sized and far-reaching corners: slopes from the narrow to the widest.
  for (int range : {40, 300, 100000, 1 << 29}) {
    for (int k = 0; k < 300; ++k) {
      std::uniform_int_distribution<int> c(-range, range);
      std::uniform_int_distribution<int> near(-20, 70);
      std::vector<ScreenPoint> tri{{c(g), near(g)}, {c(g), near(g)}, {c(g), near(g)}};
      if (tri[0].y == tri[1].y && tri[1].y == tri[2].y) continue;
      MaskedSurface s;
      ASSERT_EQ(s.Resize(kW, kH), 0);
      s.Fill(0);
      s.FillPolygon(tri.data(), 3, 9, 0.0f);
      const std::vector<uint8_t> want = ReferenceFill(tri, kW, kH, 9);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          ASSERT_EQ(s.RowPointer(y)[x], want[size_t(y) * kW + size_t(x)])
              << "range " << range << " case " << k << " at " << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace tovik
