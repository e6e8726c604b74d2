// Font lettering through the program's rasteriser, blended in sRGB like any text on screen.
#include "tools/picgen/paint/font_text.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/sdl_font_rasterizer.h"

namespace picgen {
namespace {

tovik::SdlFontRasterizer& Rasterizer() {
  // Built on first use and shared by all measuring and drawing, so wrapped widths come from the
  // same rasteriser that renders the lines.
  static tovik::SdlFontRasterizer rasterizer;
  return rasterizer;
}

// Every lettered picture checks the faces once: another face would quietly change them all.
void RequireFaces() {
  // The static initialiser runs FontsReady on the first call only; later calls just read the
  // result.
  static const bool ready = FontsReady();
  if (!ready) std::exit(1);
}

tovik::FontSpec Spec(const FontStyle& style) {
  tovik::FontSpec spec;
  spec.family = style.serif ? "Liberation Serif" : "Liberation Sans";
  // Adding half before the cast rounds to whole pixels, so a size of 14.5 asks for 15.
  spec.pixel_height = int(style.size + 0.5f);
  spec.weight = style.bold ? 700 : 400;
  return spec;
}

// Coverage c mixes the colours as gamma-encoded values, as text on a screen does: mixing in
// linear light would make dark letters on paper look thin.
void BlendCoverage(Image& image, int x, int y, Rgb colour, float c) {
  // Image::At checks no bounds, so this test is what lets text run off the picture's edge and be
  // clipped.
  if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height() || c <= 0) return;
  Rgb& d = image.At(x, y);
  // Black over white at c = 0.5 gives the encoded value 0.5, about 0.21 in linear light, where a
  // linear mix would leave 0.5.
  auto mix = [c](float a, float b) { return SrgbToLinear(LinearToSrgb(a) * (1 - c) + LinearToSrgb(b) * c); };
  d = {mix(d.r, colour.r), mix(d.g, colour.g), mix(d.b, colour.b)};
}

// Greedy wrapping: a line grows word by word until it measures too wide, then ends at the previous
// space, which is dropped. If "aa bb" fits but "aa bb cc" does not, the result is "aa bb" and
// "cc". The views point into the caller's text and must not outlive it.
std::vector<std::string_view> WrapLine(std::string_view line, float width, const FontStyle& style) {
  std::vector<std::string_view> out;
  size_t start = 0, lastBreak = std::string_view::npos;
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i < line.size() && line[i] != ' ') continue;
    // Without an earlier space there is nowhere to break, so a single word wider than width stays
    // whole and overhangs.
    if (FontTextWidth(line.substr(start, i - start), style) > width && lastBreak != std::string_view::npos) {
      out.push_back(line.substr(start, lastBreak - start));
      start = lastBreak + 1;
    }
    lastBreak = i;
  }
  // Runs even for an empty line, so a blank line in DrawParagraph still takes up its height.
  out.push_back(line.substr(start));
  return out;
}

}  // namespace

bool FontsReady() {
  for (const char* family : {"Liberation Sans", "Liberation Serif"}) {
    const auto [file, chosen] = Rasterizer().ChosenFace(family, 400);
    // A family name other than the one asked for means the rasteriser substituted another face.
    if (chosen != family) {
      std::fprintf(stderr, "picgen: the face %s is not installed (fonts-liberation2)\n", family);
      return false;
    }
  }
  return true;
}

int FontTextWidth(std::string_view text, const FontStyle& style) {
  RequireFaces();
  int w = 0, h = 0;
  return Rasterizer().MeasureText(Spec(style), text, &w, &h) ? w : 0;
}

int FontLineHeight(const FontStyle& style) {
  int w = 0, h = 0;
  // If measuring fails, the height falls back to 1.15 times the size: 15 gives 17.
  return Rasterizer().MeasureText(Spec(style), "Ag", &w, &h) ? h : int(style.size * 1.15f);
}

void DrawFontText(Canvas& canvas, std::string_view text, float x, float y, const FontStyle& style,
                  Rgb colour, Align align) {
  RequireFaces();
  tovik::TextMask mask;
  if (text.empty() || !Rasterizer().RenderText(Spec(style), text, true, &mask)) return;
  int left = int(x + 0.5f);
  // The mask's own width sets the shift: at x = 100 a mask 41 wide starts at 100, 80 or 59 for
  // left, centre and right.
  if (align == Align::kCentre) left = int(x - mask.width / 2.0f + 0.5f);
  if (align == Align::kRight) left = int(x + 0.5f) - mask.width;
  const int top = int(y + 0.5f);
  for (int j = 0; j < mask.height; ++j) {
    for (int i = 0; i < mask.width; ++i) {
      const float c = mask.coverage[size_t(j) * mask.width + i] / 255.0f;
      BlendCoverage(canvas.Target(), left + i, top + j, colour, c);
    }
  }
}

int DrawParagraph(Canvas& canvas, std::string_view text, float x, float y, float width,
                  const FontStyle& style, Rgb colour, float lineGap, Align align) {
  const float step = float(FontLineHeight(style)) + lineGap;
  // DrawFontText reads x according to align, so the column is reduced to one anchor: x = 20 and
  // width = 200 give 20, 120 or 220.
  const float anchor = align == Align::kCentre ? x + width / 2 : align == Align::kRight ? x + width : x;
  float at = y;
  size_t start = 0;
  // The <= lets empty text, or text ending in a newline, still produce a final empty line; start
  // then becomes size + 1 and the loop ends.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    for (std::string_view line : WrapLine(text.substr(start, end - start), width, style)) {
      DrawFontText(canvas, line, anchor, at, style, colour, align);
      at += step;
    }
    start = end + 1;
  }
  // Each line adds a full step, so the height includes lineGap after the last line too.
  return int(at - y + 0.5f);
}

}  // namespace picgen
