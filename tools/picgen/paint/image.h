// Image: a picture in linear-light RGB that recipes paint into, with box downscaling.
#pragma once

#include <cstddef>
#include <vector>

#include "tools/picgen/paint/color.h"

namespace picgen {

class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgb fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb& At(int x, int y) { return pixels_[size_t(y) * width_ + x]; }
  const Rgb& At(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
  // Reads with the coordinates wrapped onto the picture (tiles and cylinders).
  const Rgb& Wrapped(int x, int y) const;
  // Mixes colour over pixel (x, y) by alpha (0..1); pixels outside are ignored.
  void Blend(int x, int y, Rgb colour, float alpha);
  // Average colour in linear light.
  Rgb Average() const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<Rgb> pixels_;
};

// Half the size in both directions by averaging 2 x 2 blocks in linear light (odd sizes keep
// their last row or column out). This is what makes distant floor keep its true brightness.
Image Downscale2x(const Image& src);

// A copy of a rectangle of src (clipped to src).
Image Crop(const Image& src, int x, int y, int width, int height);

}  // namespace picgen
