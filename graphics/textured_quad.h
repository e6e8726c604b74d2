// TexturedQuad: a 128 x 128 texture drawn onto a projected four-cornered shape, row by row.
#pragma once

#include <array>

#include "math/vec3.h"
#include "graphics/bitmap_surface.h"

namespace tovik {

class Camera;

// The surface's own pixels are the texture. Corner k has the fixed texel coordinates (0, 0),
// (128, 0), (128, 128), (0, 128) for k = 0..3. Texel value 0 is transparent. The mapping is
// affine along each row (no perspective correction).
class TexturedQuad : public BitmapSurface {
 public:
  static constexpr int kTextureSize = 128;

  // A w x h rectangle (world units) centred in the local x-y plane; the texture becomes
  // 128 x 128. Answers the resize result.
  virtual int SetQuadSize(float width, float height);
  // Projects the corners. 1, with empty bounds, when a corner is at or behind the camera.
  virtual int ProjectQuad(const Camera& camera);
  // The bounding box of the projected corners (right and bottom are the largest coordinates).
  virtual int GetQuadBounds(Rect* out) const;
  // Draws the texture into destination within clip (null: everywhere). -1 when the texture
  // has no pixels (or is not 128 x 128); 0 otherwise.
  virtual int DrawTextured(Surface& destination, const Rect* clip);
  // A quad casts no shadow: draws nothing.
  virtual int DrawQuadShadow(Surface& destination, const Rect* clip);

  // The corners in world coordinates, in order around the quad; the owner moves them.
  std::array<Vec3, 4>& Corners() { return corners_; }
  const std::array<Vec3, 4>& Projected() const { return projected_; }
  const std::array<ScreenPoint, 4>& ScreenPoints() const { return screen_points_; }

 private:
  struct Crossing {
    float x, u, v;
  };
  int RowCrossings(float g, Crossing* out) const;
  void DrawRow(Surface& destination, int y, const Rect& area) const;

  std::array<Vec3, 4> corners_{};
  std::array<Vec3, 4> projected_{};  // x, y in pixels, z the view depth
  std::array<ScreenPoint, 4> screen_points_{};
  Rect bounds_{};
};

}  // namespace tovik
