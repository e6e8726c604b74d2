// The recipe book: every picture the generator makes, by name, with the file it becomes.
#pragma once

#include <span>
#include <string_view>

#include "tools/picgen/paint/image.h"
#include "tools/picgen/paint/indexed_image.h"

namespace picgen {

// kTexture: a body part's texture, with a small colour table of its own.
enum class PictureKind { kFloor, kPanorama, kInterface, kCursor, kTexture };

struct Recipe {
  std::string_view name;  // what the build asks for: "fieldmip", "cursor137"
  std::string_view file;  // the file it becomes: "fieldmip.bmp"
  PictureKind kind;
  IndexedImage (*make)();
  bool resource = false;  // built into the program (generated/resources) rather than data/Bitmaps
  bool usesShots = false; // made from picshot's renders of the dogs and scenes
};

struct CursorSpot {
  int id;        // cursor resource number
  int hotX, hotY;  // pixels from the picture's top left
};

std::span<const Recipe> RecipeBook();
const Recipe* FindRecipe(std::string_view name);
// The hot spot of every cursor picture, in the book's order.
std::span<const CursorSpot> CursorSpots();

// The recipes themselves, one file each.
IndexedImage MakeFieldFloor();
IndexedImage MakeSandFloor();
IndexedImage MakeBallroomFloor();
IndexedImage MakePlayfieldPanorama();
IndexedImage MakeBeachPanorama();
IndexedImage MakeBallroomPanorama();
IndexedImage MakeTitlePicture();
IndexedImage MakeSplashPicture();
IndexedImage MakeIconPicture();
// The icon in full colour at any size (the desktop's icon theme): the picture and its
// coverage (white where the badge is, in linear light).
void PaintIcon(int size, Image* picture, Image* mask);
IndexedImage MakeArrowCursor();
IndexedImage MakeFlashlightCursor();
IndexedImage MakePointingCursor();
IndexedImage MakeBoneCursor();
IndexedImage MakeOpenHandCursor();
IndexedImage MakeBusyCursor();
IndexedImage MakeGrabCursor();
IndexedImage MakeRoverCollar();
IndexedImage MakeBoxerCollar();
IndexedImage MakePoodleCollar();

}  // namespace picgen
