// Floor pyramids, panoramas and interface pictures from painted images.
#include "tools/picgen/paint/picture_layouts.h"

#include "tools/picgen/paint/quantize.h"

namespace picgen {

int FloorLevelTop(int level) { return 512 - 2 * (kFloorTile >> level); }

IndexedImage MakeFloorPyramid(const Image& tile, float dither) {
  std::vector<Image> levels{tile};
  for (int s = 1; s < kFloorLevels; ++s) levels.push_back(Downscale2x(levels.back()));
  // Every level weighs half as much as level 0 in the fit, so the distant averages have
  // colours of their own instead of dithering between far-apart ones.
  ColourSamples samples;
  for (int s = 0; s < kFloorLevels; ++s) {
    samples.AddImage(levels[size_t(s)], s == 0 ? 1.0f : 0.5f * float(1 << (2 * s)));
  }
  const std::vector<Rgb8> palette = FitPalette(samples, kFloorColours);
  IndexedImage out(kFloorTile, 512);
  out.palette = palette;
  for (int s = 0; s < kFloorLevels; ++s) {
    QuantizeOptions options;
    options.dither = s < 5 ? dither : dither * 0.5f;
    const IndexedImage q = Quantize(levels[size_t(s)], palette, options);
    const int n = kFloorTile >> s, top = FloorLevelTop(s);
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < kFloorTile; ++x) out.At(x, top + y) = q.At(x % n, y);
    }
  }
  for (int y = 510; y < 512; ++y) {
    for (int x = 0; x < kFloorTile; ++x) out.At(x, y) = out.At(x, y - 2);
  }
  return out;
}

IndexedImage MakePanorama(const Image& picture, Rgb8 top, const std::array<Rgb8, 8>& sky,
                          float dither) {
  std::vector<FixedColour> fixed{{0, top}};
  for (int i = 0; i < kSkyCount; ++i) fixed.push_back({kSkyFirst + i, sky[size_t(i)]});
  ColourSamples samples;
  samples.AddImage(picture);
  const std::vector<Rgb8> palette = FitPalette(samples, kSkyFirst + kSkyCount, fixed);
  QuantizeOptions options;
  options.dither = dither;
  IndexedImage out = Quantize(picture, palette, options);
  // The program fills everything above the picture with entry 0: the top row must match it.
  for (int x = 0; x < out.width; ++x) out.At(x, 0) = 0;
  return out;
}

namespace {

std::vector<Rgb8> BuildInterfacePalette() {
  std::vector<Rgb8> p;
  // Neutrals: black, seven greys, white.
  p.push_back({0, 0, 0});
  for (int v : {28, 56, 88, 120, 156, 192, 224}) p.push_back({uint8_t(v), uint8_t(v), uint8_t(v)});
  p.push_back({255, 255, 255});
  // Nine families of five shades, dark to light: dog browns, tans, reds, oranges and golds,
  // creams, greens, teals, blues, violets.
  const Rgb8 families[9][5] = {
      {{58, 34, 20}, {96, 58, 32}, {140, 88, 48}, {184, 124, 72}, {220, 168, 112}},
      {{92, 72, 52}, {142, 112, 80}, {186, 152, 112}, {218, 190, 150}, {240, 222, 190}},
      {{90, 16, 20}, {148, 28, 32}, {200, 48, 44}, {232, 96, 84}, {248, 160, 150}},
      {{120, 64, 8}, {184, 108, 16}, {228, 156, 32}, {248, 200, 64}, {252, 232, 140}},
      {{206, 196, 160}, {226, 216, 184}, {240, 232, 206}, {250, 244, 226}, {255, 250, 238}},
      {{24, 64, 28}, {40, 104, 44}, {72, 148, 60}, {124, 188, 88}, {184, 220, 140}},
      {{12, 66, 72}, {24, 110, 116}, {48, 154, 156}, {104, 196, 192}, {172, 228, 222}},
      {{16, 32, 84}, {32, 64, 140}, {56, 108, 196}, {110, 160, 228}, {176, 208, 244}},
      {{52, 24, 80}, {92, 48, 132}, {140, 84, 176}, {188, 136, 212}, {224, 196, 236}},
  };
  for (const auto& f : families) p.insert(p.end(), f, f + 5);
  return p;
}

}  // namespace

const std::vector<Rgb8>& InterfacePalette() {
  static const std::vector<Rgb8> palette = BuildInterfacePalette();
  return palette;
}

IndexedImage MakeInterfacePicture(const Image& picture, float dither, const Image* mask) {
  QuantizeOptions options;
  options.dither = dither;
  if (mask) options.firstIndex = 1;
  IndexedImage out = Quantize(picture, InterfacePalette(), options);
  if (mask) {
    for (int y = 0; y < out.height; ++y) {
      for (int x = 0; x < out.width; ++x) {
        if (Luminance(mask->At(x, y)) < 0.5f) out.At(x, y) = 0;
      }
    }
  }
  return out;
}

}  // namespace picgen
