// Classic drawing: fills, two-tone bevels, dotted focus and 1-bit text in the system colours.
#include "ui/detail/classic_look.h"

#include <algorithm>
#include <map>

#include "graphics/surface.h"
#include "platform/font_rasterizer.h"
#include "platform/resources.h"

namespace tovik::ui {
namespace {

// Draws the classic look straight into an 8-bit surface and measures text for layout. Boxes, dots
// and text masks each pass through this intersection of shape, clip and surface before a pixel is
// written, which is what lets callers give coordinates that lie partly or wholly outside. Lines
// and bevels are built from FillBox, so they inherit the clipping. Text is rasterized to a
// coverage mask, kept in a cache shared by all callers, and stamped in one colour; widths are
// measured with the same font specification, so layout and drawing can agree.
Rect Visible(const Surface& surface, const Rect& r, const Rect& clip) {
  return Intersect(Intersect(r, clip), Rect{0, 0, surface.Width(), surface.Height()});
}

void Plot(Surface& surface, int x, int y, uint8_t color, const Rect& clip) {
  const Rect v = Visible(surface, Rect{x, y, x + 1, y + 1}, clip);
  if (!IsEmpty(v)) surface.RowPointer(y)[x] = color;
}

void HLine(Surface& s, int x0, int x1, int y, uint8_t c, const Rect& clip) {
  FillBox(s, Rect{x0, y, x1, y + 1}, c, clip);
}
void VLine(Surface& s, int x, int y0, int y1, uint8_t c, const Rect& clip) {
  FillBox(s, Rect{x, y0, x + 1, y1}, c, clip);
}

// One ring of a bevel: top and left edges in `light`, bottom and right in `dark`.
void Ring(Surface& s, const Rect& r, uint8_t light, uint8_t dark, const Rect& clip) {
  // The light edges stop one pixel short, so the top-right and bottom-left corners belong to the
  // dark edges.
  HLine(s, r.left, r.right - 1, r.top, light, clip);
  VLine(s, r.left, r.top, r.bottom - 1, light, clip);
  HLine(s, r.left, r.right, r.bottom - 1, dark, clip);
  VLine(s, r.right - 1, r.top, r.bottom, dark, clip);
}

Rect Inset(const Rect& r, int d) { return Rect{r.left + d, r.top + d, r.right - d, r.bottom - d}; }

// Built on first use and kept for the rest of the run, so the resource string is read once. Arial
// stands in when the string is absent.
const FontSpec& InterfaceFont() {
  static const FontSpec spec{LoadResourceString(15).value_or("Arial"), kFontPixels, 400};
  return spec;
}

// Rendered strings are kept: menus and dialogs draw the same few texts every frame.
const TextMask* Render(std::string_view text) {
  // The transparent comparator lets find take a string_view without building a std::string for
  // each lookup.
  static std::map<std::string, TextMask, std::less<>> cache;
  if (auto it = cache.find(text); it != cache.end()) return &it->second;
  FontRasterizer* r = GetFontRasterizer();
  TextMask mask;
  // A failed rendering is not cached, so the next call tries again.
  if (!r || text.empty() || !r->RenderText(InterfaceFont(), text, false, &mask)) return nullptr;
  // The whole cache is dropped once it holds more than 512 texts. This invalidates pointers
  // returned earlier, so a caller must finish with a mask before calling Render again, as DrawText
  // does.
  if (cache.size() > 512) cache.clear();
  return &cache.emplace(std::string(text), std::move(mask)).first->second;
}

void DrawMask(Surface& s, const TextMask& m, int x, int y, uint8_t color, const Rect& clip) {
  const Rect v = Visible(s, Rect{x, y, x + m.width, y + m.height}, clip);
  for (int py = v.top; py < v.bottom; ++py) {
    // The pointer is shifted left by x so that a surface column indexes it directly: at x = 10,
    // column 10 reads the mask's column 0. The visible range keeps px - x within the mask.
    const uint8_t* cov = m.coverage.data() + static_cast<size_t>(py - y) * m.width - x;
    uint8_t* row = s.RowPointer(py);
    for (int px = v.left; px < v.right; ++px)
      if (cov[px] >= 128) row[px] = color;
  }
}

// Gives 0 for empty text and also when there is no rasterizer or measuring fails, so layout
// carries on with zero-width text.
int PlainWidth(std::string_view text) {
  FontRasterizer* r = GetFontRasterizer();
  int w = 0, h = 0;
  if (!r || text.empty() || !r->MeasureText(InterfaceFont(), text, &w, &h)) return 0;
  return w;
}

// Byte length of the UTF-8 character starting at text[i].
size_t CharLength(std::string_view text, size_t i) {
  const unsigned char c = static_cast<unsigned char>(text[i]);
  const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  // A character cut off at the end of the text yields just the bytes that are left, keeping the
  // length within the view.
  return std::min(n, text.size() - i);
}

}  // namespace

void FillBox(Surface& surface, const Rect& r, uint8_t color, const Rect& clip) {
  const Rect v = Visible(surface, r, clip);
  if (!IsEmpty(v)) surface.Fill(color, &v);
}

void DrawBevel(Surface& s, const Rect& r, Bevel bevel, const Rect& clip) {
  switch (bevel) {
    case Bevel::kRaised:
      // The outer ring comes first and the second lies one pixel inside it, so these bevels take
      // two pixels on each side and the thin ones take one.
      Ring(s, r, kSilver, kBlack, clip);
      Ring(s, Inset(r, 1), kWhite, kGray, clip);
      break;
    case Bevel::kPressed:
      Ring(s, r, kBlack, kWhite, clip);
      Ring(s, Inset(r, 1), kGray, kSilver, clip);
      break;
    case Bevel::kSunken:
      Ring(s, r, kGray, kWhite, clip);
      Ring(s, Inset(r, 1), kBlack, kSilver, clip);
      break;
    case Bevel::kThinRaised: Ring(s, r, kWhite, kGray, clip); break;
    case Bevel::kThinSunken: Ring(s, r, kGray, kWhite, clip); break;
  }
}

void DrawFocusRect(Surface& s, const Rect& r, uint8_t color, const Rect& clip) {
  // Both edges of a pair share the same stepping from the left or top corner, so the dots of
  // opposite sides line up.
  for (int x = r.left; x < r.right; x += 2) {
    Plot(s, x, r.top, color, clip);
    Plot(s, x, r.bottom - 1, color, clip);
  }
  for (int y = r.top; y < r.bottom; y += 2) {
    Plot(s, r.left, y, color, clip);
    Plot(s, r.right - 1, y, color, clip);
  }
}

std::string StripMnemonics(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Skipping the mark and copying what follows handles both forms: "&File" becomes "File" and "A
    // && B" becomes "A & B". A lone "&" at the very end is kept.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

char MnemonicOf(std::string_view text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') {
      const char c = text[i + 1];
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // Steps over the second "&" of a pair so that it isn't taken for a mark: "A&&B &C" gives 'c',
    // not 'b'.
    ++i;
  }
  return 0;
}

int TextWidth(std::string_view text) { return PlainWidth(StripMnemonics(text)); }
int RawTextWidth(std::string_view text) { return PlainWidth(text); }

void DrawText(Surface& s, std::string_view text, int x, int y, uint8_t color, const Rect& clip,
              bool mnemonics) {
  const std::string plain = mnemonics ? StripMnemonics(text) : std::string(text);
  if (const TextMask* m = Render(plain)) DrawMask(s, *m, x, y, color, clip);
  if (!mnemonics) return;
  // The underline sits one pixel under the baseline of the marked character.
  size_t at = std::string_view::npos;
  // Collects what is drawn to the left of the marked character, with "&&" already reduced to "&",
  // so that its width gives the underline's start. For "Fi&le" it holds "Fi".
  std::string before;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '&' && text[i + 1] != '&') {
      at = i + 1;
      break;
    }
    if (text[i] == '&') ++i;
    before += text[i];
  }
  if (at == std::string_view::npos) return;
  const int x0 = x + PlainWidth(before);
  // Measures the whole UTF-8 character, as a single byte of a longer one is not valid text.
  const int w = PlainWidth(text.substr(at, CharLength(text, at)));
  HLine(s, x0, x0 + w, y + kFontPixels, color, clip);
}

