// FlicSurface decoders: colours, black, copy, byte runs, the two line deltas and the stamp.
#include <cstdint>

#include "graphics/detail/flic_chunk_reader.h"
#include "graphics/flic_surface.h"

namespace tovik {
namespace {

// Turns chunk data into colours and pixels. The pixel decoders share one path: SelectRow picks the
// destination row, CopyScaled or FillScaled write spans given in source columns, and DuplicateRow
// repeats the finished row where the picture is enlarged. Spans must lie inside the picture before
// they are written, because they index the scaling tables. A nonzero result stops the chunk, and
// whatever was already written stays.
int SixToEight(int c) { return (c << 2) | (c >> 4); }

}  // namespace

int FlicSurface::DecodeColors(ChunkReader& in, bool six_bit) {
  int packets;
  if (!in.U16(packets)) return -1;
  int index = 0;
  for (int p = 0; p < packets; ++p) {
    int skip, count;
    if (!in.U8(skip) || !in.U8(count)) return -1;
    // The skip counts from the end of the previous packet: skip 2, count 3, then skip 1, count 2
    // sets colours 2 to 4, then 6 and 7.
    index += skip;
    // A byte cannot hold 256, so 0 stands for it.
    if (count == 0) count = 256;
    const uint8_t* rgb = in.Take(size_t(count) * 3);
    if (!rgb) return -1;
    for (int k = 0; k < count; ++k, ++index, rgb += 3) {
      // The mask keeps SixToEight within a byte; copying the top bits into the low ones makes 63
      // give 255 and 32 give 130.
      if (six_bit) SetFlicColor(index, SixToEight(rgb[0] & 63), SixToEight(rgb[1] & 63), SixToEight(rgb[2] & 63));
      else SetFlicColor(index, rgb[0], rgb[1], rgb[2]);
    }
  }
  return 0;
}

int FlicSurface::DecodeBlack(int width, int height) {
  if (!HasPixels()) return -1;
  for (int i = 0; i < height; ++i) {
    SelectRow(i);
    FillScaled(0, 0, width);
    DuplicateRow(i);
  }
  return 0;
}

int FlicSurface::DecodeCopy(ChunkReader& in, int width, int height) {
  if (!HasPixels()) return -1;
  for (int i = 0; i < height; ++i) {
    const uint8_t* row = in.Take(size_t(width));
    if (!row) return -1;
    SelectRow(i);
    CopyScaled(0, row, width);
    DuplicateRow(i);
  }
  return 0;
}

int FlicSurface::DecodeByteRun(ChunkReader& in, int width, int height) {
  if (!HasPixels()) return -1;
  for (int i = 0; i < height; ++i) {
    SelectRow(i);
    if (const int r = DecodeByteRunRow(in, width); r != 0) return r;
    DuplicateRow(i);
  }
  return 0;
}

int FlicSurface::DecodeByteRunRow(ChunkReader& in, int width) {
  int ignored;
  if (!in.U8(ignored)) return -1;  // the packet count: the row's width counts instead
  for (int x = 0; x < width;) {
    int c;
    if (!in.S8(c)) return -1;
    // A zero count would not advance x, so the loop could not be sure to end.
    if (c == 0) return -4;
    if (c < 0) {
      // A negative count means literal bytes. At x = 318 of 320, c = -3 reaches 321 and is refused
      // before anything is written.
      if (x - c > width) return -2;
      const uint8_t* bytes = in.Take(size_t(-c));
      if (!bytes) return -1;
      CopyScaled(x, bytes, -c);
      x -= c;
    } else {
      int value;
      if (x + c > width) return -3;
      if (!in.U8(value)) return -1;
      FillScaled(x, uint8_t(value), c);
      x += c;
    }
  }
  return 0;
}

int FlicSurface::DecodeDeltaFli(ChunkReader& in) {
  if (!HasPixels()) return -1;
  int y0, lines;
  if (!in.U16(y0) || !in.U16(lines)) return -1;
  for (int i = 0; i < lines; ++i) {
    const int y = y0 + i;
    if (y >= src_height_) return -1;
    SelectRow(y);
    if (DecodeDeltaFliRow(in) != 0) return -1;
    DuplicateRow(y);
  }
  return 0;
}

int FlicSurface::DecodeDeltaFliRow(ChunkReader& in) {
  int packets;
  if (!in.U8(packets)) return -1;
  for (int p = 0, x = 0; p < packets; ++p) {
    int skip, s;
    if (!in.U8(skip) || !in.S8(s) || s == 0) return -1;
    x += skip;
    const int n = s > 0 ? s : -s;
    if (x + n > src_width_) return -1;
    // The signs are the reverse of the byte run's: here positive means literal bytes and negative
    // a repeated value.
    if (s > 0) {
      const uint8_t* bytes = in.Take(size_t(n));
      if (!bytes) return -1;
      CopyScaled(x, bytes, n);
    } else {
      int value;
      if (!in.U8(value)) return -1;
      FillScaled(x, uint8_t(value), n);
    }
    x += n;
  }
  return 0;
}

int FlicSurface::DecodeDeltaFlc(ChunkReader& in) {
  if (!HasPixels()) return -1;
  int count;
  if (!in.U16(count)) return -1;
  int y = 0;
  for (int line = 0; line < count; ++line) {
    int w;
    if (!in.U16(w)) return -1;
    while ((w & 0xC000) == 0xC000) {  // skip lines
      // The word is a negative line count, so subtracting moves down: 0xFFFE is -2 and y grows by
      // 2.
      y -= int16_t(w);
      if (!in.U16(w)) return -1;
    }
    if (y < 0 || y >= src_height_) return -1;
    if ((w & 0xC000) == 0x8000) {  // the row's last pixel, then the packet count
      SelectRow(y);
      FillScaled(src_width_ - 1, uint8_t(w & 0xFF), 1);
      // The word just used held a pixel, so the packet count comes from the next one.
      if (!in.U16(w)) return -1;
    }
    if (DecodeDeltaFlcPackets(in, y, w) != 0) return -1;
    y += 1;
  }
  return 0;
}

int FlicSurface::DecodeDeltaFlcPackets(ChunkReader& in, int y, int packets) {
  SelectRow(y);
  for (int p = 0, x = 0; p < packets; ++p) {
    int skip, c;
    if (!in.U8(skip) || !in.S8(c) || c == 0) return -1;
    x += skip;
    // Counts are in two-byte words, hence the doubling.
    const int n = 2 * (c > 0 ? c : -c);
    if (x + n > src_width_) return -1;
    if (c > 0) {
      const uint8_t* words = in.Take(size_t(n));
      if (!words) return -1;
      CopyScaled(x, words, n);
    } else {
      const uint8_t* word = in.Take(2);
      if (!word) return -1;
      // The largest run is c = -128, which gives n = 256 and just fits.
      uint8_t run[256];
      for (int k = 0; k < n; k += 2) run[k] = word[0], run[k + 1] = word[1];
      CopyScaled(x, run, n);
    }
    x += n;
  }
  DuplicateRow(y);
  return 0;
}

int FlicSurface::DecodeStamp(ChunkReader& in) {
  int height, width, translation, type;
  uint32_t size;
  // The translation and size fields are read only to move the reader on to the pixel data.
  if (!in.U16(height) || !in.U16(width) || !in.U16(translation) || !in.U32(size) || !in.U16(type))
    return -1;
  // The stamp goes through the picture's own tables, so one larger than the picture (or
  // empty) is not shown; the full image that follows it covers it anyway.
  if (width == 0 || height == 0 || width > src_width_ || height > src_height_) return 0;
  // The row loops take the stamp's own size; a smaller stamp covers just the top-left part of the
  // picture.
  if (type == 15) return DecodeByteRun(in, width, height);
  if (type == 16) return DecodeCopy(in, width, height);
  return 0;
}

}  // namespace tovik
