// Engine shots as cut-outs: the pictures picshot renders of the dogs and scenes, read back
// through the program's bitmap reader and scaled into the interface pictures.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "tools/picgen/paint/canvas.h"

namespace picgen {

// A picture with coverage: 1 where the subject is, 0 where the shot was empty; the dog's
// shadow has a coverage of its own.
struct Cutout {
  Image colour;                // linear light; black where nothing is
  std::vector<float> cover;    // 0..1 per pixel, rows from the top
  std::vector<float> shadow;   // 0..1 per pixel
  int Width() const { return colour.Width(); }
  int Height() const { return colour.Height(); }
};

// Where picshot wrote its shots; the recipes that use them need it set.
void SetShotFolder(const std::filesystem::path& folder);

// Reads the shot "<name>.bmp". Dog shots (keyed) leave their background out and keep the
// shadow apart; scene shots are opaque. Stops the program with a message when the shot is
// missing or unreadable: a picture without its shot would be wrong, not merely plain.
Cutout LoadShot(std::string_view name, bool keyed);

// The subject's box (pixels covered or shadowed), so a shot can be framed on what it shows.
Box SubjectBounds(const Cutout& shot);

// Draws the part src of the shot scaled to fill box exactly (averaging the pixels each
// target pixel covers), with the shadow as a darkening of shadowOpacity; mirrored if flip.
void DrawShot(Canvas& canvas, const Cutout& shot, const Box& src, const Box& box,
              float shadowOpacity = 0.35f, bool flip = false);

// The subject scaled to fit inside box keeping its shape, centred across and standing on the
// box's bottom edge.
void DrawShotFitted(Canvas& canvas, const Cutout& shot, const Box& box, float shadowOpacity = 0.35f,
                    bool flip = false);

}  // namespace picgen
