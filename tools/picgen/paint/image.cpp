// Linear-light pictures and their box downscale.
#include "tools/picgen/paint/image.h"

#include <algorithm>

namespace picgen {

// Negative sizes become 0. The pixel count reads width_ and height_, which must stay declared
// before pixels_ to be initialised first.
Image::Image(int width, int height, Rgb fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(size_t(width_) * size_t(height_), fill) {}

const Rgb& Image::Wrapped(int x, int y) const {
  // The remainder keeps the sign of x, hence the correction below: at width 64, x = -1 stays -1
  // and becomes 63. The picture must not be empty, as the size is the divisor.
  x %= width_;
  y %= height_;
  if (x < 0) x += width_;
  if (y < 0) y += height_;
  return At(x, y);
}

void Image::Blend(int x, int y, Rgb colour, float alpha) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0) return;
  Rgb& p = At(x, y);
  p = Mix(p, colour, std::min(alpha, 1.0f));
}

Rgb Image::Average() const {
  // Doubles keep small components from being lost in a large running sum; an empty picture yields
  // black.
  double r = 0, g = 0, b = 0;
  for (const Rgb& p : pixels_) {
    r += p.r;
    g += p.g;
    b += p.b;
  }
  const double n = pixels_.empty() ? 1.0 : double(pixels_.size());
  return {float(r / n), float(g / n), float(b / n)};
}

Image Downscale2x(const Image& src) {
  Image out(std::max(src.Width() / 2, 1), std::max(src.Height() / 2, 1));
  for (int y = 0; y < out.Height(); ++y) {
    for (int x = 0; x < out.Width(); ++x) {
      Rgb sum;
      int n = 0;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          const int sx = 2 * x + dx, sy = 2 * y + dy;
          // Matters only for a source one pixel wide or high: 1 x 4 becomes 1 x 2, each pixel
          // averaging the two it found.
          if (sx >= src.Width() || sy >= src.Height()) continue;
          sum = Add(sum, src.At(sx, sy));
          ++n;
        }
      }
      out.At(x, y) = Scale(sum, 1.0f / float(std::max(n, 1)));
    }
  }
  return out;
}

Image Crop(const Image& src, int x, int y, int width, int height) {
  Image out(width, height);
  for (int j = 0; j < height; ++j) {
    for (int i = 0; i < width; ++i) {
      // The result keeps the requested size; pixels that fall outside src stay black.
      if (x + i >= 0 && y + j >= 0 && x + i < src.Width() && y + j < src.Height()) {
        out.At(i, j) = src.At(x + i, y + j);
      }
    }
  }
  return out;
}

}  // namespace picgen
