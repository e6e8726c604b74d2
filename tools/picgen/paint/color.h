// Colours for painting: linear-light RGB for mixing, 8-bit sRGB for files and palettes.
#pragma once

#include <cstdint>

namespace picgen {

// A colour in linear light, components 0..1 (values outside are allowed while painting).
struct Rgb {
  float r = 0, g = 0, b = 0;
};

// An 8-bit sRGB colour as it is stored in a palette.
struct Rgb8 {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb8&) const = default;
};

float SrgbToLinear(float v);  // v: 0..1 gamma-encoded
float LinearToSrgb(float v);  // result: 0..1 gamma-encoded

// The linear colour of an 8-bit sRGB triple; Hex(0xRRGGBB) for readable recipes.
Rgb FromSrgb8(int r, int g, int b);
Rgb Hex(uint32_t rrggbb);
Rgb FromSrgb8(Rgb8 c);
Rgb8 ToSrgb8(Rgb c);

Rgb Mix(Rgb a, Rgb b, float t);  // t = 0 gives a, 1 gives b
Rgb Scale(Rgb a, float s);
Rgb Add(Rgb a, Rgb b);
float Luminance(Rgb a);  // linear luminance

}  // namespace picgen
