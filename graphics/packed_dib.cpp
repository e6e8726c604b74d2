// The BMP reader: file header, the three header forms, colour table, plain and RLE8 pixels.
#include "graphics/packed_dib.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "graphics/detail/resource_bitmap.h"
#include "platform/data_files.h"
#include "platform/error_log.h"
#include "platform/resources.h"

namespace tovik {
namespace {

// Turns the bytes of a BMP, taken from a data file or a resource, into a PackedDib holding 4-bit
// or 8-bit pixel rows. ReadDib finds the bytes and passes them to ParseDib, which runs
// ReadDibHeader, CheckFormat, one of the two pixel readers and then CheckIndices. The order
// matters, because later steps do arithmetic that relies on limits proved earlier, such as sides
// of at most 16384 and a data offset inside the bytes. A refusal while parsing is logged and comes
// back as an empty result.
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
// Each byte is widened before its shift, so a top byte of 128 or more never reaches the sign bit
// of an int. Bytes 40, 0, 0, 0 give 40.
uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

std::string Name(std::string_view name) { return std::string(name); }

bool KnownHeaderSize(uint32_t size) {
  static constexpr uint32_t kSizes[] = {12, 16, 40, 52, 56, 64, 108, 124};
  return std::find(std::begin(kSizes), std::end(kSizes), size) != std::end(kSizes);
}

// Reads the fields after the size: OS/2 core headers have 16-bit sizes, the others 32-bit
// fields of which only those present in the stored size are read.
void ReadHeaderFields(const uint8_t* h, uint32_t size, DibHeader* d) {
  // The caller has checked that size bytes are present, and the smallest other form has 16, enough
  // for the reads up to h + 15. Fields beyond a short header keep their zero defaults, so a
  // 16-byte header counts as uncompressed.
  if (size == 12) {
    d->width = Le16(h + 4);
    d->height = Le16(h + 6);
    d->bit_count = Le16(h + 10);
    return;
  }
  d->width = int32_t(Le32(h + 4));
  d->height = int32_t(Le32(h + 8));
  d->bit_count = Le16(h + 14);
  if (size >= 20) d->compression = Le32(h + 16);
  if (size >= 24) d->size_image = Le32(h + 20);
  if (size >= 36) d->colors_used = Le32(h + 32);
}

bool CheckSizes(const DibHeader& d, const std::string& name) {
  static constexpr uint16_t kBits[] = {1, 4, 8, 16, 24, 32};
  if (std::find(std::begin(kBits), std::end(kBits), d.bit_count) == std::end(kBits)) {
    LogError("bitmap %s: %u bits per pixel; expected 1, 4, 8, 16, 24 or 32", name.c_str(),
             unsigned{d.bit_count});
    return false;
  }
  // Widened before negating, since the lowest 32-bit height has no positive 32-bit counterpart.
  // The limit on h is what later lets ParseDib negate the stored height in 32 bits.
  const int64_t h = d.height < 0 ? -int64_t{d.height} : d.height;
  if (d.width <= 0 || d.width > kMaxDibSide || h == 0 || h > kMaxDibSide) {
    LogError("bitmap %s: size %d x %d; expected 1 to %d pixels a side", name.c_str(), d.width,
             d.height, kMaxDibSide);
    return false;
  }
  return true;
}

}  // namespace

std::optional<DibHeader> ReadDibHeader(std::span<const uint8_t> bytes, std::string_view name_view) {
  const std::string name = Name(name_view);
  const size_t size = bytes.size();
  size_t pos = 0;
  size_t file_offset = 0;
  // A bare bitmap header cannot pass for a file header: its first two bytes are the low half of
  // its size, and none of the known sizes spells "BM" there.
  const bool file_header = size >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
  if (file_header) {
    if (size < 14) {
      LogError("bitmap %s: file header cut short (%zu bytes of 14)", name.c_str(), size);
      return std::nullopt;
    }
    file_offset = Le32(bytes.data() + 10);
    pos = 14;
  }
  if (size < pos + 4) {
    LogError("bitmap %s: no bitmap header after byte %zu", name.c_str(), pos);
    return std::nullopt;
  }
  DibHeader d;
  d.header_size = Le32(bytes.data() + pos);
  if (!KnownHeaderSize(d.header_size)) {
    LogError("bitmap %s: header size %u; expected 12, 16, 40, 52, 56, 64, 108 or 124",
             name.c_str(), d.header_size);
    return std::nullopt;
  }
  if (size < pos + d.header_size) {
    LogError("bitmap %s: header cut short (%zu bytes of %u)", name.c_str(), size - pos,
             d.header_size);
    return std::nullopt;
  }
  ReadHeaderFields(bytes.data() + pos, d.header_size, &d);
  if (!CheckSizes(d, name)) return std::nullopt;

  size_t table = pos + d.header_size;
  // Larger headers carry the masks within their own size; after a 40-byte header they are 12 extra
  // bytes that push the colour table back.
  if (d.compression == kBiBitFields && d.header_size == 40) table += 12;  // the three masks
  const size_t entry = d.header_size == 12 ? 3 : 4;
  // Held in 64 bits so that a huge stored count times the entry size cannot wrap before the limit
  // of 256 is tested. With no stored count, 8-bit pixels get 256 entries and 24-bit pixels none.
  uint64_t n = d.colors_used != 0 ? d.colors_used : (d.bit_count <= 8 ? 1u << d.bit_count : 0);
  // OS/2 core files may hold fewer entries than 2^bits: the pixels then start earlier.
  if (d.header_size == 12 && file_header && file_offset > table && table + n * entry > file_offset) {
    // For example, a table at byte 26 with pixels at byte 74 leaves 48 bytes, so 16 three-byte
    // entries instead of 256.
    n = (file_offset - table) / entry;
  }
  if (n > 256) {
    LogError("bitmap %s: colour count %llu; expected at most 256", name.c_str(),
             static_cast<unsigned long long>(n));
    return std::nullopt;
  }
  const size_t table_end = table + size_t(n) * entry;
  if (table_end > size) {
    LogError("bitmap %s: colour table of %llu entries runs past the end of the file",
             name.c_str(), static_cast<unsigned long long>(n));
    return std::nullopt;
  }
  d.color_count = uint32_t(n);
  for (size_t i = 0; i < n; ++i) {
    // The file stores blue first, then green and red, so the bytes are swapped into ColorEntry's
    // order. A fourth byte, where present, is dropped.
    const uint8_t* e = bytes.data() + table + i * entry;
    d.colors.push_back(ColorEntry{e[2], e[1], e[0], 0});
  }
  d.data_offset = file_header ? file_offset : table_end;
  // Keeps data_offset at or below size, so the pixel readers can subtract it without wrapping.
  // Without a file header the offset is table_end, which was tested above.
  if (file_header && (file_offset < table_end || file_offset > size)) {
    LogError("bitmap %s: pixel data offset %zu; expected %zu to %zu (after the colour table)",
             name.c_str(), file_offset, table_end, size);
    return std::nullopt;
  }
  // Rows are rounded up to whole 32-bit words: 5 pixels of 8 bits are 40 bits, which take 2 words
  // or 8 bytes. At the largest side and 32 bits the total is 2^30 bytes, so it fits size_image.
  const uint64_t row_bytes = ((uint64_t{d.bit_count} * uint64_t(d.width) + 31) >> 5) * 4;
  const uint64_t rows = d.height < 0 ? -int64_t{d.height} : d.height;
  if (d.size_image == 0) {
    // The packed length cannot be worked out from the picture's size, so everything up to the end
    // of the bytes is taken as RLE8 data.
    d.size_image = d.compression == kBiRle8 ? uint32_t(size - d.data_offset)
                                            : uint32_t(row_bytes * rows);
  }
  // color_count keeps the number of entries really read, so for a shortened OS/2 table the two
  // counts differ.
  if (d.colors_used == 0 && d.bit_count <= 8) d.colors_used = 1u << d.bit_count;
  return d;
}

namespace {

bool CheckFormat(const DibHeader& d, const std::string& name) {
  const bool rle8 = d.compression == kBiRle8;
  if ((d.bit_count != 4 && d.bit_count != 8) || (d.compression != kBiRgb && !rle8) ||
      (rle8 && d.bit_count != 8)) {
    LogError("bitmap %s: %u-bit pixels with compression %u; expected 4-bit, 8-bit or RLE8",
             name.c_str(), unsigned{d.bit_count}, d.compression);
    return false;
  }
  // Rle8Decoder counts its lines from the bottom, matching the stored order of a bottom-up picture
  // only.
  if (rle8 && d.height < 0) {
    LogError("bitmap %s: a top-down RLE8 bitmap; expected bottom-up rows", name.c_str());
    return false;
  }
  return true;
}

bool ReadPlainPixels(std::span<const uint8_t> bytes, const std::string& name, PackedDib* dib) {
  // The padding of the last row counts too, so a file that leaves it out is refused. Bytes beyond
  // need are ignored.
  const size_t need = dib->RowBytes() * size_t(dib->height);
  const size_t have = bytes.size() - dib->header.data_offset;
  if (have < need) {
    LogError("bitmap %s: pixel data cut short (%zu bytes of %zu)", name.c_str(), have, need);
    return false;
  }
  const uint8_t* start = bytes.data() + dib->header.data_offset;
  dib->pixels.assign(start, start + need);
  return true;
}

// Decodes RLE8 into 8-bit bottom-up rows. Pixels that would land outside the picture make
// the file bad: it is refused rather than drawn half.
class Rle8Decoder {
 public:
  Rle8Decoder(PackedDib* dib, const std::string& name) : dib_(dib), name_(name) {}

