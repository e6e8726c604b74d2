// The table of recipes and cursor hot spots.
#include "tools/picgen/recipes/recipe_book.h"

#include "tools/picgen/recipes/panel_pictures.h"
#include "tools/picgen/recipes/tool_bar_pictures.h"

namespace picgen {

namespace {

// Ties the name of each picture to the function that paints it, and lists the hot spots of the
// cursors. Both tables are constants fixed at compile time, and the functions below only hand out
// views or pointers into them, so nothing is painted until a caller runs the function stored in a
// row. RecipeBook gives all rows for a full run, FindRecipe gives a single one by name, and
// CursorSpots gives the points that belong to the cursor pictures. A new picture needs its maker
// and one row here.
constexpr Recipe kRecipes[] = {
    {"fieldmip", "fieldmip.bmp", PictureKind::kFloor, &MakeFieldFloor},
    {"smip", "smip.bmp", PictureKind::kFloor, &MakeSandFloor},
    {"floor3d", "floor3d.bmp", PictureKind::kFloor, &MakeBallroomFloor},
    {"playfield", "playfield.bmp", PictureKind::kPanorama, &MakePlayfieldPanorama},
    {"beach", "beach.bmp", PictureKind::kPanorama, &MakeBeachPanorama},
    {"ballroom", "ballroom.bmp", PictureKind::kPanorama, &MakeBallroomPanorama},
    {"TovikSS", "TovikSS.bmp", PictureKind::kInterface, &MakeTitlePicture},
    {"bitmap210", "bitmap210.bmp", PictureKind::kInterface, &MakeSplashPicture, true},
    {"icon128", "icon128.bmp", PictureKind::kInterface, &MakeIconPicture, true},
    {"cursor138", "cursor138.bmp", PictureKind::kCursor, &MakeArrowCursor, true},
    {"cursor137", "cursor137.bmp", PictureKind::kCursor, &MakeFlashlightCursor, true},
    {"cursor139", "cursor139.bmp", PictureKind::kCursor, &MakePointingCursor, true},
    {"cursor155", "cursor155.bmp", PictureKind::kCursor, &MakeBoneCursor, true},
    {"cursor157", "cursor157.bmp", PictureKind::kCursor, &MakeOpenHandCursor, true},
    {"cursor154", "cursor154.bmp", PictureKind::kCursor, &MakeBusyCursor, true},
    {"cursor158", "cursor158.bmp", PictureKind::kCursor, &MakeGrabCursor, true},
    {"RoverCollar", "RoverCollar.bmp", PictureKind::kTexture, &MakeRoverCollar},
    {"BoxerCollar", "BoxerCollar.bmp", PictureKind::kTexture, &MakeBoxerCollar},
    {"PoodleCollar", "PoodleCollar.bmp", PictureKind::kTexture, &MakePoodleCollar},
    // The tool bar, panels, help pages, certificates and tiles, named as the program loads them.
    {"Come", "Come.bmp", PictureKind::kInterface, [] { return MakeToolButton(0, Look::kNormal); }, false, true},
    {"Come_fin", "Come_fin.bmp", PictureKind::kInterface, [] { return MakeToolButton(0, Look::kFinished); }, false, true},
    {"Comepres", "Comepres.bmp", PictureKind::kInterface, [] { return MakeToolButton(0, Look::kPressed); }, false, true},
    {"Come_dis", "Come_dis.bmp", PictureKind::kInterface, [] { return MakeToolButton(0, Look::kDisabled); }, false, true},
    {"Sit", "Sit.bmp", PictureKind::kInterface, [] { return MakeToolButton(1, Look::kNormal); }, false, true},
    {"Sit_fini", "Sit_fini.bmp", PictureKind::kInterface, [] { return MakeToolButton(1, Look::kFinished); }, false, true},
    {"Sitpresd", "Sitpresd.bmp", PictureKind::kInterface, [] { return MakeToolButton(1, Look::kPressed); }, false, true},
    {"Sit_dis", "Sit_dis.bmp", PictureKind::kInterface, [] { return MakeToolButton(1, Look::kDisabled); }, false, true},
    {"Speak", "Speak.bmp", PictureKind::kInterface, [] { return MakeToolButton(2, Look::kNormal); }, false, true},
    {"Speakfin", "Speakfin.bmp", PictureKind::kInterface, [] { return MakeToolButton(2, Look::kFinished); }, false, true},
    {"Speakprs", "Speakprs.bmp", PictureKind::kInterface, [] { return MakeToolButton(2, Look::kPressed); }, false, true},
    {"Speakdis", "Speakdis.bmp", PictureKind::kInterface, [] { return MakeToolButton(2, Look::kDisabled); }, false, true},
    {"Stay", "Stay.bmp", PictureKind::kInterface, [] { return MakeToolButton(3, Look::kNormal); }, false, true},
    {"Stay_fin", "Stay_fin.bmp", PictureKind::kInterface, [] { return MakeToolButton(3, Look::kFinished); }, false, true},
    {"staypres", "staypres.bmp", PictureKind::kInterface, [] { return MakeToolButton(3, Look::kPressed); }, false, true},
    {"stay_dis", "stay_dis.bmp", PictureKind::kInterface, [] { return MakeToolButton(3, Look::kDisabled); }, false, true},
    {"Liedown", "Liedown.bmp", PictureKind::kInterface, [] { return MakeToolButton(4, Look::kNormal); }, false, true},
    {"Lie_fini", "Lie_fini.bmp", PictureKind::kInterface, [] { return MakeToolButton(4, Look::kFinished); }, false, true},
    {"Liepresd", "Liepresd.bmp", PictureKind::kInterface, [] { return MakeToolButton(4, Look::kPressed); }, false, true},
    {"Lie_dis", "Lie_dis.bmp", PictureKind::kInterface, [] { return MakeToolButton(4, Look::kDisabled); }, false, true},
    {"Jump", "Jump.bmp", PictureKind::kInterface, [] { return MakeToolButton(5, Look::kNormal); }, false, true},
    {"Jump_fin", "Jump_fin.bmp", PictureKind::kInterface, [] { return MakeToolButton(5, Look::kFinished); }, false, true},
    {"jumppres", "jumppres.bmp", PictureKind::kInterface, [] { return MakeToolButton(5, Look::kPressed); }, false, true},
    {"jump_dis", "jump_dis.bmp", PictureKind::kInterface, [] { return MakeToolButton(5, Look::kDisabled); }, false, true},
    {"Dance", "Dance.bmp", PictureKind::kInterface, [] { return MakeToolButton(6, Look::kNormal); }, false, true},
    {"Dancefin", "Dancefin.bmp", PictureKind::kInterface, [] { return MakeToolButton(6, Look::kFinished); }, false, true},
    {"Danceprs", "Danceprs.bmp", PictureKind::kInterface, [] { return MakeToolButton(6, Look::kPressed); }, false, true},
    {"Dancedis", "Dancedis.bmp", PictureKind::kInterface, [] { return MakeToolButton(6, Look::kDisabled); }, false, true},
    {"Goto", "Goto.bmp", PictureKind::kInterface, [] { return MakeToolButton(7, Look::kNormal); }, false, true},
    {"Goto_fin", "Goto_fin.bmp", PictureKind::kInterface, [] { return MakeToolButton(7, Look::kFinished); }, false, true},
    {"Gotopres", "Gotopres.bmp", PictureKind::kInterface, [] { return MakeToolButton(7, Look::kPressed); }, false, true},
    {"Goto_dis", "Goto_dis.bmp", PictureKind::kInterface, [] { return MakeToolButton(7, Look::kDisabled); }, false, true},
    {"Heel", "Heel.bmp", PictureKind::kInterface, [] { return MakeToolButton(8, Look::kNormal); }, false, true},
    {"Heel_fin", "Heel_fin.bmp", PictureKind::kInterface, [] { return MakeToolButton(8, Look::kFinished); }, false, true},
    {"Heelpres", "Heelpres.bmp", PictureKind::kInterface, [] { return MakeToolButton(8, Look::kPressed); }, false, true},
    {"Heel_dis", "Heel_dis.bmp", PictureKind::kInterface, [] { return MakeToolButton(8, Look::kDisabled); }, false, true},
    {"Goodboy", "Goodboy.bmp", PictureKind::kInterface, [] { return MakeToolButton(9, Look::kNormal); }, false, false},
    {"Goodfin", "Goodfin.bmp", PictureKind::kInterface, [] { return MakeToolButton(9, Look::kFinished); }, false, false},
    {"Goodprs", "Goodprs.bmp", PictureKind::kInterface, [] { return MakeToolButton(9, Look::kPressed); }, false, false},
    {"Gooddis", "Gooddis.bmp", PictureKind::kInterface, [] { return MakeToolButton(9, Look::kDisabled); }, false, false},
    {"Help_def", "Help_def.bmp", PictureKind::kInterface, [] { return MakeToolButton(10, Look::kNormal); }, false, false},
    {"Helpfini", "Helpfini.bmp", PictureKind::kInterface, [] { return MakeToolButton(10, Look::kFinished); }, false, false},
    {"Helpprsd", "Helpprsd.bmp", PictureKind::kInterface, [] { return MakeToolButton(10, Look::kPressed); }, false, false},
    {"Helpgrey", "Helpgrey.bmp", PictureKind::kInterface, [] { return MakeToolButton(10, Look::kDisabled); }, false, false},
    {"SnapShot", "SnapShot.bmp", PictureKind::kInterface, [] { return MakeToolButton(11, Look::kNormal); }, false, false},
    {"Snap_fin", "Snap_fin.bmp", PictureKind::kInterface, [] { return MakeToolButton(11, Look::kFinished); }, false, false},
    {"Snappres", "Snappres.bmp", PictureKind::kInterface, [] { return MakeToolButton(11, Look::kPressed); }, false, false},
    {"Snap_dis", "Snap_dis.bmp", PictureKind::kInterface, [] { return MakeToolButton(11, Look::kDisabled); }, false, false},
    {"Butn1out", "Butn1out.bmp", PictureKind::kInterface, [] { return MakeAgeButton(0, false); }, false, false},
    {"Butn1in", "Butn1in.bmp", PictureKind::kInterface, [] { return MakeAgeButton(0, true); }, false, false},
    {"Butn2out", "Butn2out.bmp", PictureKind::kInterface, [] { return MakeAgeButton(1, false); }, false, false},
    {"Butn2in", "Butn2in.bmp", PictureKind::kInterface, [] { return MakeAgeButton(1, true); }, false, false},
    {"Butn3out", "Butn3out.bmp", PictureKind::kInterface, [] { return MakeAgeButton(2, false); }, false, false},
    {"Butn3in", "Butn3in.bmp", PictureKind::kInterface, [] { return MakeAgeButton(2, true); }, false, false},
    {"ButnTile", "ButnTile.bmp", PictureKind::kInterface, [] { return MakeButtonTile(); }, false, false},
    {"Okbutton", "Okbutton.bmp", PictureKind::kInterface, [] { return MakeOkButton(false); }, false, false},
    {"Okpresed", "Okpresed.bmp", PictureKind::kInterface, [] { return MakeOkButton(true); }, false, false},
    {"Cancelbt", "Cancelbt.bmp", PictureKind::kInterface, [] { return MakeCancelButton(false); }, false, false},
    {"Cancelpr", "Cancelpr.bmp", PictureKind::kInterface, [] { return MakeCancelButton(true); }, false, false},
    {"Left_def", "Left_def.bmp", PictureKind::kInterface, [] { return MakeArrowButton(false, 0); }, false, false},
    {"Leftprsd", "Leftprsd.bmp", PictureKind::kInterface, [] { return MakeArrowButton(false, 1); }, false, false},
    {"Leftgrey", "Leftgrey.bmp", PictureKind::kInterface, [] { return MakeArrowButton(false, 2); }, false, false},
    {"Rite_def", "Rite_def.bmp", PictureKind::kInterface, [] { return MakeArrowButton(true, 0); }, false, false},
    {"Riteprsd", "Riteprsd.bmp", PictureKind::kInterface, [] { return MakeArrowButton(true, 1); }, false, false},
    {"Ritegrey", "Ritegrey.bmp", PictureKind::kInterface, [] { return MakeArrowButton(true, 2); }, false, false},
    {"Paprbkgd", "Paprbkgd.bmp", PictureKind::kInterface, [] { return MakePapersPage(); }, false, true},
    {"Kenlbkgd", "Kenlbkgd.bmp", PictureKind::kInterface, [] { return MakeKennelPage(); }, false, false},
    {"Scenbkgd", "Scenbkgd.bmp", PictureKind::kInterface, [] { return MakeScenePage(); }, false, false},
    {"Growbkgd", "Growbkgd.bmp", PictureKind::kInterface, [] { return MakeGrowthPage(); }, false, true},
    {"Roverbtn", "Roverbtn.bmp", PictureKind::kInterface, [] { return MakeBreedButton(1, false); }, false, true},
    {"Roverprs", "Roverprs.bmp", PictureKind::kInterface, [] { return MakeBreedButton(1, true); }, false, true},
    {"Boxerbtn", "Boxerbtn.bmp", PictureKind::kInterface, [] { return MakeBreedButton(2, false); }, false, true},
    {"Boxerprs", "Boxerprs.bmp", PictureKind::kInterface, [] { return MakeBreedButton(2, true); }, false, true},
    {"Poodlebt", "Poodlebt.bmp", PictureKind::kInterface, [] { return MakeBreedButton(3, false); }, false, true},
    {"Poodlepr", "Poodlepr.bmp", PictureKind::kInterface, [] { return MakeBreedButton(3, true); }, false, true},
    {"EnvPlayfiel", "EnvPlayfiel.bmp", PictureKind::kInterface, [] { return MakeSceneButton(1, false); }, false, true},
    {"Playpres", "Playpres.bmp", PictureKind::kInterface, [] { return MakeSceneButton(1, true); }, false, true},
    {"EnvBeach", "EnvBeach.bmp", PictureKind::kInterface, [] { return MakeSceneButton(2, false); }, false, true},
    {"Beachprs", "Beachprs.bmp", PictureKind::kInterface, [] { return MakeSceneButton(2, true); }, false, true},
    {"EnvBallroom", "EnvBallroom.bmp", PictureKind::kInterface, [] { return MakeSceneButton(3, false); }, false, true},
    {"Ballrprs", "Ballrprs.bmp", PictureKind::kInterface, [] { return MakeSceneButton(3, true); }, false, true},
    {"Bones_0", "Bones_0.bmp", PictureKind::kInterface, [] { return MakeBones(0); }, false, false},
    {"Bones_1", "Bones_1.bmp", PictureKind::kInterface, [] { return MakeBones(1); }, false, false},
    {"Bones_2", "Bones_2.bmp", PictureKind::kInterface, [] { return MakeBones(2); }, false, false},
    {"Bones_3", "Bones_3.bmp", PictureKind::kInterface, [] { return MakeBones(3); }, false, false},
    {"Bones_4", "Bones_4.bmp", PictureKind::kInterface, [] { return MakeBones(4); }, false, false},
    {"Bones_5", "Bones_5.bmp", PictureKind::kInterface, [] { return MakeBones(5); }, false, false},
    {"puphlplo", "puphlplo.bmp", PictureKind::kInterface, [] { return MakeHelpPage(0); }, false, true},
    {"teenhplo", "teenhplo.bmp", PictureKind::kInterface, [] { return MakeHelpPage(1); }, false, true},
    {"adhelplo", "adhelplo.bmp", PictureKind::kInterface, [] { return MakeHelpPage(2); }, false, true},
    {"grhelplo", "grhelplo.bmp", PictureKind::kInterface, [] { return MakeHelpPage(3); }, false, true},
    {"Mishlplo", "Mishlplo.bmp", PictureKind::kInterface, [] { return MakeHelpPage(4); }, false, true},
    {"Rovcerbk", "Rovcerbk.bmp", PictureKind::kInterface, [] { return MakeCertificate(1); }, false, false},
    {"Boxcerbk", "Boxcerbk.bmp", PictureKind::kInterface, [] { return MakeCertificate(2); }, false, false},
    {"Podcerbk", "Podcerbk.bmp", PictureKind::kInterface, [] { return MakeCertificate(3); }, false, false},
    {"Rovrsdef", "Rovrsdef.bmp", PictureKind::kInterface, [] { return MakeSeal(1, false); }, false, true},
    {"Rovrsprs", "Rovrsprs.bmp", PictureKind::kInterface, [] { return MakeSeal(1, true); }, false, true},
    {"Boxrsdef", "Boxrsdef.bmp", PictureKind::kInterface, [] { return MakeSeal(2, false); }, false, true},
    {"Boxrsprs", "Boxrsprs.bmp", PictureKind::kInterface, [] { return MakeSeal(2, true); }, false, true},
    {"Poodlsdf", "Poodlsdf.bmp", PictureKind::kInterface, [] { return MakeSeal(3, false); }, false, true},
    {"Poodlspr", "Poodlspr.bmp", PictureKind::kInterface, [] { return MakeSeal(3, true); }, false, true},
    {"BackTile", "BackTile.bmp", PictureKind::kInterface, [] { return MakeBackTile(); }, false, false},
    {"partytil", "partytil.bmp", PictureKind::kInterface, [] { return MakePartyTile(); }, false, false},
};

// Cursor shapes 0-6 of the program use, in order, 138 (arrow), 137 (flashlight), 139
// (pointing hand), 155 (bone), 157 (open hand), 154 (busy) and 158 (grabbing hand).
constexpr CursorSpot kSpots[] = {
    {138, 2, 2}, {137, 16, 4}, {139, 9, 1}, {155, 16, 16}, {157, 16, 16}, {154, 16, 16},
    {158, 16, 16},
};

}  // namespace

// Gives a view of the whole table in the order written above, without copying a row. The span
// takes its length from the array, so an added or removed row needs no count changed anywhere
// here. The table lives as long as the program, so the view may be kept, and its rows are const,
// so a caller can read them and run their makers but not alter them.
std::span<const Recipe> RecipeBook() { return kRecipes; }

// Walks the table from the top and answers the address of the first row with this name. With
// little more than a hundred rows a plain scan is enough, and the rows can stay grouped by subject
// instead of sorted. Should two rows share a name, the later one would be reached only through
// RecipeBook. The pointer leads into the constant table, so it stays valid and the caller must not
// delete it.
const Recipe* FindRecipe(std::string_view name) {
  // The reference matters: the address returned below must be that of the row in the table. A loop
  // variable held by value would be a copy that is gone once the function returns.
  for (const Recipe& r : kRecipes) {
    // Compares the whole text, capitals included. Come finds only the normal button and not
    // Come_fin, which merely begins the same way; Come.bmp finds nothing, because the ending
    // belongs to the file name; and Staypres finds nothing, because the table spells it staypres.
    if (r.name == name) return &r;
  }
  // Reached when no row matches, which includes an empty name, since no row has one. An unknown
  // name is thus an ordinary answer and not an error raised here, and the caller has to test for
  // null before using the row.
  return nullptr;
}

// Gives the hot spots in the order of the program's cursor shapes, so the position in the span is
// the shape number: shape 1 is the entry {137, 16, 4}, the flashlight, with its spot at x 16, y 4.
// Inserting or sorting entries would therefore give shapes the wrong cursor; a new one goes at the
// end. The first number also links an entry to its picture, as 137 belongs to the row cursor137
// above. That link is by number only, so a new cursor needs an entry in both tables.
std::span<const CursorSpot> CursorSpots() { return kSpots; }

}  // namespace picgen
