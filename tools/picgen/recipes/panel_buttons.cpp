// OK, Cancel and the help pages' arrows, on the panels' paper.
#include "tools/picgen/paint/font_text.h"
#include "tools/picgen/recipes/interface_style.h"
#include "tools/picgen/recipes/interface_texts.h"
#include "tools/picgen/recipes/panel_pictures.h"

namespace picgen {
namespace {

// Paints the small panel buttons, each on its own picture filled with paper colour so that the
// corners outside the rounded face match the panel. DrawButtonFace paints the face and answers the
// shift that moves the label or arrow one pixel right and down when pressed. The picture is then
// quantised without dither.
IndexedImage LabelButton(std::string_view label, Rgb face, Rgb rim, bool pressed) {
  Image picture(kOkWidth, kOkHeight, ink::kPaper);
  Canvas canvas(picture, false, false);
  const float shift =
      DrawButtonFace(canvas, {1, 1, kOkWidth - 1.0f, kOkHeight - 1.0f}, 10, pressed ? Scale(face, 0.7f) : face, rim, pressed);
  FontStyle style{17, true};
  const float top = (kOkHeight - FontLineHeight(style)) / 2.0f + shift;
  // The dark copy one pixel lower must be drawn first, so that the white label covers all but its
  // lower edge.
  DrawFontText(canvas, label, kOkWidth / 2.0f + shift, top + 1, style, Scale(rim, 0.6f), Align::kCentre);
  DrawFontText(canvas, label, kOkWidth / 2.0f + shift, top, style, ink::kWhite, Align::kCentre);
  return FinishInterfacePicture(picture, 0);
}

}  // namespace

IndexedImage MakeOkButton(bool pressed) { return LabelButton(Texts().ok, ink::kGreen, ink::kDarkGreen, pressed); }

IndexedImage MakeCancelButton(bool pressed) {
  return LabelButton(Texts().cancel, ink::kRed, FromSrgb8(90, 16, 20), pressed);
}

IndexedImage MakeArrowButton(bool right, int look) {
  Image picture(kArrowWidth, kArrowHeight, ink::kPaper);
  Canvas canvas(picture, false, false);
  // These numbers differ from the Look enum: here 2 is grey, while Look::kPressed is 2.
  const bool grey = look == 2;
  const Rgb face = grey ? FromSrgb8(224, 224, 224) : ink::kSky;
  const Rgb rim = grey ? FromSrgb8(192, 192, 192) : ink::kNavy;
  const float shift = DrawButtonFace(canvas, {1, 1, kArrowWidth - 1.0f, kArrowHeight - 1.0f}, 10,
                                     look == 1 ? Scale(face, 0.7f) : face, rim, look == 1);
  const float cx = kArrowWidth / 2.0f + shift, cy = kArrowHeight / 2.0f + shift, d = right ? 1.0f : -1.0f;
  // d mirrors the triangle. Unpressed and pointing right, the centre is (24, 18), the tip (33, 18)
  // and the back edge x = 19.
  const Polygon arrow{{{cx + 9 * d, cy}, {cx - 5 * d, cy - 9}, {cx - 5 * d, cy + 9}}};
  canvas.FillSolid(arrow, grey ? FromSrgb8(192, 192, 192) : ink::kWhite);
  return FinishInterfacePicture(picture, 0);
}

}  // namespace picgen
