// StrokeFont: lettering drawn as round-ended strokes, for titles and labels. Each glyph is a
// few polylines in a box one unit high (0 at the cap line, 1 on the baseline).
#pragma once

#include <string_view>

#include "tools/picgen/paint/canvas.h"

namespace picgen {

struct TextStyle {
  float size = 40;       // pixels from cap line to baseline
  float weight = 0.12f;  // stroke radius as a fraction of size
  float spacing = 0.08f; // space between the ink of two letters, fraction of size
  float slant = 0.0f;    // horizontal shift per unit of height (italic lean)
};

// Width in pixels of text set in style.
float TextWidth(std::string_view text, const TextStyle& style);

// Draws text with its baseline at y, its ink starting at x; grow widens every stroke by that many
// pixels (for outlines drawn underneath). Letters without a glyph are left as spaces.
void DrawText(Canvas& canvas, std::string_view text, float x, float y, const TextStyle& style,
              Rgb colour, float grow = 0.0f);

}  // namespace picgen
