// MaskedSurface: draw modes, the depth test, spans and the convex polygon fill.
#include "graphics/masked_surface.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "graphics/bitmap_surface.h"
#include "graphics/detail/span_ops.h"
#include "graphics/palette.h"

namespace tovik {

MaskedSurface::MaskedSurface() = default;
MaskedSurface::~MaskedSurface() = default;

int MaskedSurface::Resize(int width, int height) {
  if (mask_) {
    mask_->Resize(width, height);
    mask_->Flush();
  }
  return Surface::Resize(width, height);
}

int MaskedSurface::SetDrawMode(uint8_t value, uint8_t mode) {
  mode_value_ = value;
  draw_mode_ = mode;
  return 0;
}

int MaskedSurface::ResetDrawMode() { return SetDrawMode(0, kDrawSet); }

int MaskedSurface::LoadMask(const char* name) {
  if (name == nullptr) return 1;
  if (!mask_) mask_ = std::make_unique<BitmapSurface>();
  if (mask_->Load(name) != 0) return 1;
  mask_->ResizeToDib();
  mask_->Flush();
  mask_enabled_ = 1;
  return 0;
}

int MaskedSurface::EnableMask(int flag) {
  mask_enabled_ = flag;
  return flag;
}

bool MaskedSurface::MaskActive() const {
  return mask_ != nullptr && mask_enabled_ != 0;
}

int8_t MaskedSurface::DepthByte(float depth) {
  const float v = depth / 22.079999923706055f * -10.0f;
  if (!(v > -128.0f)) return v < 0.0f ? -128 : 0;  // NaN gives 0
  if (v > 127.0f) return 127;
  return static_cast<int8_t>(static_cast<int>(v));
}

bool MaskedSurface::SpanOperation(uint8_t color, detail::SpanOp* op) const {
  const bool tested = MaskActive();
  const uint8_t value = mode_value_;
  switch (draw_mode_) {
    case kDrawOr: *op = {0xFF, tested ? value : color}; return true;
    case kDrawSet: *op = {0x00, color}; return true;
    case kDrawAndNot: *op = {tested ? uint8_t(~value) : color, 0x00}; return true;
    case kDrawShade: *op = {uint8_t(~kLightValue), tested ? value : color}; return true;
    default: return false;
  }
}

// The rows the spans of the current operation may reach: the surface's, and with the depth test
// also the mask's (a column or row the mask does not cover is not drawn).
MaskedSurface::SpanTarget MaskedSurface::Target() const {
  SpanTarget t{Width() - 1, Height(), MaskActive()};
  if (t.tested) {
    const Surface& mask = *mask_;
    if (!mask.HasPixels()) t.rows = 0;
    t.rows = std::min(t.rows, mask.Height());
    t.last = std::min(t.last, mask.Width());
  }
  return t;
}

void MaskedSurface::FillSpan(const SpanTarget& t, int y, int x1, int x2, detail::SpanOp op, int8_t depth) {
  if (x2 < x1) std::swap(x1, x2);
  if (x1 >= Width() || x2 < 0) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, t.last);
  if (x1 >= x2) return;
  uint8_t* row = RowPointer(y);
  if (!t.tested) {
    detail::FillRun(row + x1, x2 - x1, op);
    return;
  }
  const int8_t* m = reinterpret_cast<const int8_t*>(mask_->RowPointer(y));
  detail::FillRunTested(row + x1, m + x1, x2 - x1, op, depth);
}

int MaskedSurface::DrawSpan(int y, int x1, int x2, uint8_t color, int8_t depth) {
  if (!HasPixels() || y < 0 || y >= Height()) return 0;
  detail::SpanOp op;
  if (!SpanOperation(color, &op)) return 0;
  const SpanTarget t = Target();
  if (y >= t.rows) return 0;
  FillSpan(t, y, x1, x2, op, depth);
  return 0;
}

namespace {

// The next or previous corner of a ring of count corners.
int Next(int i, int count) { return i + 1 == count ? 0 : i + 1; }
int Previous(int i, int count) { return i == 0 ? count - 1 : i - 1; }

// The x of each drawn row for the two chains of a convex polygon, written into storage the
// surface keeps, so filling a polygon allocates nothing once the storage has grown.
class PolygonRows {
 public:
  PolygonRows(int first_row, int end_row, int visible_top, int visible_bottom,
              std::vector<int>& storage)
      : top_(std::max(first_row, visible_top)),
        bottom_(std::min(end_row, visible_bottom)) {
    const size_t rows = static_cast<size_t>(std::max(0, bottom_ - top_));
    if (storage.size() < 2 * rows) storage.resize(2 * rows);
    std::fill_n(storage.begin(), 2 * rows, 0);  // a row no edge reaches spans from column 0
    xa_ = storage.data();
    xb_ = storage.data() + rows;
  }