  bool Decode(std::span<const uint8_t> in) {
    size_t i = 0;
    bool ended = false;
    // Codes come in byte pairs, so a lone last byte is ignored.
    while (!ended && i + 1 < in.size()) {
      const uint8_t count = in[i], value = in[i + 1];
      i += 2;
      if (count > 0) {
        if (!Run(count, value)) return false;
      } else if (value == 0) {
        // End of line. The position may move past the top row here; only a later write there is
        // refused.
        x_ = 0;
        ++line_;
      } else if (value == 1) {
        ended = true;
      } else if (value == 2) {
        if (i + 2 > in.size()) return Cut();
        // A jump right and up that writes nothing, so the skipped pixels keep index 0. The next
        // run or literal checks the new position.
        x_ += in[i];
        line_ += in[i + 1];
        i += 2;
      } else {
        if (i + value > in.size()) return Cut();
        if (!Literal(in.subspan(i, value))) return false;
        // Literals are padded to an even length: 3 pixels take 4 bytes. The check above covers
        // only the pixels, so a missing last pad byte is tolerated and just ends the loop.
        i += value + (value & 1);
      }
    }
    if (!ended) {
      LogError("bitmap %s: RLE8 data has no end-of-bitmap mark; the rest stays blank",
               name_.c_str());
    }
    return true;
  }

