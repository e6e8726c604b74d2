// WriteBmp: saves a surface as an 8-bit BMP file (photographs).
#pragma once

#include <filesystem>
#include <string>

namespace tovik {

class Surface;

// Writes the pixels bottom-up as they lie in memory with the surface's 256 colours: 1078 +
// ImageSize() bytes. The file is written through the atomic writer, so a failed write leaves
// an existing file as it was. 1 without pixels or when the file cannot be written, with the
// reason in *reason when it is not null.
int WriteBmp(Surface& surface, const std::filesystem::path& file, std::string* reason = nullptr);

}  // namespace tovik