  bool Empty() const { return bottom_ <= top_; }
  int Top() const { return top_; }
  int Bottom() const { return bottom_; }
  const int& Xa(int row) const { return xa_[row - top_]; }
  const int& Xb(int row) const { return xb_[row - top_]; }

  // Walks the ring from start in direction dir (+1 or -1) to the first vertex at max_y,
  // writing each edge's rows into xs. Fixed point 16.16, rounded by adding one half.
  void WalkChain(const ScreenPoint* p, int count, int start, int dir, int max_y, bool a) {
    int* xs = a ? xa_ : xb_;
    int i = start;
    for (int guard = 0; guard < count && p[i].y != max_y; ++guard) {
      const int j = dir > 0 ? Next(i, count) : Previous(i, count);
      if (p[j].y > p[i].y) Edge(p[i], p[j], xs);  // edges that do not go down give no rows
      i = j;
    }
  }

 private:
  void Edge(const ScreenPoint& a, const ScreenPoint& b, int* xs) {
    // top_ is never above the first drawn row, so it is the only upper limit.
    const int from = std::max(a.y, top_);
    const int to = std::min(b.y, bottom_);
    if (from >= to) return;
    const int64_t dy = int64_t{b.y} - a.y;
    const int64_t dx = int64_t{b.x} - a.x;
    // |dx * 65536| < 2^48: the rounded quotient of the two exact doubles never reaches the next
    // integer (that would take a numerator of 2^53), so truncating it is the integer quotient.
    const int64_t step = static_cast<int64_t>(static_cast<double>(dx * 65536) / static_cast<double>(dy));
    // Stepping adds what the product a.x + step * (r - a.y) would give, exactly.
    int64_t x = int64_t{a.x} * 65536 + step * (int64_t{from} - a.y) + 32768;
    int* out = xs + (from - top_);
    for (int n = to - from; n > 0; --n, x += step) *out++ = static_cast<int>(x >> 16);
  }

  int top_, bottom_;
  int* xa_ = nullptr;
  int* xb_ = nullptr;
};

}  // namespace

int MaskedSurface::FillPolygon(const ScreenPoint* p, int count, uint8_t color, float depth) {
  if (p == nullptr || count <= 0) return 1;
  int top = 0, min_y = p[0].y, max_y = p[0].y;
  for (int i = 1; i < count; ++i) {
    if (p[i].y < min_y) { min_y = p[i].y; top = i; }
    max_y = std::max(max_y, p[i].y);
  }
  if (min_y == max_y) return 1;
  int r0 = top, l0 = top;
  while (p[Next(r0, count)].y == min_y) r0 = Next(r0, count);
  while (p[Previous(l0, count)].y == min_y) l0 = Previous(l0, count);
  const bool flat = p[r0].x != p[l0].x;
  const int first_row = flat ? min_y : min_y + 1;
  if (first_row >= max_y || !HasPixels()) return 0;
  PolygonRows rows(first_row, max_y, 0, Height(), polygon_rows_);
  if (rows.Empty()) return 0;
  rows.WalkChain(p, count, l0, -1, max_y, true);
  rows.WalkChain(p, count, r0, +1, max_y, false);
  const int8_t d = DepthByte(depth);
  // Each row is the span DrawSpan would draw; the mode and the rows it may reach are the same
  // for all of them, so they are worked out once.
  detail::SpanOp op;
  if (!SpanOperation(color, &op)) return 0;
  const SpanTarget t = Target();
  const int n = std::min(rows.Bottom(), t.rows) - rows.Top();
  if (n <= 0) return 0;
  detail::SpanRows spans{RowPointer(rows.Top()), Pitch(), &rows.Xa(rows.Top()), &rows.Xb(rows.Top()),
                         n, Width(), t.last};
  if (t.tested) {
    const int8_t* m = reinterpret_cast<const int8_t*>(mask_->RowPointer(rows.Top()));
    detail::FillRowsTested(spans, m, mask_->Pitch(), op, d);
  } else {
    detail::FillRows(spans, op);
  }
  return 0;
}

}  // namespace tovik
