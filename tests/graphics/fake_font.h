// A font rasteriser for tests: every character is a box of half the height's width.
#pragma once

#include <string>
#include <vector>

#include "platform/font_rasterizer.h"

namespace tovik::testing {

class FakeFont : public FontRasterizer {
 public:
  bool Open(const FontSpec& spec) override {
    opened.push_back(spec);
    return spec.family != "NoSuchFace";
  }
  bool MeasureText(const FontSpec& spec, std::string_view text, int* w, int* h) override {
    *w = int(text.size()) * (spec.pixel_height / 2);
    *h = spec.pixel_height;
    return true;
  }
  bool RenderText(const FontSpec& spec, std::string_view text, bool, TextMask* out) override {
    MeasureText(spec, text, &out->width, &out->height);
    // Solid edges, and inside every third column below the ink threshold.
    out->coverage.assign(size_t(out->width) * out->height, 255);
    for (int y = 1; y + 1 < out->height; ++y) {
      for (int x = 1; x + 1 < out->width; ++x) {
        if (x % 3 == 0) out->coverage[size_t(y) * out->width + x] = 127;
      }
    }
    return true;
  }
  std::vector<FontSpec> opened;
};

}  // namespace tovik::testing
