// The classic look of the menus and dialogs: the static system colours, bevels and crisp text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/rect.h"

namespace tovik {
class Surface;
}

namespace tovik::ui {

// Palette indices of the static system colours the menus and dialogs are drawn in.
inline constexpr uint8_t kBlack = 0;
inline constexpr uint8_t kNavy = 4;      // selection and active caption
inline constexpr uint8_t kSilver = 7;    // face of buttons, menus and dialogs
inline constexpr uint8_t kGray = 248;    // shadows and greyed text
inline constexpr uint8_t kWhite = 255;   // highlights, fields, selected text

// Text height of one line, pixels, and the font's character height.
inline constexpr int kLineHeight = 16;
inline constexpr int kFontPixels = 12;

enum class Bevel {
  kRaised,   // a button or a window frame
  kPressed,  // a button held down
  kSunken,   // an edit field
  kThinRaised,  // a highlighted menu title
  kThinSunken,  // a pressed menu title, a separator's groove
};

// Every drawing call clips to `clip` as well as to the surface.
void FillBox(Surface& surface, const Rect& r, uint8_t color, const Rect& clip);
void DrawBevel(Surface& surface, const Rect& r, Bevel bevel, const Rect& clip);
// A 1-pixel dotted rectangle (the keyboard focus).
void DrawFocusRect(Surface& surface, const Rect& r, uint8_t color, const Rect& clip);

// Width of text in the interface font, pixels ("&" marks are not counted).
int TextWidth(std::string_view text);
// Width of text as it stands ("&" included), pixels.
int RawTextWidth(std::string_view text);
// Draws text with its box's top-left at (x, y). With `mnemonics`, "&x" underlines x and "&&"
// is a plain "&". Greyed text is drawn etched: white one pixel down-right, then grey.
void DrawText(Surface& surface, std::string_view text, int x, int y, uint8_t color,
              const Rect& clip, bool mnemonics = false);
void DrawGreyedText(Surface& surface, std::string_view text, int x, int y, const Rect& clip,
                    bool mnemonics = false);
// A line of text `height` pixels high, centred on x, its box's top at y.
void DrawTextLine(Surface& surface, std::string_view text, int center_x, int y, int height,
                  uint8_t color, const Rect& clip);
// The text without its "&" marks, and its mnemonic letter (lower case; 0 for none).
std::string StripMnemonics(std::string_view text);
char MnemonicOf(std::string_view text);
// Breaks text into lines no wider than width at spaces (a longer word stays whole).
std::vector<std::string> WrapText(std::string_view text, int width);

}  // namespace tovik::ui
