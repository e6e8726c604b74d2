// Pieces shared by the interface pictures: the card background, the title lettering and
// trails of paw prints.
#pragma once

#include <string_view>

#include "tools/picgen/paint/canvas.h"
#include "tools/picgen/paint/indexed_image.h"
#include "tools/picgen/recipes/cartoon_dog.h"

namespace picgen {

// Where the pieces of a title card go: the splash and the title picture differ only here.
struct TitleCardLayout {
  int width, height;
  float trail[4];  // paw trail from (x0, y0) to (x1, y1)
  int trailPrints;
  DogPose dog;
  float textX, textBaseline, textSize;
};

// The program's name and a sitting dog on a card, in the interface colours.
IndexedImage MakeTitleCard(const TitleCardLayout& layout);

// A deep blue card with a soft light behind its middle and a rounded gold line inside its edge.
void PaintCard(Canvas& canvas);

// The program's name in round golden letters with a brown outline and a soft shadow;
// baseline at y, size pixels tall.
void DrawTitleLettering(Canvas& canvas, std::string_view text, float x, float y, float size);

// count small paw prints from (x0, y0) towards (x1, y1), fading as they go.
void DrawPawTrail(Canvas& canvas, float x0, float y0, float x1, float y1, int count);

// One paw print centred on (x, y), size pixels across, turned by angle radians.
void DrawPaw(Canvas& canvas, float x, float y, float size, float angle, Rgb colour, float opacity);

}  // namespace picgen
