// Scene previews: a rough rendering of a floor pyramid and panorama the way the program draws
// them (per-row floor rays with level choice, a cylinder above the horizon), with a football
// and a dog-sized shape for judging the texture scale.
#pragma once

#include <string>

namespace picgen {

struct PreviewView {
  float heading = 0;      // degrees about the vertical
  float elevation = 10;   // degrees above the look-at point
  float distance = 20;    // world units from the look-at point (the origin)
  float focal = 120;      // millimetres against 35 mm over 320 reference pixels
  int width = 640, height = 480;
};

// Renders scene ("playfield", "beach" or "ballroom") to an 8-bit BMP file.
bool WriteScenePreview(const std::string& scene, const PreviewView& view, const std::string& path);

}  // namespace picgen