 private:
  // Tested against the width rather than RowBytes, so row padding is never written. In a picture
  // 100 wide, a run of 3 at column 98 would end at 101 and is refused.
  bool Outside(int64_t count) const {
    return line_ >= dib_->height || x_ + count > dib_->width;
  }
  bool Overrun() {
    LogError("bitmap %s: RLE8 data runs past the picture (line %lld, column %lld of %d x %d)",
             name_.c_str(), static_cast<long long>(line_), static_cast<long long>(x_),
             dib_->width, dib_->height);
    return false;
  }
  bool Cut() {
    LogError("bitmap %s: RLE8 data cut short", name_.c_str());
    return false;
  }
  uint8_t* At() { return dib_->pixels.data() + size_t(line_) * dib_->RowBytes() + size_t(x_); }
  bool Run(int count, uint8_t value) {
    if (Outside(count)) return Overrun();
    std::memset(At(), value, count);
    x_ += count;
    return true;
  }
  bool Literal(std::span<const uint8_t> run) {
    if (Outside(int64_t(run.size()))) return Overrun();
    std::memcpy(At(), run.data(), run.size());
    x_ += int64_t(run.size());
    return true;
  }

  PackedDib* dib_;
  // Held by reference, so the string must outlive the decoder.
  const std::string& name_;
  int64_t x_ = 0;
  int64_t line_ = 0;  // counted from the bottom
};

bool ReadRle8Pixels(std::span<const uint8_t> bytes, const std::string& name, PackedDib* dib) {
  const size_t have = bytes.size() - dib->header.data_offset;
  if (dib->header.size_image > have) {
    LogError("bitmap %s: RLE8 data cut short (%zu bytes of %u)", name.c_str(), have,
             dib->header.size_image);
    return false;
  }
  // A run can stand for a whole row, but a picture far larger than its data is a lie.
  const size_t decoded = dib->RowBytes() * size_t(dib->height);
  // Up to 1 MiB of pixels is accepted whatever the data size; beyond that, each data byte may
  // account for 256 pixels. A 2048 x 1024 picture needs at least 8192 bytes.
  if (decoded > std::max<size_t>(size_t{1} << 20, size_t{dib->header.size_image} * 256)) {
    LogError("bitmap %s: %d x %d pixels from %u bytes of RLE8 data; refused", name.c_str(),
             dib->width, dib->height, dib->header.size_image);
    return false;
  }
  // Filled with index 0 first, because jumps, short lines and a missing end mark leave pixels
  // unwritten.
  dib->pixels.assign(decoded, 0);
  Rle8Decoder decoder(dib, name);
  return decoder.Decode(bytes.subspan(dib->header.data_offset, dib->header.size_image));
}

// A pixel naming a colour the table does not hold means the colour count lies.
bool CheckIndices(const PackedDib& dib, const std::string& name) {
  const uint32_t n = dib.header.color_count;
  // With a full table, 16 entries for 4 bits or 256 for 8, no index can be out of range and the
  // scan is skipped.
  if (n >= (1u << dib.bits)) return true;
  unsigned highest = 0;
  for (int f = 0; f < dib.height; ++f) {
    const uint8_t* row = dib.Row(f);
    for (int x = 0; x < dib.width; ++x) {
      // In 4-bit rows the left pixel of a pair is the high half of the byte: x = 5 reads the low
      // half of byte 2.
      const unsigned v = dib.bits == 8 ? row[x] : ((x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4);
      highest = std::max(highest, v);
    }
  }
  if (highest < n) return true;
  LogError("bitmap %s: pixel index %u beyond the colour table of %u entries", name.c_str(),
           highest, n);
  return false;
}

}  // namespace

std::shared_ptr<const PackedDib> ParseDib(std::span<const uint8_t> bytes,
                                          std::string_view name_view) {
  const std::string name = Name(name_view);
  std::optional<DibHeader> header = ReadDibHeader(bytes, name_view);
  if (!header || !CheckFormat(*header, name)) return nullptr;
  auto dib = std::make_shared<PackedDib>();
  // The header moves into the result and keeps its signed height, while dib->height holds the
  // positive row count and top_down the sign.
  dib->header = std::move(*header);
  dib->width = dib->header.width;
  dib->top_down = dib->header.height < 0;
  dib->height = dib->top_down ? -dib->header.height : dib->header.height;
  dib->bits = dib->header.bit_count;
  const bool ok = dib->header.compression == kBiRle8 ? ReadRle8Pixels(bytes, name, dib.get())
                                                     : ReadPlainPixels(bytes, name, dib.get());
  if (!ok || !CheckIndices(*dib, name)) return nullptr;
  return dib;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, size_t max_bytes) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    LogError("file %s: cannot be opened for reading", path.c_str());
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  size_t got = 0;
  bool too_big = false;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    // Tested before appending, so the vector never holds more than max_bytes; a file of exactly
    // that size passes. An empty file yields an empty vector, not nullopt.
    if (bytes.size() + got > max_bytes) {
      too_big = true;
      break;
    }
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  // The loop also ends on a read error, and the stream's error flag has to be read before fclose.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (too_big || failed) {
    LogError("file %s: %s", path.c_str(),
             too_big ? "larger than a data file may be" : "read error");
    return std::nullopt;
  }
  return bytes;
}

std::shared_ptr<const PackedDib> ReadDib(std::string_view name) {
  // A resolved data file is final: if reading or parsing it fails, the resource is not tried in
  // its place.
  if (std::optional<std::filesystem::path> path = ResolveDataFile(name)) {
    std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path->string(), kMaxDibFileBytes);
    if (!bytes) return nullptr;
    return ParseDib(*bytes, name);
  }
  std::span<const uint8_t> resource = detail::FindBitmapResource(name);
  if (resource.empty()) return nullptr;
  return ParseDib(resource, name);
}

}  // namespace tovik
