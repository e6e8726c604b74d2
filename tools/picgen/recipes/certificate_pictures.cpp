// The training certificates, one per breed, and the three seals that switch between them.
#include <cmath>

#include "tools/picgen/paint/font_text.h"
#include "tools/picgen/paint/stroke_font.h"
#include "tools/picgen/recipes/interface_art.h"
#include "tools/picgen/recipes/interface_style.h"
#include "tools/picgen/recipes/interface_texts.h"
#include "tools/picgen/recipes/panel_pictures.h"
#include "tools/picgen/recipes/recipe_kit.h"
#include "tools/picgen/recipes/shot_cutout.h"

namespace picgen {
namespace {

// Paints the full-page certificate of a breed and the round seal that stands for it. Both start
// from paper-coloured pixels, layer shapes and text through a canvas onto an image, and convert
// that image at the very end. The breed number, counted from 1, picks the accent colour that ties
// the two together; the seal also uses it to find the dog's photo and name.
constexpr const char* kBreedShots[3] = {"rover", "boxer", "poodle"};

// Each breed's certificate has its own accent colour in the border.
Rgb Accent(int breed) {
  // A breed other than 1 or 2 gets the third colour, so this accepts any number. MakeSeal is
  // stricter: it indexes its lists with breed - 1 and needs 1 to 3.
  if (breed == 1) return FromSrgb8(140, 88, 48);
  if (breed == 2) return FromSrgb8(148, 28, 32);
  return FromSrgb8(92, 48, 132);
}

void Border(Canvas& c, Rgb accent) {
  const float w = kCertificateWidth, h = kCertificateHeight;
  c.PaintAll([](int, int) { return ink::kPaper; });
  // Three nested frames, outermost first: they cover 6 to 11, 14 to 15.5 and 19 to 20 pixels from
  // the edge, so paper shows between them.
  for (const auto& [inset, width, colour] :
       {std::tuple{6.0f, 5.0f, accent}, std::tuple{14.0f, 1.5f, ink::kGold}, std::tuple{19.0f, 1.0f, accent}}) {
    const RoundRect outer{inset, inset, w - inset, h - inset, 14};
    c.ForEachCopy(outer.Bounds(), 1, [&](int x, int y, float sx, float sy) {
      // Turns the distance to the outline, negative inside, into the distance to a band lying just
      // within it. For width 5, a point 2.5 inside gives -2.5 and full colour, the outline itself
      // gives 0 and half, and a point 1 outside gives 1 and nothing.
      const float d = std::fabs(outer(sx, sy) + width / 2) - width / 2;
      c.Target().Blend(x, y, colour, std::clamp(0.5f - d, 0.0f, 1.0f));
    });
  }
  // Paw prints in the corners, walking round the page.
  for (int k = 0; k < 4; ++k) {
    const float x = k % 2 ? w - 40 : 40, y = k / 2 ? h - 40 : 40;
    // k % 2 picks the right side and k / 2 the bottom. The half turn makes the lower paws point
    // down while the upper ones point up.
    DrawPaw(c, x, y, 18, (k % 2 ? 0.6f : -0.6f) + (k / 2 ? kPi : 0), accent, 0.8f);
  }
}

// A line for a name at row y, with its caption under it.
void NameLine(Canvas& c, float y, std::string_view caption) {
  c.FillSolid(Capsule{{170, y}, {470, y}, 0.7f, 0.7f}, ink::kNavy);
  DrawFontText(c, caption, 320, y + 2, FontStyle{12, false, true}, ink::kGrey, Align::kCentre);
}

void Rosette(Canvas& c, float x, float y, float r, bool pressed) {
  const Rgb gold = pressed ? ink::kDeepGold : ink::kGold;
  // Ribbons behind the rosette.
  for (float s : {-1.0f, 1.0f}) {
    // s mirrors the same ribbon to the other side. The middle of its three lower points is higher
    // than its neighbours, which cuts the notch in the tail.
    c.FillSolid(Polygon{{{x + s * 6, y}, {x + s * 22, y + r + 16}, {x + s * 14, y + r + 11}, {x + s * 8, y + r + 19}, {x - s * 6, y}}},
                FromSrgb8(148, 28, 32));
  }
  Polygon scallop;
  for (int k = 0; k < 48; ++k) {
    // Alternating radii r + 3 and r over 48 points give 24 teeth round the rim.
    const float a = k * 2 * kPi / 48, rr = r + (k % 2 ? 0 : 3);
    scallop.points.push_back({x + std::cos(a) * rr, y + std::sin(a) * rr});
  }
  // The darker scallop stays visible as a rim because the shaded face on top of it is smaller,
  // with radius r - 3.
  c.FillSolid(scallop, Scale(gold, 0.75f));
  c.Fill(Ellipse{x, y, r - 3, r - 3}, Shaded{Ellipse{x, y, r - 3, r - 3}, gold, 0.7f, 0.3f});
  c.FillSolid(Ring{Ellipse{x, y, r - 7, r - 7}, 0.8f}, ink::kDeepGold);
}

// A thin gold rule with a diamond in its middle, under the title.
void Flourish(Canvas& c, float x, float y, Rgb accent) {
  for (float s : {-1.0f, 1.0f}) {
    // Each half of the rule starts 12 from the middle, clear of the diamond's 7, and tapers from
    // 0.9 to 0.3 towards its dot.
    c.FillSolid(Capsule{{x + s * 12, y}, {x + s * 110, y}, 0.9f, 0.3f}, ink::kGold);
    c.FillSolid(Ellipse{x + s * 118, y, 2.2f, 2.2f}, ink::kGold);
  }
  c.FillSolid(Polygon{{{x, y - 6}, {x + 7, y}, {x, y + 6}, {x - 7, y}}}, accent);
  c.FillSolid(Polygon{{{x, y - 3}, {x + 3.5f, y}, {x, y + 3}, {x - 3.5f, y}}}, ink::kGold);
}

}  // namespace

IndexedImage MakeCertificate(int breed) {
  const auto& t = Texts().certificate;
  Image picture(kCertificateWidth, kCertificateHeight);
  Canvas canvas(picture, false, false);
  Border(canvas, Accent(breed));
  TextStyle title;
  title.size = 44;
  title.weight = 0.1f;
  title.spacing = -0.06f;
  title.slant = 0.1f;
  const float tw = TextWidth(t.title, title);
  // Three passes of the same title: a pale shadow offset by 2 pixels, the accent colour, then
  // gold. The gold has to be last, or the wider passes would cover it.
  DrawText(canvas, t.title, (kCertificateWidth - tw) / 2 + 2, 202, title, FromSrgb8(206, 196, 160), 3);
  DrawText(canvas, t.title, (kCertificateWidth - tw) / 2, 200, title, Accent(breed), 1);
  DrawText(canvas, t.title, (kCertificateWidth - tw) / 2, 200, title, ink::kGold);
  DrawFontText(canvas, t.subtitle, 320, 208, FontStyle{24, false, true}, ink::kNavy, Align::kCentre);
  Flourish(canvas, 320, 246, Accent(breed));
  DrawFontText(canvas, t.certify, 320, 264, FontStyle{18, false, true}, ink::kText, Align::kCentre);
  NameLine(canvas, 323, t.owner);
  DrawFontText(canvas, t.trained, 320, 338, FontStyle{16, false, true}, ink::kText, Align::kCentre);
  NameLine(canvas, 383, t.dog);
  DrawFontText(canvas, t.closing, 320, 398, FontStyle{15, false, true}, ink::kText, Align::kCentre);
  return FinishInterfacePicture(picture);
}

IndexedImage MakeSeal(int breed, bool pressed) {
  Image picture(kSealWidth, kSealHeight, ink::kPaper);
  Canvas canvas(picture, false, false);
  // A pressed seal moves 1.5 pixels right and down and loses its drop shadow, so it looks pushed
  // into the page. Everything below is placed from x and y and moves along.
  const float shift = pressed ? 1.5f : 0;
  const float x = kSealWidth / 2.0f + shift, y = 46 + shift, r = 38;
  if (!pressed) canvas.FillSolid(Ellipse{x + 3, y + 4, r + 2, r + 2}, FromSrgb8(206, 196, 160), 0.8f, 4);
  Rosette(canvas, x, y, r, pressed);
  // Radius 30, just inside the rosette's ring at 31, so the ring still frames the photo.
  canvas.FillSolid(Ellipse{x, y, r - 8, r - 8}, ink::kCream);
  DrawShotFitted(canvas, LoadShot(kBreedShots[breed - 1], true), {x - 24, y - 20, x + 24, y + 18}, 0.0f);
  const std::string_view name = Texts().breeds[size_t(breed - 1)];
  const FontStyle style{13, true};
  // The name plate follows the measured text with 7 pixels to spare on each side: a name 40 wide
  // gets a plate 54 wide.
  const float w = float(FontTextWidth(name, style)) + 14;
  canvas.FillSolid(RoundRect{x - w / 2, y + 20, x + w / 2, y + 36, 5}, Accent(breed));
  DrawFontText(canvas, name, x, y + 20, style, ink::kWhite, Align::kCentre);
  return FinishInterfacePicture(picture);
}

}  // namespace picgen
