// FontRasterizer: turns a UTF-8 string into a coverage mask; the process-wide instance.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tovik {

// A face as the drawing code asks for it.
struct FontSpec {
  std::string family = "Arial";
  int pixel_height = 32;  // character (em) height, pixels
  int weight = 700;       // 400 regular, 700 bold

  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// One rendered string: width x height coverage bytes, rows from the top, 0 = background,
// 255 = fully inside a glyph. The box is the string's text box (advance width x line height).
struct TextMask {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;
};

class FontRasterizer {
 public:
  virtual ~FontRasterizer() = default;

  // True when a face for spec can be used; the face is opened and kept for later calls.
  virtual bool Open(const FontSpec& spec) = 0;
  // Size of the text box of text, pixels. False when no face can be used.
  virtual bool MeasureText(const FontSpec& spec, std::string_view text, int* width,
                           int* height) = 0;
  // Renders text; with antialias false the coverage is only 0 or 255 (a 1-bit mask).
  virtual bool RenderText(const FontSpec& spec, std::string_view text, bool antialias,
                          TextMask* out) = 0;
};

// The rasteriser the drawing code uses; null until the program (or a test) installs one, in
// which case text is skipped.
void SetFontRasterizer(std::unique_ptr<FontRasterizer> rasterizer);
FontRasterizer* GetFontRasterizer();

}  // namespace tovik
