// PackedDib: a Windows device-independent bitmap read and checked; the BMP reader.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/color_entry.h"

namespace tovik {

// Header fields as the program uses them (BITMAPINFOHEADER form; OS/2 headers are converted).
struct DibHeader {
  int32_t width = 0;
  int32_t height = 0;  // as stored: negative for a top-down bitmap
  uint16_t bit_count = 0;
  uint32_t compression = 0;  // 0 plain, 1 RLE8, 3 bit fields
  uint32_t size_image = 0;   // pixel bytes; filled in when the file leaves it 0
  uint32_t colors_used = 0;  // filled in as 2^bit_count for 8 bits or fewer when 0
  uint32_t header_size = 0;  // as stored: 12 for an OS/2 core header
  uint32_t color_count = 0;  // entries in the file's colour table
  std::vector<ColorEntry> colors;  // the first min(color_count, 256) entries, flags 0
  size_t data_offset = 0;          // where the pixel bytes start, from the file's start
};

inline constexpr uint32_t kBiRgb = 0;
inline constexpr uint32_t kBiRle8 = 1;
inline constexpr uint32_t kBiBitFields = 3;

// A bitmap ready for conversion: the header and its pixels as bottom-up rows of
// RowBytes(header) bytes (RLE8 bitmaps are decoded into 8-bit rows when read).
struct PackedDib {
  DibHeader header;
  int32_t width = 0;
  int32_t height = 0;  // rows, always positive
  uint16_t bits = 0;   // 4 or 8
  bool top_down = false;
  std::vector<uint8_t> pixels;

  // Bytes per stored row: rows are padded to 4 bytes.
  size_t RowBytes() const { return ((size_t(bits) * size_t(width) + 31) >> 5) * 4; }
  // Row f counted from the top of the picture.
  const uint8_t* Row(int f) const {
    const int stored = top_down ? f : height - 1 - f;
    return pixels.data() + size_t(stored) * RowBytes();
  }
};

// Limits of what the reader accepts.
inline constexpr int32_t kMaxDibSide = 16384;
inline constexpr size_t kMaxDibFileBytes = size_t{64} << 20;

// Reads the header and colour table from a BMP file image (with or without the 14-byte
// file header). Refuses truncated or lying headers with a logged reason naming name.
std::optional<DibHeader> ReadDibHeader(std::span<const uint8_t> bytes, std::string_view name);

// Reads the whole bitmap. Only 4-bit, 8-bit and RLE8 pixels are accepted; other formats,
// short pixel data and RLE streams that run past the picture are refused or clipped with a
// logged reason.
std::shared_ptr<const PackedDib> ParseDib(std::span<const uint8_t> bytes, std::string_view name);

// Reads a data file ("Bitmaps\x.bmp") through the data resolver, then ParseDib.
std::shared_ptr<const PackedDib> ReadDib(std::string_view name);

// Reads a whole file of at most max_bytes; nullopt (logged) when it cannot be read.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t max_bytes);

}  // namespace tovik
