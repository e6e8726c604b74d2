// Surface: pixels, colour table, font, fills, copies and the plain (non-masked) drawing.
#include "graphics/surface.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "graphics/detail/byte_ops.h"
#include "graphics/detail/text_font.h"
#include "graphics/device_context.h"
#include "platform/error_log.h"

namespace tovik {

// Holds a picture as one zero-filled block of palette indices and draws by clipping first and then
// writing spans of a row. Resize drives the life of the pixels: release, create, then the
// AfterCreate hook. RowPointer checks nothing, so the drawing and copy methods first make sure
// that pixels exist and that each position lies inside. The colour table, face name and font are
// kept apart from the pixels and survive a resize; a new surface starts with a grey ramp and no
// pixels.
Surface::Surface() {
  for (int i = 0; i < 256; ++i) colors_[i] = MakeColor(i, i, i);
  SetFaceName("Arial");
}

Surface::~Surface() = default;

int Surface::Resize(int width, int height) {
  if (width == width_ && height == height_) return 0;
  // CreatePixels leaves existing pixels alone, so without this release the old size would stay.
  ReleasePixels();
  if (CreatePixels(width, height) != 0) return 1;
  return AfterCreate();
}

int Surface::SetFont(int pixel_height) {
  // Cleared first, so a failed call leaves no font and DrawTextCentered falls back to
  // DefaultSurfaceFont.
  font_.reset();
  std::optional<FontSpec> spec = detail::MakeSharedFont(FaceName(), pixel_height);
  if (!spec) return 1;
  font_ = *spec;
  return 0;
}

int Surface::SetFaceName(const char* name) {
  if (name == nullptr) return 0;
  const size_t n = std::min<size_t>(std::strlen(name), face_name_.size() - 1);
  std::memcpy(face_name_.data(), name, n);
  face_name_[n] = '\0';
  return 0;
}

int Surface::SetColors(const ColorEntry* entries, int first, int count) {
  if (entries == nullptr || count <= 0) return 0;
  const int begin = std::max(first, 0);
  const int end = std::min(first + count, 256);
  // Subtracting first keeps entries and slots paired when the range starts below 0: with first =
  // -2 and count = 5, entries[2] goes to colour 0 and entries[4] to colour 2.
  for (int i = begin; i < end; ++i) colors_[i] = entries[i - first];
  return UpdateColorTable(first, count);
}

int Surface::GetColors(ColorEntry* destination, int first, int count) const {
  if (destination == nullptr || count <= 0) return 0;
  // Unlike SetColors, a range that leaves the table is refused whole and nothing is copied.
  if (first < 0 || first + count > 256) return 1;
  std::copy_n(colors_.begin() + first, count, destination);
  return 0;
}

int Surface::Fill(uint8_t index, const Rect* rect) {
  if (!HasPixels()) return 0;
  Rect area{0, 0, width_, height_};
  if (rect != nullptr) area = Intersect(area, *rect);
  if (IsEmpty(area)) return 0;
  for (int y = area.top; y < area.bottom; ++y) {
    std::memset(RowPointer(y) + area.left, index, area.right - area.left);
  }
  return 0;
}

namespace {

// The rectangle of a w x h picture placed at (x, y); far-off positions saturate instead of
// overflowing, so they still clip to nothing.
Rect PlacedRect(int x, int y, int w, int h) {
  auto edge = [](int64_t v) {
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  };
  return Rect{x, y, edge(int64_t{x} + w), edge(int64_t{y} + h)};
}

}  // namespace

int Surface::DrawToDevice(DeviceContext& device, int x, int y, const Rect* clip) {
  if (Flush() != 0) return 1;
  Rect target = PlacedRect(x, y, width_, height_);
  if (clip != nullptr) {
    target = Intersect(target, *clip);
    if (IsEmpty(target)) return 0;
  }
  // The source corner moves by what the clip cut off: placed at x = 10 with a clip starting at 25,
  // reading begins at source column 15.
  return device.BitBlt(target, *this, target.left - x, target.top - y) ? 0 : 1;
}

namespace {

// The destination rectangle of a copy of source placed at (x, y); empty when nothing shows.
Rect CopyTarget(const Surface& source, const Surface& destination, int x, int y,
                const Rect* clip) {
  Rect target = PlacedRect(x, y, source.Width(), source.Height());
  if (clip != nullptr) target = Intersect(target, *clip);
  // The result lies inside both the placed picture and the destination, so the callers can index
  // rows of either without further checks.
  return Intersect(target, Rect{0, 0, destination.Width(), destination.Height()});
}

}  // namespace

int Surface::CopyTo(Surface& destination, int x, int y, const Rect* clip) {
  if (Flush() != 0) return 1;
  // A missing source is a failure, but a missing destination only means there is nothing to draw.
  if (!destination.HasPixels()) return 0;
  const Rect t = CopyTarget(*this, destination, x, y, clip);
  if (IsEmpty(t)) return 0;
  for (int r = t.top; r < t.bottom; ++r) {
    // memmove because a sideways copy of a surface onto itself makes the two spans overlap.
    std::memmove(destination.RowPointer(r) + t.left, RowPointer(r - y) + (t.left - x),
                 t.right - t.left);
  }
  return 0;
}

int Surface::CopyWithKey(Surface& destination, uint8_t key, int x, int y, const Rect* clip) {
  if (Flush() != 0) return 1;
  if (!destination.HasPixels()) return 0;
  const Rect t = CopyTarget(*this, destination, x, y, clip);
  if (IsEmpty(t)) return 0;
  for (int r = t.top; r < t.bottom; ++r) {
    detail::CopyBytesExceptKey(destination.RowPointer(r) + t.left,
                               RowPointer(r - y) + (t.left - x), t.right - t.left, key);
  }
  return 0;
}

int Surface::Flush() { return HasPixels() ? 0 : 1; }

namespace {

// One line segment from (x0, y0) to (x1, y1), its end pixel left out so that joined segments
// do not draw their shared points twice; clipped per pixel.
void DrawSegment(Surface& s, int x0, int y0, int x1, int y1, uint8_t color) {
  // Bresenham's method with dy kept negative, so one error term serves every direction; 64 bits
  // because the difference of two ints may not fit an int. From (0, 0) to (3, 1), err starts at 2
  // and the pixels set are (0, 0), (1, 0) and (2, 1).
  const int64_t dx = std::abs(int64_t{x1} - x0), dy = -std::abs(int64_t{y1} - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // Segments far outside would cost time without drawing: limit to what can reach the surface.
  const int64_t steps = std::max(dx, -dy);
  if (steps > 4 * int64_t{Surface::kMaxSide} + 8) return;
  int64_t err = dx + dy;
  int64_t x = x0, y = y0;
  while (x != x1 || y != y1) {
    if (x >= 0 && y >= 0 && x < s.Width() && y < s.Height()) s.RowPointer(int(y))[x] = color;
    const int64_t e2 = 2 * err;
    if (e2 >= dy) { err += dy; x += sx; }
    if (e2 <= dx) { err += dx; y += sy; }
  }
}

}  // namespace

int Surface::Polyline(const ScreenPoint* points, int count, uint8_t color) {
  if (!HasPixels() || points == nullptr) return 0;
  // Fewer than two points draw nothing. Each segment leaves its end pixel to the next one, so the
  // last point of an open line has no segment to draw it.
  for (int i = 0; i + 1 < count; ++i) {
    DrawSegment(*this, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, color);
  }
  return 0;
}

int Surface::FillPolygon(const ScreenPoint* points, int count, uint8_t color, float depth) {
  if (!HasPixels() || points == nullptr || count < 3) return 0;
  const Rect box = BoundingBox(points, count);
  // The box's bottom is the largest y itself; the last row centre inside the polygon lies half a
  // pixel above it, so stopping before bottom loses no row.
  const int top = std::max(box.top, 0), bottom = std::min(box.bottom, height_);
  std::vector<float> xs;
  for (int y = top; y < bottom; ++y) {
    // Sample at the pixel centre: a pixel is inside when its centre is (even-odd rule).
    const float cy = static_cast<float>(y) + 0.5f;
    xs.clear();
    for (int i = 0; i < count; ++i) {
      const ScreenPoint& a = points[i];
      const ScreenPoint& b = points[(i + 1) % count];
      // Only edges with ends on opposite sides of the centre line count. This skips horizontal
      // edges, keeps the divisor below from being zero, and gives a closed outline an even number
      // of crossings to pair up.
      if ((a.y <= cy) == (b.y <= cy)) continue;
      xs.push_back(float(a.x + (cy - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y)));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
      // Clamped as floats first: crossings far outside do not fit an int.
      const float lo = std::clamp(xs[k] - 0.5f, -1.0f, float(width_));
      const float hi = std::clamp(xs[k + 1] - 0.5f, -1.0f, float(width_));
      // Rounding up after the half-pixel shift picks the columns whose centres lie between the
      // crossings: 2.0 and 5.0 become 1.5 and 4.5, then 2 and 5, which fills columns 2 to 4.
      const int x0 = std::max(0, int(std::ceil(lo)));
      const int x1 = std::min(width_, int(std::ceil(hi)));
      if (x0 < x1) std::memset(RowPointer(y) + x0, color, x1 - x0);
    }
  }
  return 0;
}

int Surface::DrawTextCentered(std::string_view text, int x, int y, uint8_t color) {
  const FontSpec spec = font_ ? *font_ : detail::DefaultSurfaceFont(FaceName());
  FontRasterizer* r = detail::UsableRasterizer(spec);
  if (r == nullptr || !HasPixels() || text.empty()) return 0;
  int cx = 0, cy = 0;
  if (!r->MeasureText(spec, text, &cx, &cy)) return 0;
  DrawTextAt(spec, text, x - cx / 2, y - cy / 2, color);
  return 0;
}

void Surface::DrawTextAt(const FontSpec& spec, std::string_view text, int x, int y,
                         uint8_t color) {
  FontRasterizer* r = GetFontRasterizer();
  TextMask mask;
  if (r == nullptr || !r->RenderText(spec, text, false, &mask)) return;
  // The rows below are read straight from coverage, so a mask with fewer bytes than its size
  // claims is dropped.
  if (mask.width < 0 || mask.height < 0 ||
      mask.coverage.size() < size_t(mask.width) * size_t(mask.height)) {
    return;
  }
  const Rect t = Intersect(PlacedRect(x, y, mask.width, mask.height), Rect{0, 0, width_, height_});
  for (int row = t.top; row < t.bottom; ++row) {
    // The mask is stored top row first and without padding, unlike the surface; the offsets skip
    // the rows and columns that clipping removed.
    const uint8_t* m = mask.coverage.data() + size_t(row - y) * mask.width + (t.left - x);
    detail::SetBytesWhereCovered(RowPointer(row) + t.left, m, t.right - t.left, color);
  }
}

int Surface::SetDrawMode(uint8_t, uint8_t) { return 0; }
int Surface::ResetDrawMode() { return 0; }

int Surface::CreatePixels(int width, int height) {
  if (HasPixels()) return 0;
  if (width <= 0 || height <= 0) return 0;
  if (width > kMaxSide || height > kMaxSide) {
    LogError("surface: %d x %d is larger than %d pixels a side", width, height, kMaxSide);
    return 1;
  }
  // Rounds up to a multiple of 4: a width of 5 gives 8, a width of 8 stays 8.
  const int stride = (width + 3) & ~3;
  const size_t size = size_t(stride) * size_t(height);
  // The trailing parentheses zero the block, padding included, so new pixels all hold index 0. The
  // members are set only after the allocation succeeded.
  pixels_.reset(new (std::nothrow) uint8_t[size]());
  if (!pixels_) {
    LogError("surface: no memory for %d x %d pixels", width, height);
    return 1;
  }
  bits_ = pixels_.get();
  width_ = width;
  height_ = height;
  stride_ = stride;
  // With both sides at most 16384 the size is at most 268435456, which fits an int.
  image_size_ = static_cast<int>(size);
  return 0;
}

int Surface::ReleasePixels() {
  pixels_.reset();
  bits_ = nullptr;
  // The sizes must go to zero with the pixels, or Resize to the former size would take the early
  // way out and make none.
  width_ = height_ = stride_ = image_size_ = 0;
  return 0;
}

// Stores nothing at this level: SetColors has already kept the entries that fit, and this result
// tells its caller whether the whole range took effect.
int Surface::UpdateColorTable(int first, int count) {
  if (count <= 0) return 0;
  // The colour table is the pixels' own: without pixels nothing takes the entries yet (they
  // are kept and used when pixels are made).
  if (!HasPixels()) return 1;
  return (first < 0 || first + count > 256) ? 1 : 0;
}

int Surface::FindNearestColor(uint32_t rgb) const {
  const int r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
  // With channels from 0 to 255 the largest distance is 3 * 255 * 255 = 195075, below this start
  // value, so entry 0 is always taken first.
  int best = 0xFFFFF, result = 0;
  for (int i = 0; i < 256; ++i) {
    const int dr = colors_[i].red - r, dg = colors_[i].green - g, db = colors_[i].blue - b;
    const int d = dr * dr + dg * dg + db * db;
    if (d < best) {
      best = d;
      result = i;
      if (d == 0) break;
    }
  }
  return result;
}

int Surface::AfterCreate() { return 0; }

}  // namespace tovik
