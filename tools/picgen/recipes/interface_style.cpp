// The shared look of the interface pictures.
#include "tools/picgen/recipes/interface_style.h"

#include <algorithm>
#include <cmath>

#include "tools/picgen/paint/picture_layouts.h"
#include "tools/picgen/paint/stroke_font.h"
#include "tools/picgen/recipes/interface_art.h"

namespace picgen {

void PaintPanelPaper(Canvas& canvas) {
  const float w = float(canvas.Width()), h = float(canvas.Height());
  canvas.PaintAll([](int, int) { return ink::kNavy; });
  canvas.FillSolid(RoundRect{5, 5, w - 5, h - 5, 10}, ink::kGold);
  canvas.FillSolid(RoundRect{8, 8, w - 8, h - 8, 8}, ink::kPaper);
}

void DrawPanelTitle(Canvas& canvas, std::string_view title, float top, float height, float size) {
  const float w = float(canvas.Width());
  canvas.FillSolid(RoundRect{16, top, w - 16, top + height, height / 2}, ink::kNavy);
  TextStyle style;
  style.size = size;
  style.weight = 0.11f;
  style.spacing = -0.12f;
  style.slant = 0.12f;
  // The style only measures the title here; DrawTitleLettering is given just the size, so these
  // values must agree with its lettering or the title sits off centre.
  const float tw = TextWidth(title, style);
  // With the default sizes the baseline is 12 + 23 + 15 - 3 = 47, inside a ribbon that ends at 58.
  DrawTitleLettering(canvas, title, (w - tw) / 2, top + height / 2 + size / 2 - 3, size);
}

float DrawButtonFace(Canvas& canvas, const Box& b, float radius, Rgb face, Rgb rim, bool pressed) {
  canvas.FillSolid(RoundRect{b.x0, b.y0, b.x1, b.y1, radius}, rim);
  const float in = 2;
  const RoundRect inner{b.x0 + in, b.y0 + in, b.x1 - in, b.y1 - in, radius - in};
  const float top = inner.y0, span = inner.y1 - inner.y0;
  const Rgb base = face;
  canvas.Fill(inner, [&](float, float y) {
    // From top to bottom the factor falls from 1.12 to 0.90, or rises from 0.90 to 1.05 when
    // pressed.
    const float t = (y - top) / span;
    // Lit from above: bright at the top, a little darker below; pressed turns it round.
    const float lift = pressed ? 0.9f + 0.15f * t : 1.12f - 0.22f * t;
    return Mix(Scale(base, lift), FromSrgb8(255, 255, 255), pressed ? 0.0f : 0.12f * (1 - t));
  });
  if (pressed) {
    // An inner shadow along the top and left edges.
    canvas.FillSolid(Capsule{{inner.x0 + radius, inner.y0 + 1.5f}, {inner.x1 - radius, inner.y0 + 1.5f}, 1.2f, 1.2f},
                     Scale(rim, 0.5f), 0.55f);
    return 1;
  }
  // A soft gleam under the top edge.
  canvas.FillSolid(Capsule{{inner.x0 + radius + 1, inner.y0 + 2.5f}, {inner.x1 - radius - 1, inner.y0 + 2.5f}, 0.8f, 0.8f},
                   FromSrgb8(255, 255, 255), 0.5f);
  return 0;
}

void Grey(Image& image, const RoundRect& shape) {
  const Box b = shape.Bounds();
  for (int y = std::max(0, int(b.y0)); y < std::min(image.Height(), int(std::ceil(b.y1))); ++y) {
    for (int x = std::max(0, int(b.x0)); x < std::min(image.Width(), int(std::ceil(b.x1))); ++x) {
      // A shape value of -0.5 or less greys the pixel fully, 0 by half and 0.5 or more not at all,
      // which keeps the rim smooth.
      const float cover = std::clamp(0.5f - shape(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
      const float l = Luminance(image.At(x, y));
      // Black becomes 0.3 and white 0.7, so the drawing stays readable at low contrast.
      const float v = 0.3f + 0.4f * l;
      image.At(x, y) = Mix(image.At(x, y), {v, v, v}, cover);
    }
  }
}

IndexedImage FinishInterfacePicture(const Image& picture, float dither) { return MakeInterfacePicture(picture, dither); }

}  // namespace picgen
