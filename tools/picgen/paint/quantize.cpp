// Weighted-histogram k-means palettes and nearest-colour mapping with a Bayer matrix.
#include "tools/picgen/paint/quantize.h"

#include <algorithm>
#include <cmath>

namespace picgen {

namespace {

// Reduces linear-light pictures to a small sRGB palette and to indices into it. ColourSamples
// gathers weighted pixels into a coarse histogram, and FitPalette seeds and refines its colours on
// the occupied cells of that histogram instead of on single pixels. Quantize then maps each pixel
// to an entry of a given palette. Colours are held as Vec, sRGB on a 0..255 scale in floats, and
// Distance2 does the comparing for both fitting and mapping, so the two agree on what is near.
struct Vec {
  float r, g, b;
};

// Green differences show most, blue least: a cheap perceptual weighting of sRGB distance.
float Distance2(const Vec& a, const Vec& b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return 2.0f * dr * dr + 4.0f * dg * dg + 3.0f * db * db;
}

Vec ToVec(Rgb c) {
  return {LinearToSrgb(c.r) * 255.0f, LinearToSrgb(c.g) * 255.0f, LinearToSrgb(c.b) * 255.0f};
}

Vec ToVec(Rgb8 c) { return {float(c.r), float(c.g), float(c.b)}; }

Rgb8 ToRgb8(const Vec& v) {
  // Clamping comes before the narrowing, since 256 cast to uint8_t would wrap to 0.
  auto q = [](float x) { return uint8_t(std::clamp(std::lround(x), 0L, 255L)); };
  return {q(v.r), q(v.g), q(v.b)};
}

constexpr int kBayer[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},   {48, 16, 56, 24, 50, 18, 58, 26},
                              {12, 44, 4, 36, 14, 46, 6, 38},  {60, 28, 52, 20, 62, 30, 54, 22},
                              {3, 35, 11, 43, 1, 33, 9, 41},   {51, 19, 59, 27, 49, 17, 57, 25},
                              {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21}};

// Both bounds are inclusive and must lie within pal. The strict comparison gives ties to the lower
// index, so of two equal entries the first is used.
int Nearest(const Vec& v, const std::vector<Vec>& pal, int first, int last) {
  int best = first;
  float bestD = 1e30f;
  for (int i = first; i <= last; ++i) {
    const float d = Distance2(v, pal[size_t(i)]);
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

}  // namespace

void ColourSamples::Add(Rgb colour, float weight) {
  const Vec v = ToVec(colour);
  // The top five bits of each channel form a 15-bit key: (200, 100, 50) gives 25, 12 and 6, so 25
  // * 1024 + 12 * 32 + 6 = 25990.
  const int key = (int(v.r) >> 3) << 10 | (int(v.g) >> 3) << 5 | (int(v.b) >> 3);
  Cell& c = cells_[size_t(std::clamp(key, 0, 32767))];
  c.r += v.r * weight;
  c.g += v.g * weight;
  c.b += v.b * weight;
  c.weight += weight;
}

void ColourSamples::AddImage(const Image& image, float weight) {
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) Add(image.At(x, y), weight);
  }
}

std::vector<ColourSamples::Cell> ColourSamples::Cells() const {
  std::vector<Cell> out;
  for (const Cell& c : cells_) {
    // Empty cells would divide by zero below, and dropping them keeps the fit's loops short.
    if (c.weight <= 0) continue;
    const float w = float(c.weight);
    out.push_back({c.r / w, c.g / w, c.b / w, c.weight});
  }
  return out;
}

