// Canvas: anti-aliased filling of shapes into an Image, wrapping across the edges of tiles
// (both directions) and panoramas (across the left and right edge only).
#pragma once

#include <algorithm>
#include <cmath>

#include "tools/picgen/paint/image.h"
#include "tools/picgen/paint/shapes.h"

namespace picgen {

class Canvas {
 public:
  Canvas(Image& image, bool wrapX, bool wrapY) : image_(image), wrapX_(wrapX), wrapY_(wrapY) {}

  Image& Target() { return image_; }
  int Width() const { return image_.Width(); }
  int Height() const { return image_.Height(); }

  // Covers the inside of shape with paint(x, y) (a colour per pixel centre, in shape
  // coordinates), its edge blurred over soft pixels (1 gives a clean anti-aliased edge).
  template <class Shape, class Paint>
  void Fill(const Shape& shape, Paint paint, float opacity = 1.0f, float soft = 1.0f) {
    const Box b = shape.Bounds();
    const float pad = soft;
    ForEachCopy(b, pad, [&](int x, int y, float sx, float sy) {
      const float d = shape(sx, sy);
      const float cover = Coverage(d, soft);
      if (cover > 0) image_.Blend(x, y, paint(sx, sy), cover * opacity);
    });
  }

  // The same with one colour.
  template <class Shape>
  void FillSolid(const Shape& shape, Rgb colour, float opacity = 1.0f, float soft = 1.0f) {
    Fill(shape, [colour](float, float) { return colour; }, opacity, soft);
  }

  // Runs f(x, y, shapeX, shapeY) for every pixel under box b (grown by pad), once for each
  // wrapped copy that reaches the picture.
  template <class F>
  void ForEachCopy(const Box& b, float pad, F f) {
    const int w = image_.Width(), h = image_.Height();
    for (int oy = wrapY_ ? -1 : 0; oy <= (wrapY_ ? 1 : 0); ++oy) {
      for (int ox = wrapX_ ? -1 : 0; ox <= (wrapX_ ? 1 : 0); ++ox) {
        const float dx = float(ox * w), dy = float(oy * h);
        const int x0 = std::max(0, int(std::floor(b.x0 - pad + dx)));
        const int y0 = std::max(0, int(std::floor(b.y0 - pad + dy)));
        const int x1 = std::min(w, int(std::ceil(b.x1 + pad + dx)));
        const int y1 = std::min(h, int(std::ceil(b.y1 + pad + dy)));
        for (int y = y0; y < y1; ++y) {
          for (int x = x0; x < x1; ++x) f(x, y, float(x) + 0.5f - dx, float(y) + 0.5f - dy);
        }
      }
    }
  }

  // Runs f(x, y) over the whole picture and stores its colour.
  template <class F>
  void PaintAll(F f) {
    for (int y = 0; y < image_.Height(); ++y) {
      for (int x = 0; x < image_.Width(); ++x) image_.At(x, y) = f(x, y);
    }
  }

 private:
  static float Coverage(float d, float soft) {
    return std::clamp(0.5f - d / std::max(soft, 1e-3f), 0.0f, 1.0f);
  }

  Image& image_;
  bool wrapX_, wrapY_;
};

}  // namespace picgen
