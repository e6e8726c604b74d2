// Writing a full-colour picture with transparency as a PNG file (the desktop's icons).
#pragma once

#include <string>

#include "tools/picgen/paint/image.h"

namespace picgen {

// Writes picture (linear light, painted over black) with the opacity of coverage's red
// channel (0..1) as an 8-bit RGBA PNG; the colours are divided back out of the black so the
// edges blend on any background. Answers false, having said why, when the file cannot be written.
bool WritePngRgba(const Image& picture, const Image& coverage, const std::string& path);

}  // namespace picgen
