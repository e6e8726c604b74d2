// Font lettering for the interface pictures: the program's own faces (Liberation Sans and
// Serif through the program's text rasteriser), set in lines and wrapped paragraphs.
#pragma once

#include <string_view>

#include "tools/picgen/paint/canvas.h"

namespace picgen {

struct FontStyle {
  float size = 15;     // pixels per em
  bool bold = false;
  bool serif = false;  // Liberation Serif instead of Sans
};

enum class Align { kLeft, kCentre, kRight };

// False (with a message) when the faces the pictures are lettered in are not installed:
// another face would change every picture.
bool FontsReady();

// Width in pixels of one line of text.
int FontTextWidth(std::string_view text, const FontStyle& style);
// Height in pixels of one line (the face's line height).
int FontLineHeight(const FontStyle& style);

// One line with its box's top at y; x is its left edge, centre or right edge by align.
void DrawFontText(Canvas& canvas, std::string_view text, float x, float y, const FontStyle& style,
                  Rgb colour, Align align = Align::kLeft);

// Text wrapped at spaces to width pixels, lines lineGap pixels further apart than the face's
// line height; "\n" starts a new line. Answers the height used.
int DrawParagraph(Canvas& canvas, std::string_view text, float x, float y, float width,
                  const FontStyle& style, Rgb colour, float lineGap = 0, Align align = Align::kLeft);

}  // namespace picgen
