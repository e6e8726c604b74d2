// WriteBmp: the 8-bit BMP writer.
#include "graphics/bmp_writer.h"

#include <cstdio>
#include <vector>

#include "graphics/surface.h"
#include "platform/atomic_file.h"
#include "platform/error_log.h"

namespace tovik {
namespace {

// Builds a complete 8-bit BMP in memory and passes it to the atomic writer in one piece. Put16 and
// Put32 append numbers low byte first, as the format requires; Headers uses them for everything
// ahead of the pixels, and WriteBmp adds the surface's bytes.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

std::vector<uint8_t> Headers(const Surface& s) {
  std::vector<uint8_t> b;
  // 14 bytes of file header, 40 of info header and 256 colours of 4 bytes make 1078, which is also
  // the pixel offset written below.
  b.reserve(1078);
  b.push_back('B');
  b.push_back('M');
  Put32(b, uint32_t(s.ImageSize()) + 1078);
  Put32(b, 0);
  Put32(b, 1078);
  Put32(b, 40);
  Put32(b, uint32_t(s.Width()));
  // A positive height declares the rows bottom-up.
  Put32(b, uint32_t(s.Height()));
  Put16(b, 1);
  Put16(b, 8);
  for (uint32_t v : {0u, 0u, 0u, 0u, 256u, 256u}) Put32(b, v);
  for (const ColorEntry& c : s.ColorTable()) {
    b.insert(b.end(), {c.blue, c.green, c.red, 0});
  }
  return b;
}

}  // namespace

int WriteBmp(Surface& surface, const std::filesystem::path& file, std::string* reason) {
  // Flushing first brings any pending conversion into the bits before they are copied.
  if (surface.Flush() != 0 || !surface.HasPixels()) {
    if (reason) *reason = "there is no picture to save";
    return 1;
  }
  std::vector<uint8_t> bytes = Headers(surface);
  bytes.insert(bytes.end(), surface.Bits(), surface.Bits() + surface.ImageSize());
  std::string why;
  if (WriteFileAtomically(file.string(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &why) != 0) {
    LogError("photograph %s: could not be written: %s", file.c_str(), why.c_str());
    if (reason) *reason = why;
    return 1;
  }
  return 0;
}

}  // namespace tovik
