// MaskedSurface: a surface with draw modes, an optional depth mask, spans and convex polygons.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/detail/span_ops.h"
#include "graphics/surface.h"

namespace tovik {

class BitmapSurface;

// Draw modes of spans and polygons.
inline constexpr uint8_t kDrawOr = 0;      // pixel |= colour (with the depth test: |= value)
inline constexpr uint8_t kDrawSet = 1;     // pixel = colour
inline constexpr uint8_t kDrawAndNot = 9;  // pixel &= colour (with the depth test: &= ~value)
// pixel = (pixel & ~kLightValue) | colour (with the depth test: | value): the floor shadow,
// which darkens lit floor to its shadow shade too, so no pixel leaves the floor band.
inline constexpr uint8_t kDrawShade = 2;

class MaskedSurface : public Surface {
 public:
  MaskedSurface();
  ~MaskedSurface() override;

  // Resizes the mask (rescaling its picture) along with the surface.
  int Resize(int width, int height) override;
  // Fills a convex polygon (either winding) span by span in the draw mode, depth-tested when
  // the mask is on. depth is the view-space z (negative in front of the camera). Rows run
  // from the top vertex's row (+1 when the top is a point) to the bottom row, which is never
  // drawn. 1 for no points or a polygon one row high; 0 otherwise.
  int FillPolygon(const ScreenPoint* points, int count, uint8_t color, float depth) override;
  int SetDrawMode(uint8_t value, uint8_t mode) override;
  int ResetDrawMode() override;

  // Loads the depth mask picture (one signed depth byte per pixel) and turns the test on.
  // 1 for a null name or a picture that cannot be loaded.
  virtual int LoadMask(const char* name);
  // Columns min(x1, x2) .. max(x1, x2) - 1 of row y, clipped so that the last column is never
  // reached, in the draw mode. With the test on, a pixel is drawn only where depth is less
  // than the mask byte (both signed).
  virtual int DrawSpan(int y, int x1, int x2, uint8_t color, int8_t depth);
  // Turns the depth test on or off (it needs a mask too); answers flag.
  virtual int EnableMask(int flag);

  uint8_t ModeValue() const { return mode_value_; }
  uint8_t DrawMode() const { return draw_mode_; }
  BitmapSurface* Mask() { return mask_.get(); }
  bool MaskActive() const;

  // The depth byte of a view-space depth: truncate(depth / 22.08 * -10), limited to -128..127.
  static int8_t DepthByte(float depth);

 private:
  uint8_t mode_value_ = 0;
  uint8_t draw_mode_ = kDrawSet;
  std::unique_ptr<BitmapSurface> mask_;
  int mask_enabled_ = 0;
  // The columns and rows a span may reach (last column excluded) and whether it is tested.
  struct SpanTarget {
    int last;
    int rows;
    bool tested;
  };
  // The per-pixel operation of the draw mode for colour; false for a mode that draws nothing.
  bool SpanOperation(uint8_t color, detail::SpanOp* op) const;
  SpanTarget Target() const;
  // Row y (inside the surface and the target's rows), columns min .. max - 1 clipped.
  void FillSpan(const SpanTarget& t, int y, int x1, int x2, detail::SpanOp op, int8_t depth);

  std::vector<int> polygon_rows_;  // the two chains' x per row of the polygon being filled
};

}  // namespace tovik
