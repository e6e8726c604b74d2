// The glyph table of the stroke lettering and its drawing.
#include "tools/picgen/paint/stroke_font.h"

#include <cmath>
#include <vector>

namespace picgen {

namespace {

using Stroke = std::vector<Point>;

struct Glyph {
  char c;
  float advance;  // fraction of size
  std::vector<Stroke> strokes;
};

// A part of an ellipse centred at (cx, cy), from angle a0 to a1 (radians, y down).
Stroke Arc(float cx, float cy, float rx, float ry, float a0, float a1, int steps = 20) {
  Stroke s;
  for (int i = 0; i <= steps; ++i) {
    const float a = a0 + (a1 - a0) * float(i) / float(steps);
    s.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return s;
}

const std::vector<Glyph>& Glyphs() {
  static const std::vector<Glyph> glyphs = {
      {' ', 0.35f, {}},
      {'T', 0.62f, {{{0.0f, 0.0f}, {0.62f, 0.0f}}, {{0.31f, 0.0f}, {0.31f, 1.0f}}}},
      {'o', 0.58f, {Arc(0.29f, 0.68f, 0.27f, 0.32f, 0, 6.2832f, 28)}},
      {'v', 0.56f, {{{0.0f, 0.38f}, {0.28f, 1.0f}, {0.56f, 0.38f}}}},
      {'i', 0.16f, {{{0.08f, 0.4f}, {0.08f, 1.0f}}, {{0.08f, 0.12f}, {0.08f, 0.13f}}}},
      {'k', 0.5f, {{{0.0f, 0.0f}, {0.0f, 1.0f}}, {{0.46f, 0.38f}, {0.02f, 0.74f}},
                   {{0.18f, 0.6f}, {0.5f, 1.0f}}}},
      {'!', 0.16f, {{{0.08f, 0.0f}, {0.08f, 0.66f}}, {{0.08f, 0.98f}, {0.08f, 0.99f}}}},
  };
  return glyphs;
}

const Glyph* Find(char c) {
  for (const Glyph& g : Glyphs()) {
    if (g.c == c) return &g;
  }
  return nullptr;
}

}  // namespace

float TextWidth(std::string_view text, const TextStyle& style) {
  float w = 0;
  for (char c : text) {
    const Glyph* g = Find(c);
    w += ((g ? g->advance : 0.35f) + style.spacing) * style.size;
  }
  return w > 0 ? w - style.spacing * style.size : 0;
}

void DrawText(Canvas& canvas, std::string_view text, float x, float y, const TextStyle& style,
              Rgb colour, float grow) {
  const float r = style.weight * style.size + grow;
  for (char c : text) {
    const Glyph* g = Find(c);
    if (!g) {
      x += (0.35f + style.spacing) * style.size;
      continue;
    }
    for (const Stroke& s : g->strokes) {
      auto at = [&](Point p) {
        const float px = x + p.x * style.size + (1.0f - p.y) * style.slant * style.size;
        return Point{px, y - style.size + p.y * style.size};
      };
      for (size_t i = 0; i + 1 < s.size(); ++i) {
        canvas.FillSolid(Capsule{at(s[i]), at(s[i + 1]), r, r}, colour);
      }
    }
    x += (g->advance + style.spacing) * style.size;
  }
}

}  // namespace picgen
