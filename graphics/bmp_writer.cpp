// WriteBmp: the 8-bit BMP writer.
#include "graphics/bmp_writer.h"

#include <cstdio>
#include <system_error>
#include <vector>

#include "graphics/surface.h"
#include "platform/error_log.h"

namespace tovik {
namespace {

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
  b.reserve(1078);
  b.push_back('B');
  b.push_back('M');
  Put32(b, uint32_t(s.ImageSize()) + 1078);
  Put32(b, 0);
  Put32(b, 1078);
  Put32(b, 40);
  Put32(b, uint32_t(s.Width()));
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

int WriteBmp(Surface& surface, const std::filesystem::path& file) {
  if (surface.Flush() != 0) return 1;
  const std::vector<uint8_t> headers = Headers(surface);
  std::filesystem::path temp = file;
  temp += ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (f == nullptr) {
    LogError("photograph %s: cannot be created", file.c_str());
    return 1;
  }
  bool ok = std::fwrite(headers.data(), 1, headers.size(), f) == headers.size() &&
            std::fwrite(surface.Bits(), 1, size_t(surface.ImageSize()), f) ==
                size_t(surface.ImageSize());
  ok = (std::fclose(f) == 0) && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, file, ec);
  if (!ok || ec) {
    LogError("photograph %s: could not be written", file.c_str());
    std::filesystem::remove(temp, ec);
    return 1;
  }
  return 0;
}

}  // namespace tovik
