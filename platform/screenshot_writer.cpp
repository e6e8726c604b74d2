// Screenshot files: an uncompressed 24-bit BMP, or a PNG whose deflate stream uses stored blocks.
#include "platform/screenshot_writer.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/error_log.h"

namespace tovik {
namespace {

// Encodes a picture fully in memory and then hands the bytes to the atomic file writer.
// WriteScreenshot checks the size, then picks EncodePng or EncodeBmp by extension; both take the
// pixels as 0x00RRGGBB, top row first. Byte order differs by use: the BMP fields and the lengths
// of the stored deflate blocks are little-endian, while PNG's chunk fields and the Adler-32 sum
// are big-endian.
void Put16(std::vector<uint8_t>* b, uint32_t v) {
  b->push_back(v & 0xFF);
  b->push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>* b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void Put32Big(std::vector<uint8_t>* b, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b->push_back((v >> s) & 0xFF);
}

std::vector<uint8_t> EncodeBmp(std::span<const uint32_t> px, int32_t w, int32_t h) {
  // Rows are padded to a multiple of 4 bytes: width 5 gives 15 + 3 = 18, rounded down to 16, so
  // one zero byte follows each row.
  const uint32_t stride = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
  const uint32_t image = stride * static_cast<uint32_t>(h);
  std::vector<uint8_t> b;
  b.reserve(54 + image);
  b.push_back('B');
  b.push_back('M');
  Put32(&b, 54 + image);
  Put32(&b, 0);
  Put32(&b, 54);
  Put32(&b, 40);
  Put32(&b, static_cast<uint32_t>(w));
  Put32(&b, static_cast<uint32_t>(h));  // positive: bottom row first
  Put16(&b, 1);
  Put16(&b, 24);
  for (int i = 0; i < 6; ++i) Put32(&b, i == 1 ? image : 0);
  for (int32_t y = h - 1; y >= 0; --y) {
    for (int32_t x = 0; x < w; ++x) {
      uint32_t v = px[static_cast<size_t>(y) * w + x];
      b.push_back(v & 0xFF);
      b.push_back((v >> 8) & 0xFF);
      b.push_back((v >> 16) & 0xFF);
    }
    for (uint32_t p = static_cast<uint32_t>(w) * 3; p < stride; ++p) b.push_back(0);
  }
  return b;
}

// Inverting on entry and exit lets an earlier result be passed as crc to continue the sum over
// more bytes.
uint32_t Crc32(const uint8_t* d, size_t n, uint32_t crc = 0) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ d[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void PutChunk(std::vector<uint8_t>* out, const char* type, const std::vector<uint8_t>& data) {
  Put32Big(out, static_cast<uint32_t>(data.size()));
  // Taken after the length field, because the CRC covers the type and the data but not the length.
  size_t start = out->size();
  out->insert(out->end(), type, type + 4);
  out->insert(out->end(), data.begin(), data.end());
  Put32Big(out, Crc32(out->data() + start, out->size() - start));
}

std::vector<uint8_t> EncodePng(std::span<const uint32_t> px, int32_t w, int32_t h) {
  std::vector<uint8_t> raw;  // filter byte 0, then RGB per row
  raw.reserve(static_cast<size_t>(h) * (w * 3 + 1));
  for (int32_t y = 0; y < h; ++y) {
    raw.push_back(0);
    for (int32_t x = 0; x < w; ++x) {
      uint32_t v = px[static_cast<size_t>(y) * w + x];
      raw.push_back((v >> 16) & 0xFF);
      raw.push_back((v >> 8) & 0xFF);
      raw.push_back(v & 0xFF);
    }
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  uint32_t a = 1, b = 0;  // Adler-32 of the raw bytes
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  size_t pos = 0;
  do {
    // A stored block's length field has 16 bits, so longer data is split: 70000 bytes become a
    // block of 65535 with flag 0 and a last one of 4465 with flag 1.
    size_t n = std::min<size_t>(65535, raw.size() - pos);
    z.push_back(pos + n == raw.size() ? 1 : 0);
    Put16(&z, static_cast<uint32_t>(n));
    Put16(&z, static_cast<uint32_t>(~n & 0xFFFF));
    z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
    pos += n;
  } while (pos < raw.size());
  Put32Big(&z, (b << 16) | a);
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<uint8_t> ihdr;
  Put32Big(&ihdr, static_cast<uint32_t>(w));
  Put32Big(&ihdr, static_cast<uint32_t>(h));
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, filter 0, no interlace
  PutChunk(&out, "IHDR", ihdr);
  PutChunk(&out, "IDAT", z);
  PutChunk(&out, "IEND", {});
  return out;
}

}  // namespace

bool WriteScreenshot(const std::filesystem::path& path, std::span<const uint32_t> pixels,
                     int32_t width, int32_t height) {
  // The signs are tested first, so the product is taken of positive numbers, in size_t rather than
  // int. This check keeps the encoders' pixel indexing inside the span; extra pixels are ignored.
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height) {
    LogError("screenshot %s: no picture of %d x %d to write", path.c_str(), width, height);
    return false;
  }
  std::string ext = path.extension().string();
  // tolower needs a value in the unsigned char range, hence the inner cast. ".PNG" and ".png" both
  // choose PNG.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::vector<uint8_t> bytes =
      ext == ".png" ? EncodePng(pixels, width, height) : EncodeBmp(pixels, width, height);
  std::string why;
  if (WriteFileAtomically(path.string(),
                          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                          &why) != 0) {
    LogError("screenshot %s: cannot write the file: %s", path.c_str(), why.c_str());
    return false;
  }
  return true;
}

}  // namespace tovik
