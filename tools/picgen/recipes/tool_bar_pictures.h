// The training tool bar's pictures: twelve 48 x 48 buttons in four looks, the three 48 x 16
// age buttons out and in, and the 64 x 64 tile of the strip behind them.
#pragma once

#include "tools/picgen/paint/indexed_image.h"
#include "tools/picgen/recipes/interface_style.h"

namespace picgen {

inline constexpr int kToolButtonSize = 48;
inline constexpr int kAgeButtonWidth = 48, kAgeButtonHeight = 16;

// Button 0-11 (Come, Sit, Speak, Stay, Lie down, Jump, Dance, Go to ball, Heel, Good boy,
// Help, Snapshot) in a look.
IndexedImage MakeToolButton(int number, Look look);
// The button's picture alone, painted into canvas at (x, y), size pixels square (help pages
// show the buttons too).
void PaintToolButton(Canvas& canvas, int number, Look look, float x, float y);
// Age button 0-2 (puppy, teen, adult), out or in.
IndexedImage MakeAgeButton(int age, bool in);
IndexedImage MakeButtonTile();
// The tile's colour at a row (flat across, so buttons anywhere on the strip meet it).
Rgb ToolBarRow(int y);

}  // namespace picgen
