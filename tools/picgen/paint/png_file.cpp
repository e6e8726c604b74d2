// PNG writing: the RGBA rows, filter 0, deflated by zlib, in IHDR, IDAT and IEND chunks.
#include "tools/picgen/paint/png_file.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "tools/picgen/paint/color.h"

namespace picgen {
namespace {

// Builds a whole PNG in memory and writes it in one go. WritePngRgba has Rows turn the picture
// into scanlines, deflates them, and appends three chunks to the signature through PutChunk, which
// uses Put32 for the length and the checksum. Put32 emits the highest byte first, as PNG requires,
// whatever the machine's byte order.
void Put32(std::vector<uint8_t>* out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>* out, const char* type, const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out->size();
  out->insert(out->end(), type, type + 4);
  out->insert(out->end(), data.begin(), data.end());
  // The checksum covers the type and the data but not the length, so start is taken after the
  // length has gone in.
  Put32(out, static_cast<uint32_t>(crc32(0, out->data() + start, static_cast<uInt>(out->size() - start))));
}

std::vector<uint8_t> Rows(const Image& picture, const Image& coverage) {
  std::vector<uint8_t> raw;
  raw.reserve(size_t(picture.Height()) * (picture.Width() * 4 + 1));
  for (int y = 0; y < picture.Height(); ++y) {
    raw.push_back(0);
    for (int x = 0; x < picture.Width(); ++x) {
      const float a = std::clamp(coverage.At(x, y).r, 0.0f, 1.0f);
      const Rgb p = picture.At(x, y);
      // Undoes the blend over black while the values are still linear, before the sRGB encoding:
      // 0.25 at coverage 0.5 becomes 0.5. Zero coverage has no colour to recover and would divide
      // by zero.
      const Rgb8 c = a > 0 ? ToSrgb8({p.r / a, p.g / a, p.b / a}) : Rgb8{};
      raw.insert(raw.end(), {c.r, c.g, c.b, static_cast<uint8_t>(a * 255.0f + 0.5f)});
    }
  }
  return raw;
}

}  // namespace

bool WritePngRgba(const Image& picture, const Image& coverage, const std::string& path) {
  const std::vector<uint8_t> raw = Rows(picture, coverage);
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) {
    std::fprintf(stderr, "picgen: cannot compress %s\n", path.c_str());
    return false;
  }
  // compressBound gave the worst-case size and compress2 has replaced it with the real length, so
  // the spare tail is dropped before it can end up in IDAT.
  packed.resize(packed_size);
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<uint8_t> header;
  Put32(&header, static_cast<uint32_t>(picture.Width()));
  Put32(&header, static_cast<uint32_t>(picture.Height()));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filter 0, no interlace
  PutChunk(&out, "IHDR", header);
  PutChunk(&out, "IDAT", packed);
  PutChunk(&out, "IEND", {});
  FILE* f = std::fopen(path.c_str(), "wb");
  bool ok = f && std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // Buffered bytes may reach the file only at fclose, so its failure counts as a failed write too.
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok) std::fprintf(stderr, "picgen: cannot write %s\n", path.c_str());
  return ok;
}

}  // namespace picgen
