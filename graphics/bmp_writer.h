// WriteBmp: saves a surface as an 8-bit BMP file (photographs).
#pragma once

#include <filesystem>

namespace tovik {

class Surface;

// Writes the pixels bottom-up as they lie in memory with the surface's 256 colours: 1078 +
// ImageSize() bytes, through the atomic writer, so a failed write or a crash leaves an existing
// file as it was. 1 without pixels or when the file cannot be written.
int WriteBmp(Surface& surface, const std::filesystem::path& file);

}  // namespace tovik
