// Palette fitting (a fixed number of colours, some of them given) and quantisation with
// ordered dithering, which repeats every 8 pixels and so keeps tiles and panoramas seamless.
#pragma once

#include <optional>
#include <vector>

#include "tools/picgen/paint/image.h"
#include "tools/picgen/paint/indexed_image.h"

namespace picgen {

// A palette entry the fit must keep as it is (the sky band, a colour a layout relies on).
struct FixedColour {
  int index;
  Rgb8 colour;
};

// Colours gathered for a fit; each picture added counts with its weight per pixel.
class ColourSamples {
 public:
  void AddImage(const Image& image, float weight = 1.0f);
  void Add(Rgb colour, float weight);
  // Histogram cells: 5 bits per channel of sRGB, with their mean colour and weight.
  struct Cell {
    float r = 0, g = 0, b = 0;  // sRGB 0..255, weighted sums until Finish
    double weight = 0;
  };
  std::vector<Cell> Cells() const;

 private:
  std::vector<Cell> cells_ = std::vector<Cell>(32768);
};

// A palette of count entries that fits the samples: entries in fixed stay as given, the
// others are placed by farthest-point seeding and refined by k-means. Deterministic.
std::vector<Rgb8> FitPalette(const ColourSamples& samples, int count,
                             const std::vector<FixedColour>& fixed = {});

struct QuantizeOptions {
  float dither = 0.0f;  // ordered-dither amplitude, in 8-bit sRGB steps (0: none)
  int firstIndex = 0;   // the entries a pixel may take: firstIndex .. lastIndex
  int lastIndex = -1;   // -1: the last entry of the palette
};

// Maps every pixel to its nearest palette entry (weighted sRGB distance).
IndexedImage Quantize(const Image& image, const std::vector<Rgb8>& palette,
                      const QuantizeOptions& options = {});

// The nearest entry of palette (within first..last) to colour, in the same distance.
int NearestIndex(Rgb colour, const std::vector<Rgb8>& palette, int first = 0, int last = -1);

}  // namespace picgen
