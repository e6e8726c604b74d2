// PanoramaSurface: column table from the view's edge directions, rows scaled to the horizon.
#include "graphics/panorama_surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "graphics/detail/draw_serial.h"

namespace tovik {
namespace {

// Panorama column (0 .. n-1) seen in world direction d: one turn spans the width.
int ColumnOf(const Vec3& d, int n) {
  double turn = std::atan2(d.z, d.x) * 0.15915494 + 0.5;  // 0 .. 1
  if (!std::isfinite(turn)) turn = 0.5;
  int c = static_cast<int>(turn * n);
  return ((c % n) + n) % n;
}

// out[x] = in[columns[x]] for x in x0 .. x1 - 1.
void MapRow(const uint8_t* in, const int32_t* columns, uint8_t* out, int x0, int x1) {
  for (int x = x0; x < x1; ++x) out[x] = in[columns[x]];
}

// The same for a magnified view, a run of equal columns at a time. Each run but the last is
// written with whole eight-byte stores that may run into the next one, which then overwrites
// them: runs are written left to right, and nothing lands past x1.
void FillRuns(const uint8_t* in, std::span<const PanoramaSurface::ColumnRun> runs, uint8_t* out,
              int x1) {
  for (const PanoramaSurface::ColumnRun& r : runs) {
    const uint64_t v = 0x0101010101010101ull * in[r.column];
    int x = r.start;
    const int end = r.start + r.length;
    for (; x < end && x + 8 <= x1; x += 8) std::memcpy(out + x, &v, 8);
    for (; x < end; ++x) out[x] = static_cast<uint8_t>(v);
  }
}

}  // namespace

int PanoramaSurface::AfterCreate() { return PixelsStep(); }

int PanoramaSurface::LoadAll() {
  int result = BandBitmap::LoadAll();
  if (result == 0 && ResizeToDib() != 0) result = 1;
  return result;
}

int PanoramaSurface::PreparePanorama(const Camera& camera) {
  if (Flush() != 0 || !HasPixels()) return 1;
  int w = camera.Width();
  int n = Width();
  int base = camera.HorizonRow() + 1;
  int left = ColumnOf(camera.PixelRay(0.0f, static_cast<float>(base)), n);
  int right = ColumnOf(camera.PixelRay(static_cast<float>(w), static_cast<float>(base)), n);
  if (right < left) right += n;
  int span = right - left;
  if (span <= 0) span = 1;
  int top = base - static_cast<int>(static_cast<int64_t>(w) * Height() / span);
  // The column map is made from the destination's width at each draw; these four are all the
  // view gives.
  if (base != base_row_ || left != left_column_ || right != right_column_ || top != top_row_)
    view_serial_ = detail::NextDrawSerial();
  base_row_ = base;
  left_column_ = left;
  right_column_ = right;
  top_row_ = top;
  return 0;
}

Rect PanoramaSurface::PanoramaArea(const Surface& destination, const Rect* clip) const {
  int W = destination.Width(), H = destination.Height();
  if (W <= 0 || H <= 0) return Rect{};
  int y0 = std::max(top_row_, 0), y1 = std::min(base_row_, H);
  int x0 = 0, x1 = W;
  if (clip) {
    x0 = std::max(clip->left, 0);
    x1 = std::min(clip->right, W);
    y0 = std::max(y0, clip->top);
    y1 = std::min(y1, clip->bottom);
  }
  if (x0 >= x1 || y0 >= y1) return Rect{};
  return Rect{x0, y0, x1, y1};
}

int PanoramaSurface::DrawPanorama(Surface& destination, const Rect* clip, Rect* drawn) {
  if (drawn) *drawn = Rect{};
  if (Flush() != 0 || !HasPixels()) return 1;
  const Rect area = PanoramaArea(destination, clip);
  if (IsEmpty(area)) return 0;
  if (drawn) *drawn = area;
  const int W = destination.Width();
  if (column_map_.size() < static_cast<size_t>(W) + 1) column_map_.resize(static_cast<size_t>(W) + 1);
  const int x0 = area.left, x1 = area.right, y0 = area.top, y1 = area.bottom;
  const int n = Width(), ph = Height();
  const int64_t spread = right_column_ - left_column_;
  for (int i = x0; i <= x1; ++i) {
    column_map_[i] = static_cast<int32_t>((left_column_ + spread * i / W) % n);
  }
  const int64_t rows = base_row_ - top_row_;  // > 0 whenever a row is drawn
  // The table pointer is held apart from the rows written: the compiler cannot know they never
  // overlap, and would otherwise fetch it again for every pixel.
  const int32_t* columns = column_map_.data();
  // A magnified view repeats each column several times: such rows are filled run by run.
  runs_.clear();
  for (int x = x0; x < x1; ++x) {
    if (runs_.empty() || columns[x] != runs_.back().column) runs_.push_back({x, 0, columns[x]});
    ++runs_.back().length;
  }
  const bool by_runs = 3 * runs_.size() < static_cast<size_t>(x1 - x0);
  int previous = -1;
  const uint8_t* previous_row = nullptr;
  for (int y = y0; y < y1; ++y) {
    int source = static_cast<int>((y - top_row_) * static_cast<int64_t>(ph) / rows);
    uint8_t* out = destination.RowPointer(y);
    // Consecutive rows showing the same source row are copies; only the clipped columns are
    // copied, so nothing outside the clip rectangle changes.
    if (source == previous && previous_row) {
      std::memcpy(out + x0, previous_row + x0, static_cast<size_t>(x1 - x0));
    } else {
      if (by_runs) FillRuns(RowPointer(source), runs_, out, x1);
      else MapRow(RowPointer(source), columns, out, x0, x1);
    }
    previous = source;
    previous_row = out;
  }
  return 0;
}

}  // namespace tovik
