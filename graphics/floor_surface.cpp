// FloorSurface: per-row ray set-up, mip level choice and the fixed-point texel walk.
#include "graphics/floor_surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "graphics/detail/draw_serial.h"

namespace tovik {
namespace {

// Truncates x toward zero and wraps it to 32 bits the way an integer of unlimited range
// would wrap: far rows near the horizon give coordinates far outside int32, and only the low
// bits pick the texel.
int32_t WrapToInt32(double x) {
  if (!std::isfinite(x)) return 0;
  x = std::fmod(std::trunc(x), 4294967296.0);
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(x)));
}

// The mip level whose texel footprint matches the per-pixel step (squared length in periods).
int MipLevel(double step_squared) {
  if (!(step_squared > 0.0)) return 0;
  double s = std::trunc(std::log(step_squared) + 13.5);
  return static_cast<int>(std::clamp(s, 0.0, 7.0));
}

// The fixed-point walk along one row: texel ((v & v_mask) | (u & 0xFF000)) >> 12 of level,
// then one step. Unsigned: the walk wraps, and only the masked bits matter.
struct TexelWalk {
  const uint8_t* level;
  uint32_t u, v, u_step, v_step, v_mask;

  uint32_t At(uint32_t uu, uint32_t vv) const { return ((vv & v_mask) | (uu & 0xFF000u)) >> 12; }
};

void WalkPlain(const TexelWalk& w, uint8_t* out, int n) {
  uint32_t u = w.u, v = w.v;
  for (int x = 0; x < n; ++x, u += w.u_step, v += w.v_step) out[x] = w.level[w.At(u, v)];
}

#if defined(__SSE2__)
// Four texel offsets a step worked out side by side; the fetches stay one at a time (SSE2 has
// no gather) and the four bytes go out in one store.
void WalkTexels(const TexelWalk& w, uint8_t* out, int n) {
  auto lanes = [](uint32_t start, uint32_t step) {
    return _mm_setr_epi32(static_cast<int>(start), static_cast<int>(start + step),
                          static_cast<int>(start + 2 * step), static_cast<int>(start + 3 * step));
  };
  __m128i u = lanes(w.u, w.u_step), v = lanes(w.v, w.v_step);
  const __m128i u4 = _mm_set1_epi32(static_cast<int>(4 * w.u_step));
  const __m128i v4 = _mm_set1_epi32(static_cast<int>(4 * w.v_step));
  const __m128i vm = _mm_set1_epi32(static_cast<int>(w.v_mask));
  const __m128i um = _mm_set1_epi32(0xFF000);
  const uint8_t* level = w.level;
  int x = 0;
  for (; x + 4 <= n; x += 4) {
    // Offsets are below 65536, so each lane's low half holds all of it.
    const __m128i at = _mm_srli_epi32(_mm_or_si128(_mm_and_si128(v, vm), _mm_and_si128(u, um)), 12);
    const uint32_t four = uint32_t{level[_mm_cvtsi128_si32(at)]} |
                          uint32_t{level[_mm_extract_epi16(at, 2)]} << 8 |
                          uint32_t{level[_mm_extract_epi16(at, 4)]} << 16 |
                          uint32_t{level[_mm_extract_epi16(at, 6)]} << 24;
    std::memcpy(out + x, &four, 4);  // little-endian: the first pixel in the first byte
    u = _mm_add_epi32(u, u4);
    v = _mm_add_epi32(v, v4);
  }
  TexelWalk rest = w;
  rest.u = w.u + static_cast<uint32_t>(x) * w.u_step;
  rest.v = w.v + static_cast<uint32_t>(x) * w.v_step;
  WalkPlain(rest, out + x, n - x);
}
#else
void WalkTexels(const TexelWalk& w, uint8_t* out, int n) { WalkPlain(w, out, n); }
#endif

}  // namespace

int FloorSurface::AfterCreate() {
  // Loading the pixels waits for the next Flush, as for any bitmap after a resize.
  return PixelsStep();
}

void FloorSurface::SetTileSize(float x, float z) {
  if (x == tile_x_ && z == tile_z_) return;
  tile_x_ = x;
  tile_z_ = z;
  view_serial_ = detail::NextDrawSerial();
}

