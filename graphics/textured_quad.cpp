// TexturedQuad: projection of the corners and the affine, row-by-row texture fill.
#include "graphics/textured_quad.h"

#include <algorithm>
#include <cmath>

#include "graphics/camera.h"

namespace tovik {
namespace {

// Fills a projected quad with the surface's own texels, one destination row at a time. ProjectQuad
// stores the projected corners and their bounds; DrawTextured clips to those bounds, and each row
// finds its two edge crossings and steps the texture coordinates evenly between them. ProjectQuad
// must run again after the corners or the camera change, or drawing uses the former projection.
constexpr float kTexel[4][2] = {{0, 0}, {128, 0}, {128, 128}, {0, 128}};

// Truncation toward zero of a float that may lie far outside int range.
int32_t Trunc(float v) { return TruncToPixel(v); }

}  // namespace

int TexturedQuad::SetQuadSize(float width, float height) {
  const float w = width / 2, h = height / 2;
  // The order must match kTexel, which pairs corners with texels by index. Any placement the owner
  // gave the corners is overwritten.
  corners_ = {Vec3{-w, -h, 0}, Vec3{w, -h, 0}, Vec3{w, h, 0}, Vec3{-w, h, 0}};
  return Resize(kTextureSize, kTextureSize);
}

int TexturedQuad::ProjectQuad(const Camera& camera) {
  if (camera.ToView(corners_.data(), 4, projected_.data()) != 0) {
    // Empty bounds make a later DrawTextured draw nothing instead of using stale corners.
    bounds_ = Rect{};
    return 1;
  }
  for (int k = 0; k < 4; ++k) screen_points_[k] = {Trunc(projected_[k].x), Trunc(projected_[k].y)};
  bounds_ = BoundingBox(screen_points_.data(), 4);
  return 0;
}

int TexturedQuad::GetQuadBounds(Rect* out) const {
  *out = bounds_;
  return 0;
}

int TexturedQuad::RowCrossings(float g, Crossing* out) const {
  int n = 0;
  for (int k = 0; k < 4 && n < 2; ++k) {
    const Vec3& a = projected_[k];
    const Vec3& b = projected_[(k + 1) % 4];
    // Skips edges that do not cross the row, horizontal ones included, so the division below never
    // has a zero divisor.
    if ((a.y < g) == (b.y < g)) continue;
    const float t = (g - a.y) / (b.y - a.y);
    const float* ta = kTexel[k];
    const float* tb = kTexel[(k + 1) % 4];
    out[n++] = {a.x + t * (b.x - a.x), ta[0] + t * (tb[0] - ta[0]), ta[1] + t * (tb[1] - ta[1])};
  }
  return n;
}

void TexturedQuad::DrawRow(Surface& destination, int y, const Rect& area) const {
  Crossing c[2];
  if (RowCrossings(static_cast<float>(y), c) < 2) return;
  if (c[1].x < c[0].x) std::swap(c[0], c[1]);
  const float span = c[1].x - c[0].x;
  if (span == 0.0f || !std::isfinite(span)) return;
  // A crossing at 5.3 gives 1 - (-5) = 6. With 9.0 as the right crossing, xr is 10 and columns 6
  // to 9 are filled.
  const int xl = std::clamp(1 - Trunc(-c[0].x), area.left, area.right);
  const int xr = std::clamp(1 - Trunc(-c[1].x), area.left, area.right);
  const float du = (c[1].u - c[0].u) / span, dv = (c[1].v - c[0].v) / span;
  // Measured from the unclipped crossing, so clipping the left side does not shift the texture.
  const float at = static_cast<float>(xl) - c[0].x;
  // 16.16 for u; v carries 7 more bits so that (v >> 16) is already the row times 128.
  int64_t u = int64_t(std::trunc(double(c[0].u + at * du) * 65536.0));
  int64_t v = int64_t(std::trunc(double(c[0].v + at * dv) * 8388608.0));
  const int64_t su = int64_t(std::trunc(double(du) * 65536.0));
  const int64_t sv = int64_t(std::trunc(double(dv) * 8388608.0));
  const uint8_t* texels = Bits();
  uint8_t* row = destination.RowPointer(y);
  for (int x = xl; x < xr; ++x) {
    // The masks wrap both coordinates at 128. For v = 2.5 the shift gives 320 and the mask 256,
    // the start of texel row 2.
    const uint8_t t = texels[((v >> 16) & 0x3F80) | ((u >> 16) & 0x7F)];
    if (t != 0) row[x] = t;
    u += su;
    v += sv;
  }
}

int TexturedQuad::DrawTextured(Surface& destination, const Rect* clip) {
  if (Flush() != 0 || Width() != kTextureSize || Height() != kTextureSize) return -1;
  Rect area = Intersect(Rect{0, 0, destination.Width(), destination.Height()}, bounds_);
  if (clip != nullptr) area = Intersect(area, *clip);
  if (IsEmpty(area)) return 0;
  for (int y = area.top; y < area.bottom; ++y) DrawRow(destination, y, area);
  return 0;
}

int TexturedQuad::DrawQuadShadow(Surface&, const Rect*) { return 0; }

}  // namespace tovik
