// The table of recipes and cursor hot spots.
#include "tools/picgen/recipes/recipe_book.h"

namespace picgen {

namespace {

constexpr Recipe kRecipes[] = {
    {"fieldmip", "fieldmip.bmp", PictureKind::kFloor, &MakeFieldFloor},
    {"smip", "smip.bmp", PictureKind::kFloor, &MakeSandFloor},
    {"floor3d", "floor3d.bmp", PictureKind::kFloor, &MakeBallroomFloor},
    {"playfield", "playfield.bmp", PictureKind::kPanorama, &MakePlayfieldPanorama},
    {"beach", "beach.bmp", PictureKind::kPanorama, &MakeBeachPanorama},
    {"ballroom", "ballroom.bmp", PictureKind::kPanorama, &MakeBallroomPanorama},
    {"TovikSS", "TovikSS.bmp", PictureKind::kInterface, &MakeTitlePicture},
    {"bitmap210", "bitmap210.bmp", PictureKind::kInterface, &MakeSplashPicture},
    {"icon128", "icon128.bmp", PictureKind::kInterface, &MakeIconPicture},
    {"cursor138", "cursor138.bmp", PictureKind::kCursor, &MakeArrowCursor},
    {"cursor137", "cursor137.bmp", PictureKind::kCursor, &MakeFlashlightCursor},
    {"cursor139", "cursor139.bmp", PictureKind::kCursor, &MakePointingCursor},
    {"cursor155", "cursor155.bmp", PictureKind::kCursor, &MakeBoneCursor},
    {"cursor157", "cursor157.bmp", PictureKind::kCursor, &MakeOpenHandCursor},
    {"cursor154", "cursor154.bmp", PictureKind::kCursor, &MakeBusyCursor},
    {"cursor158", "cursor158.bmp", PictureKind::kCursor, &MakeGrabCursor},
    {"RoverCollar", "RoverCollar.bmp", PictureKind::kTexture, &MakeRoverCollar},
    {"BoxerCollar", "BoxerCollar.bmp", PictureKind::kTexture, &MakeBoxerCollar},
    {"PoodleCollar", "PoodleCollar.bmp", PictureKind::kTexture, &MakePoodleCollar},
};

// Cursor shapes 0-6 of the program use, in order, 138 (arrow), 137 (flashlight), 139
// (pointing hand), 155 (bone), 157 (open hand), 154 (busy) and 158 (grabbing hand).
constexpr CursorSpot kSpots[] = {
    {138, 2, 2}, {137, 16, 4}, {139, 9, 1}, {155, 16, 16}, {157, 16, 16}, {154, 16, 16},
    {158, 16, 16},
};

}  // namespace

std::span<const Recipe> RecipeBook() { return kRecipes; }

const Recipe* FindRecipe(std::string_view name) {
  for (const Recipe& r : kRecipes) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

std::span<const CursorSpot> CursorSpots() { return kSpots; }

}  // namespace picgen
