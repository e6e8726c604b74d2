// picgen: makes the program's pictures from the recipe book at build time.
//   picgen <recipe> <file>          writes one picture ("picgen fieldmip data/Bitmaps/fieldmip.bmp")
//   picgen --shots <folder> <recipe> <file>
//                                   the same for a picture made from picshot's renders
//   picgen cursors.txt <file>       writes the cursor hot spots, one "id hotx hoty" per line
//   picgen --icon <size> <file>     the program's icon, size pixels square, as an RGBA PNG
//   picgen --list                   prints the recipe names
//   picgen --specimen <file>        shows every letter of the stroke lettering
//   picgen --preview <scene> <file> [heading elevation distance focal width height]
//                                   renders a rough view of a scene's floor and panorama
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/picgen/paint/picture_layouts.h"
#include "tools/picgen/paint/png_file.h"
#include "tools/picgen/paint/stroke_font.h"
#include "tools/picgen/preview.h"
#include "tools/picgen/recipes/recipe_book.h"
#include "tools/picgen/recipes/shot_cutout.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: picgen <recipe> <file> | cursors.txt <file> | --icon <size> <file> | --list | "
               "--preview <playfield|beach|ballroom> <file> [heading elevation distance focal "
               "width height]\n");
  return 2;
}

int WriteCursorSpots(const char* path) {
  FILE* f = std::fopen(path, "w");
  if (!f) {
    std::fprintf(stderr, "picgen: cannot create %s\n", path);
    return 1;
  }
  std::fprintf(f, "# id hotx hoty: cursor hot spots in pixels from the top left\n");
  for (const picgen::CursorSpot& s : picgen::CursorSpots()) {
    std::fprintf(f, "%d %d %d\n", s.id, s.hotX, s.hotY);
  }
  return std::fclose(f) == 0 ? 0 : 1;
}

int Preview(int argc, char** argv) {
  if (argc < 4) return Usage();
  picgen::PreviewView view;
  float* fields[] = {&view.heading, &view.elevation, &view.distance, &view.focal};
  for (int i = 0; i < 4 && 4 + i < argc; ++i) *fields[i] = std::strtof(argv[4 + i], nullptr);
  if (argc > 8) view.width = std::atoi(argv[8]);
  if (argc > 9) view.height = std::atoi(argv[9]);
  return picgen::WriteScenePreview(argv[2], view, argv[3]) ? 0 : 1;
}

int Icon(const char* size_text, const char* path) {
  const int size = std::atoi(size_text);
  if (size < 8 || size > 1024) return Usage();
  picgen::Image picture, coverage;
  picgen::PaintIcon(size, &picture, &coverage);
  return picgen::WritePngRgba(picture, coverage, path) ? 0 : 1;
}

int Specimen(const char* path) {
  const char* lines[] = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz",
                         "0123456789 .,:!?-'()/", "Good boy! Sit, stay, jump (2 days left)."};
  picgen::Image picture(900, 280, picgen::FromSrgb8(250, 244, 226));
  picgen::Canvas canvas(picture, false, false);
  picgen::TextStyle style;
  style.size = 40;
  for (int i = 0; i < 4; ++i) {
    picgen::DrawText(canvas, lines[i], 20, 60.0f + i * 62, style, picgen::FromSrgb8(16, 32, 84));
  }
  return picgen::WriteBmp8(picgen::MakeInterfacePicture(picture, 0), path) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string_view(argv[1]) == "--shots") {
    picgen::SetShotFolder(argv[2]);
    argv[2] = argv[0];
    argv += 2;
    argc -= 2;
  }
  if (argc >= 2 && std::string_view(argv[1]) == "--list") {
    for (const picgen::Recipe& r : picgen::RecipeBook()) std::printf("%.*s\n", int(r.name.size()), r.name.data());
    return 0;
  }
  if (argc >= 2 && std::string_view(argv[1]) == "--preview") return Preview(argc, argv);
  if (argc == 4 && std::string_view(argv[1]) == "--icon") return Icon(argv[2], argv[3]);
  if (argc == 3 && std::string_view(argv[1]) == "--specimen") return Specimen(argv[2]);
  if (argc != 3) return Usage();
  if (std::string_view(argv[1]) == "cursors.txt") return WriteCursorSpots(argv[2]);
  const picgen::Recipe* recipe = picgen::FindRecipe(argv[1]);
  if (!recipe) {
    std::fprintf(stderr, "picgen: no recipe named %s (see picgen --list)\n", argv[1]);
    return 1;
  }
  return picgen::WriteBmp8(recipe->make(), argv[2]) ? 0 : 1;
}
