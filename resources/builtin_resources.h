// The program's built-in resources: the string table and the embedded pictures.
#pragma once

namespace tovik {

// Registers strings 1-15, every embedded picture (icon 128, cursors, bitmap 210), the menu and
// the dialogs with the resource registry. Safe to call more than once.
void RegisterBuiltinResources();

// Resource numbers the program uses.
inline constexpr int kIconMain = 128;
inline constexpr int kBitmapSplash = 210;
inline constexpr int kCursorArrow = 138;  // the program cursor
inline constexpr int kMenuMain = 153;
inline constexpr int kDialogDogId = 157;
inline constexpr int kDialogCertificateNames = 204;
inline constexpr int kDialogMessageOk = 206;
inline constexpr int kDialogMessageYesNo = 207;
inline constexpr int kDialogSavePhoto = 301;  // ours: where the desktop has no save dialog
inline constexpr int kMenuAbout = 100;  // the window menu's About item

// Registers menu 153 and the dialogs; RegisterBuiltinResources calls it.
void RegisterMenuAndDialogResources();

}  // namespace tovik
