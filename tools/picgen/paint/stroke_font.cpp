// The glyph table of the stroke lettering and its drawing.
#include "tools/picgen/paint/stroke_font.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace picgen {

namespace {

using Stroke = std::vector<Point>;

// Draws text as thick lines instead of filled outlines. A table built on first use gives each
// character an advance and a set of polylines in units of the text size, with y running down from
// 0 at the top of the capitals to 1 at the baseline. DrawText looks up each character with Find,
// scales and slants its points and fills one Capsule per line segment, then moves the pen on.
// TextWidth walks the text with the same advances but draws nothing, so the two must change
// together.
struct Glyph {
  char c;
  float advance;  // fraction of size
  // Each stroke is a separate polyline, and nothing is drawn between the end of one and the start
  // of the next. A space has none and only moves the pen.
  std::vector<Stroke> strokes;
};

// A part of an ellipse centred at (cx, cy), from angle a0 to a1 (radians, y down).
Stroke Arc(float cx, float cy, float rx, float ry, float a0, float a1, int steps = 20) {
  Stroke s;
  // Both ends are included, so 20 steps give 21 points and an arc meets a line that starts exactly
  // at its end.
  for (int i = 0; i <= steps; ++i) {
    const float a = a0 + (a1 - a0) * float(i) / float(steps);
    // With y downwards a growing angle runs clockwise on the picture, and a1 below a0 runs the
    // other way. The hook of J, centred at (0.23, 0.72) with radii 0.21 and 0.28, goes from 0 to
    // pi: it starts at (0.44, 0.72), where the stem stops, passes (0.23, 1) and ends at (0.02,
    // 0.72).
    s.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return s;
}

// Straight segments through the points in the order given. The path is not closed, so a closed
// figure must repeat its first point.
Stroke L(std::initializer_list<Point> points) { return Stroke(points); }

// Two points almost on top of each other, because DrawText draws segments and a stroke of one
// point would leave no ink. The capsule's round ends turn the short segment into a dot as wide as
// the strokes.
Stroke Dot(float x, float y) { return {{x, y}, {x, y + 0.01f}}; }

// Arcs run from a0 to a1 in radians with y downwards: 0 is right, pi/2 down, -pi/2 up.
constexpr float kHalfPi = 1.5707964f, kOnePi = 3.1415927f, kTwoPi = 6.2831855f;

// Capitals and figures stand one unit tall; small letters have their x-height at 0.38 and
// descend to 1.3. Strokes follow how the letter is written, so round ends meet cleanly.
std::vector<Glyph> MakeGlyphs() {
  // Only the straight strokes that name x follow it. The arcs carry the same height inside their
  // own numbers, such as centre 0.69 less radius 0.31 for the bowl of 'a', so a new x-height means
  // changing those as well.
  const float x = 0.38f;  // top of the small letters
  std::vector<Glyph> g = {
      {' ', 0.35f, {}},
      {'A', 0.64f, {L({{0, 1}, {0.32f, 0}, {0.64f, 1}}), L({{0.13f, 0.62f}, {0.51f, 0.62f}})}},
      {'B', 0.56f, {L({{0.3f, 0.48f}, {0, 0.48f}, {0, 0}, {0.3f, 0}}), Arc(0.3f, 0.24f, 0.22f, 0.24f, -kHalfPi, kHalfPi),
                    L({{0, 0.48f}, {0, 1}, {0.32f, 1}}), Arc(0.32f, 0.74f, 0.24f, 0.26f, -kHalfPi, kHalfPi)}},
      {'C', 0.6f, {Arc(0.34f, 0.5f, 0.34f, 0.5f, -0.75f, -kTwoPi + 0.75f, 28)}},
      {'D', 0.64f, {L({{0.26f, 0}, {0, 0}, {0, 1}, {0.26f, 1}}), Arc(0.26f, 0.5f, 0.36f, 0.5f, -kHalfPi, kHalfPi, 24)}},
      {'E', 0.5f, {L({{0.5f, 0}, {0, 0}, {0, 1}, {0.52f, 1}}), L({{0, 0.5f}, {0.42f, 0.5f}})}},
      {'F', 0.48f, {L({{0.5f, 0}, {0, 0}, {0, 1}}), L({{0, 0.5f}, {0.42f, 0.5f}})}},
      {'G', 0.66f, {Arc(0.35f, 0.5f, 0.35f, 0.5f, -0.75f, -kTwoPi + 0.25f, 28), L({{0.69f, 0.62f}, {0.69f, 0.56f}, {0.4f, 0.56f}})}},
      {'H', 0.58f, {L({{0, 0}, {0, 1}}), L({{0.58f, 0}, {0.58f, 1}}), L({{0, 0.5f}, {0.58f, 0.5f}})}},
      {'I', 0.16f, {L({{0.08f, 0}, {0.08f, 1}})}},
      {'J', 0.46f, {L({{0.44f, 0}, {0.44f, 0.72f}}), Arc(0.23f, 0.72f, 0.21f, 0.28f, 0, kOnePi)}},
      {'K', 0.56f, {L({{0, 0}, {0, 1}}), L({{0.54f, 0}, {0.02f, 0.58f}}), L({{0.2f, 0.4f}, {0.56f, 1}})}},
      {'L', 0.48f, {L({{0, 0}, {0, 1}, {0.48f, 1}})}},
      {'M', 0.72f, {L({{0, 1}, {0, 0}, {0.36f, 0.68f}, {0.72f, 0}, {0.72f, 1}})}},
      {'N', 0.6f, {L({{0, 1}, {0, 0}, {0.6f, 1}, {0.6f, 0}})}},
      {'O', 0.72f, {Arc(0.36f, 0.5f, 0.36f, 0.5f, 0, kTwoPi, 32)}},
      {'P', 0.54f, {L({{0, 1}, {0, 0}, {0.28f, 0}}), Arc(0.28f, 0.26f, 0.26f, 0.26f, -kHalfPi, kHalfPi), L({{0.28f, 0.52f}, {0, 0.52f}})}},
      {'Q', 0.74f, {Arc(0.36f, 0.5f, 0.36f, 0.5f, 0, kTwoPi, 32), L({{0.44f, 0.72f}, {0.74f, 1.02f}})}},
      {'R', 0.56f, {L({{0, 1}, {0, 0}, {0.28f, 0}}), Arc(0.28f, 0.26f, 0.26f, 0.26f, -kHalfPi, kHalfPi), L({{0.28f, 0.52f}, {0, 0.52f}}),
                    L({{0.26f, 0.52f}, {0.56f, 1}})}},
      {'S', 0.56f, {Arc(0.28f, 0.26f, 0.26f, 0.24f, -0.4f, -3 * kHalfPi), Arc(0.3f, 0.75f, 0.27f, 0.25f, -kHalfPi, kOnePi - 0.4f)}},
      {'T', 0.62f, {L({{0, 0}, {0.62f, 0}}), L({{0.31f, 0}, {0.31f, 1}})}},
      {'U', 0.58f, {L({{0, 0}, {0, 0.7f}}), Arc(0.29f, 0.7f, 0.29f, 0.3f, kOnePi, 0), L({{0.58f, 0.7f}, {0.58f, 0}})}},
      {'V', 0.62f, {L({{0, 0}, {0.31f, 1}, {0.62f, 0}})}},
      {'W', 0.86f, {L({{0, 0}, {0.2f, 1}, {0.43f, 0.3f}, {0.66f, 1}, {0.86f, 0}})}},
      {'X', 0.58f, {L({{0, 0}, {0.58f, 1}}), L({{0.58f, 0}, {0, 1}})}},
      {'Y', 0.6f, {L({{0, 0}, {0.3f, 0.5f}, {0.6f, 0}}), L({{0.3f, 0.5f}, {0.3f, 1}})}},
      {'Z', 0.56f, {L({{0, 0}, {0.56f, 0}, {0, 1}, {0.56f, 1}})}},
      {'a', 0.54f, {Arc(0.25f, 0.69f, 0.25f, 0.31f, 0, kTwoPi, 24), L({{0.52f, x}, {0.52f, 1}})}},
      {'b', 0.54f, {L({{0, 0}, {0, 1}}), Arc(0.27f, 0.69f, 0.27f, 0.31f, 0, kTwoPi, 24)}},
      {'c', 0.5f, {Arc(0.26f, 0.69f, 0.26f, 0.31f, -0.8f, -kTwoPi + 0.8f, 24)}},
      {'d', 0.54f, {Arc(0.25f, 0.69f, 0.25f, 0.31f, 0, kTwoPi, 24), L({{0.52f, 0}, {0.52f, 1}})}},
      {'e', 0.54f, {L({{0.02f, 0.68f}, {0.53f, 0.68f}}), Arc(0.27f, 0.69f, 0.26f, 0.31f, 0, -kTwoPi + 0.8f, 24)}},
      {'f', 0.36f, {Arc(0.32f, 0.16f, 0.16f, 0.16f, -0.3f, -kOnePi), L({{0.16f, 0.16f}, {0.16f, 1}}), L({{0, 0.4f}, {0.34f, 0.4f}})}},
      {'g', 0.54f, {Arc(0.25f, 0.66f, 0.25f, 0.28f, 0, kTwoPi, 24), L({{0.52f, x}, {0.52f, 1.1f}}),
                    Arc(0.26f, 1.1f, 0.26f, 0.2f, 0, kOnePi - 0.3f)}},
      {'h', 0.5f, {L({{0, 0}, {0, 1}}), Arc(0.25f, 0.62f, 0.25f, 0.24f, -kOnePi, 0), L({{0.5f, 0.62f}, {0.5f, 1}})}},
      {'i', 0.16f, {L({{0.08f, 0.4f}, {0.08f, 1.0f}}), Dot(0.08f, 0.12f)}},
      {'j', 0.22f, {L({{0.16f, 0.4f}, {0.16f, 1.1f}}), Arc(0.0f, 1.1f, 0.16f, 0.18f, 0, kHalfPi + 0.3f), Dot(0.16f, 0.12f)}},
      {'k', 0.5f, {L({{0, 0}, {0, 1}}), L({{0.46f, 0.38f}, {0.02f, 0.74f}}), L({{0.18f, 0.6f}, {0.5f, 1}})}},
      {'l', 0.16f, {L({{0.08f, 0}, {0.08f, 1}})}},
      {'m', 0.8f, {L({{0, x}, {0, 1}}), Arc(0.2f, 0.6f, 0.2f, 0.22f, -kOnePi, 0), L({{0.4f, 0.6f}, {0.4f, 1}}),
                   Arc(0.6f, 0.6f, 0.2f, 0.22f, -kOnePi, 0), L({{0.8f, 0.6f}, {0.8f, 1}})}},
      {'n', 0.5f, {L({{0, x}, {0, 1}}), Arc(0.25f, 0.62f, 0.25f, 0.24f, -kOnePi, 0), L({{0.5f, 0.62f}, {0.5f, 1}})}},
      {'o', 0.58f, {Arc(0.29f, 0.68f, 0.27f, 0.32f, 0, kTwoPi, 28)}},
      {'p', 0.54f, {L({{0, x}, {0, 1.3f}}), Arc(0.27f, 0.69f, 0.27f, 0.31f, 0, kTwoPi, 24)}},
      {'q', 0.54f, {Arc(0.25f, 0.69f, 0.25f, 0.31f, 0, kTwoPi, 24), L({{0.52f, x}, {0.52f, 1.3f}})}},
      {'r', 0.38f, {L({{0, x}, {0, 1}}), Arc(0.26f, 0.64f, 0.26f, 0.24f, -kOnePi, -0.6f)}},
      {'s', 0.46f, {Arc(0.22f, 0.53f, 0.2f, 0.15f, -0.4f, -3 * kHalfPi), Arc(0.24f, 0.84f, 0.22f, 0.16f, -kHalfPi, kOnePi - 0.4f)}},
      {'t', 0.38f, {L({{0.14f, 0.12f}, {0.14f, 0.86f}}), Arc(0.3f, 0.86f, 0.16f, 0.14f, kOnePi, 1.0f), L({{0, 0.4f}, {0.34f, 0.4f}})}},
      {'u', 0.5f, {L({{0, x}, {0, 0.76f}}), Arc(0.25f, 0.76f, 0.25f, 0.24f, kOnePi, 0), L({{0.5f, x}, {0.5f, 1}})}},
      {'v', 0.56f, {L({{0, x}, {0.28f, 1}, {0.56f, x}})}},
      {'w', 0.76f, {L({{0, x}, {0.19f, 1}, {0.38f, 0.5f}, {0.57f, 1}, {0.76f, x}})}},
      {'x', 0.5f, {L({{0, x}, {0.5f, 1}}), L({{0.5f, x}, {0, 1}})}},
      {'y', 0.54f, {L({{0, x}, {0.27f, 0.95f}}), L({{0.54f, x}, {0.16f, 1.3f}})}},
      {'z', 0.5f, {L({{0, x}, {0.5f, x}, {0, 1}, {0.52f, 1}})}},
      {'0', 0.56f, {Arc(0.28f, 0.5f, 0.28f, 0.5f, 0, kTwoPi, 28)}},
      {'1', 0.34f, {L({{0.04f, 0.2f}, {0.26f, 0}, {0.26f, 1}})}},
      {'2', 0.54f, {Arc(0.27f, 0.28f, 0.26f, 0.28f, -2.8f, 0.5f), L({{0.5f, 0.41f}, {0, 1}, {0.54f, 1}})}},
      {'3', 0.54f, {Arc(0.25f, 0.26f, 0.24f, 0.26f, -2.6f, kHalfPi), Arc(0.25f, 0.74f, 0.28f, 0.26f, -kHalfPi, 2.6f)}},
      {'4', 0.58f, {L({{0.42f, 1}, {0.42f, 0}, {0, 0.7f}, {0.58f, 0.7f}})}},
      {'5', 0.54f, {L({{0.5f, 0}, {0.06f, 0}, {0.03f, 0.45f}}), Arc(0.26f, 0.68f, 0.27f, 0.32f, -2.4f, 2.5f)}},
      {'6', 0.56f, {Arc(0.3f, 0.5f, 0.29f, 0.5f, -1.1f, -3.2f), Arc(0.28f, 0.7f, 0.27f, 0.3f, 0, kTwoPi, 24)}},
      {'7', 0.54f, {L({{0, 0}, {0.54f, 0}, {0.18f, 1}})}},
      {'8', 0.54f, {Arc(0.27f, 0.25f, 0.22f, 0.25f, 0, kTwoPi, 24), Arc(0.27f, 0.74f, 0.27f, 0.26f, 0, kTwoPi, 24)}},
      {'9', 0.56f, {Arc(0.28f, 0.3f, 0.27f, 0.3f, 0, kTwoPi, 24), Arc(0.26f, 0.5f, 0.29f, 0.5f, -0.05f, 2.1f)}},
      {'.', 0.16f, {Dot(0.08f, 0.98f)}},
      {',', 0.18f, {L({{0.1f, 0.96f}, {0.04f, 1.15f}})}},
      {':', 0.16f, {Dot(0.08f, 0.48f), Dot(0.08f, 0.98f)}},
      {'!', 0.16f, {L({{0.08f, 0.0f}, {0.08f, 0.66f}}), Dot(0.08f, 0.98f)}},
      {'?', 0.48f, {Arc(0.24f, 0.24f, 0.24f, 0.24f, -2.8f, 1.2f), L({{0.33f, 0.46f}, {0.24f, 0.56f}, {0.24f, 0.68f}}), Dot(0.24f, 0.98f)}},
      {'-', 0.36f, {L({{0.02f, 0.64f}, {0.34f, 0.64f}})}},
      {'\'', 0.14f, {L({{0.07f, 0}, {0.07f, 0.22f}})}},
      {'(', 0.3f, {Arc(0.3f, 0.5f, 0.28f, 0.62f, -2.1f, -4.18f)}},
      {')', 0.3f, {Arc(0.0f, 0.5f, 0.28f, 0.62f, -1.04f, 1.04f)}},
      {'/', 0.42f, {L({{0, 1.05f}, {0.42f, -0.05f}})}},
  };
  return g;
}

const std::vector<Glyph>& Glyphs() {
  // Built once, at the first call, and never altered afterwards, so the pointers Find hands out
  // stay valid until the program ends.
  static const std::vector<Glyph> glyphs = MakeGlyphs();
  return glyphs;
}

// Compares single bytes and tells capitals from small letters; if a character were listed twice,
// the first entry would win. Null means the table lacks it, which both callers treat as a blank. A
// letter that UTF-8 stores in two bytes therefore takes up two blanks.
const Glyph* Find(char c) {
  for (const Glyph& g : Glyphs()) {
    if (g.c == c) return &g;
  }
  return nullptr;
}

}  // namespace

float TextWidth(std::string_view text, const TextStyle& style) {
  // Ink reaches a stroke radius beyond each glyph's box on both sides.
  const float gap = style.spacing + 2 * style.weight;
  float w = 0;
  for (char c : text) {
    const Glyph* g = Find(c);
    // The fallback 0.35 equals the advance of the space in the table and is used again in
    // DrawText. With size 100, weight 0.05 and spacing 0.1, an 'I' adds (0.16 + 0.1 + 0.1) * 100 =
    // 36 pixels.
    w += ((g ? g->advance : 0.35f) + gap) * style.size;
  }
  // Spacing belongs between characters, so the one after the last is taken off again: the single
  // 'I' above measures 26 pixels, its 16 of advance plus a stroke radius of 5 on each side. Empty
  // text gives 0 instead of a negative width. Neither the lean from slant nor DrawText's grow is
  // included.
  return w > 0 ? w - style.spacing * style.size : 0;
}

// x is the left edge of the text's ink box and y the baseline, not the top. Returns nothing about
// where the pen ended; callers that need the extent use TextWidth.
void DrawText(Canvas& canvas, std::string_view text, float x, float y, const TextStyle& style,
              Rgb colour, float grow) {
  // grow is in pixels, while weight is a fraction of the size. It thickens the strokes without
  // moving the pen, so a pass with grow 2 lies exactly around a later one with grow 0 and can
  // serve as its outline.
  const float r = style.weight * style.size + grow;
  const float gap = style.spacing + 2 * style.weight;
  x += style.weight * style.size;  // x is where the ink begins
  for (char c : text) {
    const Glyph* g = Find(c);
    if (!g) {
      // Must advance as TextWidth does for an unknown character, or text centred by its measured
      // width would sit off centre.
      x += (0.35f + gap) * style.size;
      continue;
    }
    for (const Stroke& s : g->strokes) {
      auto at = [&](Point p) {
        // The lean is measured from the baseline: points at p.y = 1 stay put, higher ones move
        // right and descenders left. With size 100 and slant 0.2 the top of a capital shifts by
        // +20 pixels and a tail at 1.3 by -6.
        const float px = x + p.x * style.size + (1.0f - p.y) * style.slant * style.size;
        // Places p.y = 1 on y and p.y = 0 one full size above it.
        return Point{px, y - style.size + p.y * style.size};
      };
      // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
      // stroke.
      for (size_t i = 0; i + 1 < s.size(); ++i) {
        // Neighbouring capsules share an end point and a radius, so their round ends overlap and
        // fill the corner without a separate joint.
        canvas.FillSolid(Capsule{at(s[i]), at(s[i + 1]), r, r}, colour);
      }
    }
    // The gap holds two stroke radii besides the spacing, one for the ink beyond this glyph's box
    // and one for the next glyph's, so heavier lettering spreads out instead of touching.
    x += (g->advance + gap) * style.size;
  }
}

}  // namespace picgen