int FloorSurface::PrepareFloor(const Camera& camera) {
  Resize(kWidth, kHeight);
  int w = camera.Width();
  int h = std::max(camera.Height(), 0);
  // A view that gives the same rays draws the same floor: its serial stays.
  bool changed = h != ray_count_;
  if (changed) {
    left_rays_.assign(static_cast<size_t>(h), Vec3{});
    right_rays_.assign(static_cast<size_t>(h), Vec3{});
    ray_count_ = h;
  }
  const Vec3 eye = camera.Position();
  const int horizon = camera.HorizonRow();
  changed = changed || !(eye == eye_) || horizon != horizon_row_ || w != view_width_;
  eye_ = eye;
  horizon_row_ = horizon;
  view_width_ = w;
  if (left_rays_.empty()) {
    if (changed) view_serial_ = detail::NextDrawSerial();
    return 1;
  }
  for (int y = std::max(horizon_row_, 0); y < h; ++y) {
    Vec3 left = camera.PixelRay(0.0f, static_cast<float>(y)).Normalized();
    Vec3 right = camera.PixelRay(static_cast<float>(w), static_cast<float>(y)).Normalized();
    changed = changed || !(left == left_rays_[y]) || !(right == right_rays_[y]);
    left_rays_[y] = left;
    right_rays_[y] = right;
  }
  if (changed) view_serial_ = detail::NextDrawSerial();
  return 0;
}

Rect FloorSurface::FloorArea(const Surface& destination, const Rect* clip) const {
  if (!HasPixels() || left_rays_.empty() || view_width_ <= 0) return Rect{};
  int W = destination.Width(), H = destination.Height();
  Rect area{0, std::clamp(horizon_row_, 0, H), W, H};
  if (clip) area = Intersect(area, *clip);
  // The rays were made for the camera's height; a destination taller than that has no rays.
  area.bottom = std::min(area.bottom, ray_count_);
  return IsEmpty(area) ? Rect{} : area;
}

int FloorSurface::DrawFloor(Surface& destination, const Rect* clip) {
  if (Flush() != 0 || !HasPixels()) return 0;
  if (left_rays_.empty()) return 1;
  Rect area = FloorArea(destination, clip);
  for (int y = area.top; y < area.bottom; ++y) {
    // A row whose rays do not point down shows no floor (only possible on the horizon row).
    if (ShowsRow(y)) DrawRow(destination.RowPointer(y), y, area.left, area.right);
  }
  return 0;
}

void FloorSurface::DrawRow(uint8_t* row, int y, int x0, int x1) const {
  const Vec3& L = left_rays_[y];
  const Vec3& R = right_rays_[y];
  Vec3 A = eye_ - L * (eye_.y / L.y);
  Vec3 B = eye_ - R * (eye_.y / R.y);
  double du = (static_cast<double>(B.x) - A.x) / (static_cast<double>(view_width_) * tile_x_);
  double dv = (static_cast<double>(B.z) - A.z) / (static_cast<double>(view_width_) * tile_z_);
  int32_t u_start = WrapToInt32(static_cast<double>(A.x) / tile_x_ * 1048576.0);
  int32_t v_start = WrapToInt32(static_cast<double>(A.z) / tile_z_ * -268435456.0);
  int32_t u_step = WrapToInt32(1048576.0 * du);
  int32_t v_step = WrapToInt32(-268435456.0 * dv);
  int s = MipLevel(du * du + dv * dv);
  const uint8_t* level = Bits() + (65536 >> s);
  u_step >>= s;
  v_step >>= s;
  uint32_t u = static_cast<uint32_t>(u_start / (1 << s)) + static_cast<uint32_t>(x0) *
                                                               static_cast<uint32_t>(u_step);
  uint32_t v = static_cast<uint32_t>(v_start / (1 << s)) + static_cast<uint32_t>(x0) *
                                                               static_cast<uint32_t>(v_step);
  uint32_t v_mask = (0x0FF00000u >> s) & 0x0FF00000u;
  TexelWalk walk{level, u, v, static_cast<uint32_t>(u_step), static_cast<uint32_t>(v_step), v_mask};
  WalkTexels(walk, row + x0, x1 - x0);
}

}  // namespace tovik