std::vector<Rgb8> FitPalette(const ColourSamples& samples, int count,
                             const std::vector<FixedColour>& fixed) {
  const std::vector<ColourSamples::Cell> cells = samples.Cells();
  // At least one entry exists, so Nearest has something to return even for a count of 0.
  std::vector<Vec> centres(size_t(std::max(count, 1)), Vec{0, 0, 0});
  std::vector<bool> isFixed(centres.size(), false);
  for (const FixedColour& f : fixed) {
    if (f.index < 0 || f.index >= count) continue;
    centres[size_t(f.index)] = ToVec(f.colour);
    isFixed[size_t(f.index)] = true;
  }
  // Farthest-point seeding: each new colour goes where the weighted error is largest, so
  // small but distinct details (flowers, shells) get a colour of their own.
  std::vector<float> nearest(cells.size(), 1e30f);
  // Keeps in nearest[i] the distance from cell i to its closest centre so far, so adding a centre
  // needs one comparison per cell.
  auto refresh = [&](const Vec& c) {
    for (size_t i = 0; i < cells.size(); ++i) {
      nearest[i] = std::min(nearest[i], Distance2({cells[i].r, cells[i].g, cells[i].b}, c));
    }
  };
  // Fixed colours go in first, whatever their index, so that no free entry is spent on a colour
  // they already cover.
  for (size_t k = 0; k < centres.size(); ++k) {
    if (isFixed[k]) refresh(centres[k]);
  }
  for (size_t k = 0; k < centres.size(); ++k) {
    if (isFixed[k]) continue;
    size_t pick = 0;
    double worst = -1;
    for (size_t i = 0; i < cells.size(); ++i) {
      // The square root damps large areas: a cell of weight 10000 counts 100 times as much as one
      // of weight 1, not 10000 times. With no fixed colours all distances start equal, so the
      // heaviest cell is picked first.
      const double e = std::sqrt(cells[i].weight) * nearest[i];
      if (e > worst) {
        worst = e;
        pick = i;
      }
    }
    if (!cells.empty()) centres[k] = {cells[pick].r, cells[pick].g, cells[pick].b};
    // Brings the picked cell's error to zero, which sends the next pick elsewhere. With fewer
    // cells than entries the errors run out and the remaining entries repeat a colour.
    refresh(centres[k]);
  }
  // Lloyd iterations; fixed entries attract samples but never move.
  for (int iter = 0; iter < 16; ++iter) {
    std::vector<double> sr(centres.size()), sg(centres.size()), sb(centres.size()),
        sw(centres.size());
    for (const auto& c : cells) {
      const int k = Nearest({c.r, c.g, c.b}, centres, 0, int(centres.size()) - 1);
      sr[size_t(k)] += c.r * c.weight;
      sg[size_t(k)] += c.g * c.weight;
      sb[size_t(k)] += c.b * c.weight;
      sw[size_t(k)] += c.weight;
    }
    for (size_t k = 0; k < centres.size(); ++k) {
      // A centre that attracted no cell stays where it is, as its mean would be 0 / 0.
      if (isFixed[k] || sw[k] <= 0) continue;
      centres[k] = {float(sr[k] / sw[k]), float(sg[k] / sw[k]), float(sb[k] / sw[k])};
    }
  }
  std::vector<Rgb8> out;
  // Entries leave in the order of centres, which keeps each fixed colour at the index it was
  // given.
  for (const Vec& c : centres) out.push_back(ToRgb8(c));
  return out;
}

int NearestIndex(Rgb colour, const std::vector<Rgb8>& palette, int first, int last) {
  std::vector<Vec> pal;
  for (const Rgb8& c : palette) pal.push_back(ToVec(c));
  if (last < 0) last = int(palette.size()) - 1;
  return Nearest(ToVec(colour), pal, first, last);
}

IndexedImage Quantize(const Image& image, const std::vector<Rgb8>& palette,
                      const QuantizeOptions& options) {
  IndexedImage out(image.Width(), image.Height());
  out.palette = palette;
  std::vector<Vec> pal;
  for (const Rgb8& c : palette) pal.push_back(ToVec(c));
  const int last = options.lastIndex < 0 ? int(palette.size()) - 1 : options.lastIndex;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      Vec v = ToVec(image.At(x, y));
      if (options.dither > 0) {
        // Maps the matrix values 0..63 to offsets centred on zero, from -0.492 to +0.492. With
        // dither 16 a pixel moves by at most about 7.9 steps, equally in all three channels, so
        // the pattern varies brightness more than hue.
        const float t = (float(kBayer[y & 7][x & 7]) + 0.5f) / 64.0f - 0.5f;
        v = {v.r + t * options.dither, v.g + t * options.dither, v.b + t * options.dither};
      }
      // The index is stored in one byte, so last must not exceed 255.
      out.At(x, y) = uint8_t(Nearest(v, pal, options.firstIndex, last));
    }
  }
  return out;
}

}  // namespace picgen
