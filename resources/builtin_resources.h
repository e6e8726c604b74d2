// The program's built-in resources: the string table and the embedded pictures.
#pragma once

namespace tovik {

// Registers strings 1-15 and every embedded picture (icon 128, cursors, bitmap 210) with the
// resource registry. Safe to call more than once.
void RegisterBuiltinResources();

// Resource numbers the program uses.
inline constexpr int kIconMain = 128;
inline constexpr int kBitmapSplash = 210;
inline constexpr int kCursorArrow = 138;  // the program cursor

}  // namespace tovik
