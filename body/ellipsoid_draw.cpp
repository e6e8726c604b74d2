// Ellipsoid drawing: the filled outline, the lit pass, the floor shadow, the outline and the hit test.
#include "body/ellipsoid.h"

#include "graphics/surface.h"

namespace tovik {
namespace {

// Palette index of the shadow polygon; in the shadow draw mode only its OR with the floor counts.
constexpr uint8_t kShadowIndex = 16;
// Any index: the lit pass runs in the mode that clears bit 0 and ignores the colour.
constexpr uint8_t kLitIndex = 254;
constexpr uint8_t kOutlineInner = 0;
constexpr uint8_t kOutlineOuter = 255;

}  // namespace

int32_t Ellipsoid::Draw(Surface& surface, const Rect& clip) {
  if (hidden_) return 0;
  if (mesh_) return mesh_->Draw(surface, clip);
  uint8_t index = lit_ ? static_cast<uint8_t>(colour_ + 1) : colour_;
  surface.FillPolygon(outline_.data(), kOutlineCorners, index, depth_);
  return 0;
}

int32_t Ellipsoid::DrawLit(Surface& surface, const Rect& clip) {
  if (!lit_ || hidden_ || mesh_) return 0;
  surface.FillPolygon(lit_->data(), kOutlineCorners, kLitIndex, depth_);
  return 0;
}

int32_t Ellipsoid::DrawShadow(Surface& surface, const Rect& clip) {
  if (!shadow_ || hidden_ || shadow_failed_ || !shadow_outline_) return 0;
  surface.FillPolygon(shadow_outline_->data(), kOutlineCorners, kShadowIndex, depth_);
  return 0;
}

int32_t Ellipsoid::DrawOutline(Surface& surface, const Rect& clip) {
  if (hidden_) return 0;
  if (mesh_) return mesh_->DrawMeshOutline(surface);
  int32_t cx = (bounds_.left + bounds_.right) / 2, cy = (bounds_.top + bounds_.bottom) / 2;
  ScreenPoint inner[kOutlineCorners + 1];
  for (int i = 0; i <= kOutlineCorners; ++i) {
    const ScreenPoint& p = outline_[i];
    inner[i] = {p.x < cx ? p.x + 1 : p.x - 1, p.y < cy ? p.y + 1 : p.y - 1};
  }
  surface.Polyline(inner, kOutlineCorners + 1, kOutlineInner);
  surface.Polyline(outline_.data(), kOutlineCorners + 1, kOutlineOuter);
  return 0;
}

int32_t Ellipsoid::HitOutline(int32_t x, int32_t y) const {
  if (hidden_) return 0;
  if (x < bounds_.left || x >= bounds_.right || y < bounds_.top || y >= bounds_.bottom) return 0;
  if (mesh_) return mesh_->HitTestMesh(x, y) ? 1 : 0;
  int winding = 0;
  for (int i = 0; i < kOutlineCorners; ++i) {
    const ScreenPoint& a = outline_[i];
    const ScreenPoint& b = outline_[(i + 1) % kOutlineCorners];
    if ((y >= a.y && y < b.y) || (y >= b.y && y < a.y)) {
      // Wide products: outline corners of a huge ellipse may be far outside the screen.
      int64_t lhs = (static_cast<int64_t>(y) - a.y) * (static_cast<int64_t>(b.x) - a.x);
      int64_t rhs = (static_cast<int64_t>(x) - a.x) * (static_cast<int64_t>(b.y) - a.y);
      winding += lhs < rhs ? 1 : -1;
    }
  }
  return winding != 0 ? 1 : 0;
}

}  // namespace tovik