void DrawGreyedText(Surface& s, std::string_view text, int x, int y, const Rect& clip,
                    bool mnemonics) {
  // White goes first so that the grey text covers it where the two overlap.
  DrawText(s, text, x + 1, y + 1, kWhite, clip, mnemonics);
  DrawText(s, text, x, y, kGray, clip, mnemonics);
}

void DrawTextLine(Surface& s, std::string_view text, int center_x, int y, int height,
                  uint8_t color, const Rect& clip) {
  FontRasterizer* r = GetFontRasterizer();
  // Works on a copy with another height and renders directly, since the cache is keyed by text
  // alone and assumes the interface font's own height.
  FontSpec spec = InterfaceFont();
  spec.pixel_height = height;
  TextMask mask;
  if (!r || text.empty() || !r->RenderText(spec, text, false, &mask)) return;
  DrawMask(s, mask, center_x - mask.width / 2, y, color, clip);
}

std::vector<std::string> WrapText(std::string_view text, int width) {
  std::vector<std::string> lines;
  std::string line;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    const std::string word(text.substr(i, end - i));
    const std::string joined = line.empty() ? word : line + " " + word;
    // A word that doesn't fit starts a new line unless the line is still empty, which is how an
    // overlong word stays whole. Runs of spaces between words shrink to one.
    if (!line.empty() && PlainWidth(joined) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = joined;
    }
    i = end;
    while (i < text.size() && text[i] == ' ') ++i;
  }
  // Empty text still gives one empty line, so callers can count on at least one line of height.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

}  // namespace tovik::ui
