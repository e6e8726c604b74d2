// The look every interface picture shares: the colours (all entries of the interface table),
// the cream paper of the panels with its blue and gold frame, the title ribbon, and the
// bevelled face of a button in its states.
#pragma once

#include <string_view>

#include "tools/picgen/paint/canvas.h"
#include "tools/picgen/paint/indexed_image.h"

namespace picgen {

namespace ink {
inline const Rgb kNavy = FromSrgb8(16, 32, 84);
inline const Rgb kBlue = FromSrgb8(32, 64, 140);
inline const Rgb kSky = FromSrgb8(56, 108, 196);
inline const Rgb kPaleBlue = FromSrgb8(176, 208, 244);
inline const Rgb kGold = FromSrgb8(248, 200, 64);
inline const Rgb kDeepGold = FromSrgb8(184, 108, 16);
inline const Rgb kPaleGold = FromSrgb8(252, 232, 140);
inline const Rgb kPaper = FromSrgb8(250, 244, 226);
inline const Rgb kCream = FromSrgb8(255, 250, 238);
inline const Rgb kBrown = FromSrgb8(96, 58, 32);
inline const Rgb kDarkBrown = FromSrgb8(58, 34, 20);
inline const Rgb kText = FromSrgb8(16, 32, 84);
inline const Rgb kRed = FromSrgb8(200, 48, 44);
inline const Rgb kGreen = FromSrgb8(72, 148, 60);
inline const Rgb kDarkGreen = FromSrgb8(40, 104, 44);
inline const Rgb kWhite = FromSrgb8(255, 255, 255);
inline const Rgb kGrey = FromSrgb8(156, 156, 156);
}  // namespace ink

// Button states as the pictures show them: 0 normal, 1 finished (learned, or the praise
// button asking to be pressed), 2 pressed, 3 disabled.
enum class Look { kNormal = 0, kFinished = 1, kPressed = 2, kDisabled = 3 };

// A panel page: flat paper inside a navy edge with a gold line, as every panel, help page and
// certificate background starts.
void PaintPanelPaper(Canvas& canvas);

// The title on a navy ribbon across the top of a panel, centred, in the gold lettering.
void DrawPanelTitle(Canvas& canvas, std::string_view title, float top = 12, float height = 46,
                    float size = 30);

// A rounded button of box (x0, y0, x1, y1) on a flat surround: rim and face (base colour, lit
// from above; pressed, lit from below with an inner shadow, the caller giving it a deeper
// face). Answers the offset (0 or 1 pixel) its content is drawn with.
float DrawButtonFace(Canvas& canvas, const Box& box, float radius, Rgb face, Rgb rim, bool pressed);

// Greys everything inside shape, as a button that cannot be used.
void Grey(Image& image, const RoundRect& shape);

// Quantises an interface picture with little dither (flat colours stay flat); buttons, small
// and seen up close, take none, so their faces show clean bands instead of a pattern.
IndexedImage FinishInterfacePicture(const Image& picture, float dither = 2.0f);

}  // namespace picgen
