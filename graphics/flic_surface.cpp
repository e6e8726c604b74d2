// FlicSurface: the FLIC header, the frame loop, the scaling tables and the row operations.
#include "graphics/flic_surface.h"

#include <algorithm>
#include <cstring>

#include "graphics/detail/flic_chunk_reader.h"
#include "platform/error_log.h"

namespace tovik {
namespace {

// Plays a FLIC animation into a surface, scaled to the surface's size. LoadAll opens the file and
// accepts a header, BuildTables maps source rows and columns to destination ones, and NextFrame
// then reads one frame and passes its chunks to the decoders. frame_counter_ ties these together:
// at 0 the next NextFrame starts from the first frame. Fill, loading and a table rebuild return it
// to 0, because delta chunks change only parts of the picture already there.
constexpr uint16_t kFliMagic = 0xAF11;
constexpr uint16_t kFlcMagic = 0xAF12;
constexpr uint16_t kFrameMagic = 0xF1FA;
constexpr int kFrameHeaderSize = 16;
constexpr int kChunkHeaderSize = 6;

uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t Get32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

}  // namespace

FlicSurface::FlicSurface() = default;

int FlicSurface::GetColors(ColorEntry* destination, int first, int count) const {
  if (!loaded_) return 1;
  // The table holds frame 1's colours only once frame 1 is decoded; decoding changes the
  // surface, not what it shows to the caller, so asking for colours may do it.
  if (frame_counter_ == 0) const_cast<FlicSurface*>(this)->NextFrame();
  return Surface::GetColors(destination, first, count);
}

int FlicSurface::Fill(uint8_t index, const Rect* rect) {
  const int result = FileDibSurface::Fill(index, rect);
  frame_counter_ = 0;
  return result;
}

int FlicSurface::Flush() {
  if (!HasPixels()) return 1;
  return frame_counter_ == 0 ? NextFrame() : 0;
}

int FlicSurface::AfterCreate() { return BuildTables(); }

int FlicSurface::LoadAll() {
  if (OpenDibFile() != 0) return 1;
  // Looks for the header at the start of the file, then 128 bytes in.
  if (ReadFlicHeader(0) != 0 && ReadFlicHeader(128) != 0) {
    LogError("animation %s: not a FLIC file the player can show", FileName().c_str());
    return 1;
  }
  frame_counter_ = 0;
  loaded_ = true;
  if (Width() >= 1 && Height() >= 1) return AfterCreate();
  // NextFrame refuses to run without pixels, so a surface with no size yet is made 1 by 1.
  return Resize(1, 1);
}

int FlicSurface::Rewind() {
  if (frame_counter_ == 1) return 0;  // the first frame is the current one
  frame_counter_ = 0;
  return NextFrame();
}

int FlicSurface::ResizeToFlic() { return Resize(src_width_, src_height_); }

int FlicSurface::ReadFlicHeader(int64_t offset) {
  if (Seek(offset) != 0) return 1;
  loaded_ = false;
  if (Read(header_.data(), header_.size()) != 0) return -1;
  const uint16_t magic = Get16(&header_[4]);
  if (magic != kFliMagic && magic != kFlcMagic) return -2;
  const int frames = Get16(&header_[6]), width = Get16(&header_[8]), height = Get16(&header_[10]);
  if (frames == 0 || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
    LogError("animation %s: %d frames of %d x %d pixels cannot be played", FileName().c_str(),
             frames, width, height);
    return -5;
  }
  int64_t frame1 = Get32(&header_[80]), frame2 = Get32(&header_[84]);
  if (magic == kFliMagic) {
    uint8_t size[4];
    // With this magic the first frame is at a fixed 128 and the second is found from the first
    // one's size: 1000 bytes gives 1128, or 1256 when the header itself was at 128.
    frame1 = 128;
    if (Seek(offset + 128) != 0) return -3;
    if (Read(size, 4) != 0) return -4;
    frame2 = 128 + int64_t(Get32(size));
  }
  frames_ = frames;
  src_width_ = width;
  src_height_ = height;
  oframe1_ = frame1 + offset;
  oframe2_ = frame2 + offset;
  return 0;
}

int FlicSurface::SetFlicColor(int index, int red, int green, int blue) {
  // Entries 0 and 255 are left as they are. This test also drops indices past the table, which
  // DecodeColors can reach since it does not bound its running index.
  if (index > 0 && index < 255) {
    const ColorEntry c = MakeColor(red, green, blue);
    SetColors(&c, index, 1);
  }
  return 0;
}

int FlicSurface::BuildTables() {
  frame_counter_ = 0;
  row_start_.clear();
  col_start_.clear();
  col_source_.clear();
  if (Width() <= 0 || Height() <= 0) return 1;
  if (!loaded_) return 2;
  const int w = Width(), h = Height();
  row_start_.resize(src_height_ + 1);
  col_start_.resize(src_width_ + 1);
  col_source_.assign(w + 1, 0);
  // Each entry is where a source row starts, rounded down; the extra last entry equals the height,
  // so row i can end at entry i + 1. Twice the height gives starts 0, 2, 4; half gives 0, 0, 1, 1.
  // The 64-bit product avoids overflow.
  for (int i = 0; i <= src_height_; ++i) row_start_[i] = int(int64_t(i) * h / src_height_);
  for (int j = 0; j <= src_width_; ++j) col_start_[j] = int(int64_t(j) * w / src_width_);
  // The inverse map, from destination column to source column. Two columns on five have starts 0,
  // 2, 5 and sources 0, 0, 1, 1, 1; four on two have starts 0, 0, 1, 1, 2 and sources 1, 3.
  for (int k = 0; k < src_width_; ++k)
    for (int d = col_start_[k]; d < col_start_[k + 1]; ++d) col_source_[d] = k;
  return 0;
}

void FlicSurface::SelectRow(int i) {
  // Several source rows share one destination row when the surface is smaller; the last one
  // written shows.
  row_pointer_ = RowPointer(row_start_[i]);
}

void FlicSurface::DuplicateRow(int i) {
  const uint8_t* from = RowPointer(row_start_[i]);
  // Does nothing when the row has one destination row or none of its own.
  for (int r = row_start_[i] + 1; r < row_start_[i + 1]; ++r) std::memcpy(RowPointer(r), from, Width());
}

int FlicSurface::CopyScaled(int x, const uint8_t* source, int n) {
  // Subtracting x turns a picture column into an index within the span, so source needs just n
  // bytes.
  for (int d = col_start_[x]; d < col_start_[x + n]; ++d) row_pointer_[d] = source[col_source_[d] - x];
  return 0;
}

int FlicSurface::FillScaled(int x, uint8_t value, int n) {
  const int from = col_start_[x], to = col_start_[x + n];
  // On a narrower surface a short span can cover no destination column.
  if (to > from) std::memset(row_pointer_ + from, value, size_t(to - from));
  return 0;
}

int FlicSurface::NextFrame() {
  if (!loaded_) return kNotLoaded;
  if (!HasPixels() || row_start_.empty()) return kNoPixels;
  if (frame_counter_ == 0 && Seek(oframe1_) != 0) return kNoFirstFrame;
  const int64_t pos = Tell();
  uint8_t head[kFrameHeaderSize];
  if (Read(head, sizeof head) != 0) return kNoFrameHeader;
  if (Get16(&head[4]) != kFrameMagic) return kBadFrameMagic;
  const uint32_t size = Get32(&head[0]);
  const int chunks = Get16(&head[6]);
  int result = kFrameDecoded;
  for (int c = 0; c < chunks && result == kFrameDecoded; ++c)
    if (DecodeChunk() != 0) result = kChunkFailed;
  if (AtEnd()) {
    // Play goes on at the second frame with the counter at 1, as if the first had just been
    // decoded. kWrapped is returned even when a chunk failed.
    Seek(oframe2_);
    frame_counter_ = 1;
    return kWrapped;
  }
  // The next frame is found from this one's declared size, so a failed chunk does not throw off
  // the position.
  Seek(pos + int64_t(size));
  frame_counter_ += 1;
  return result;
}

int FlicSurface::DecodeChunk() {
  const int64_t pos = Tell();
  uint8_t head[kChunkHeaderSize];
  if (Read(head, sizeof head) != 0) return -1;
  const uint32_t size = Get32(&head[0]);
  const uint16_t type = Get16(&head[4]);
  // A size smaller than its own header, or larger than what is left of the file, is a lie:
  // nothing is allocated for it and the frame's further chunks are skipped.
  if (size < kChunkHeaderSize || int64_t(size) > FileSize() - pos) return -1;
  std::vector<uint8_t> data(size - kChunkHeaderSize);
  int result = Read(data.data(), data.size()) != 0 ? -1 : 0;
  if (result == 0) {
    ChunkReader in(data.data(), data.size());
    switch (type) {
      case 4: result = DecodeColors(in, false); break;
      case 7: result = DecodeDeltaFlc(in); break;
      case 11: result = DecodeColors(in, true); break;
      case 12: result = DecodeDeltaFli(in); break;
      case 13: result = DecodeBlack(src_width_, src_height_); break;
      case 15: result = DecodeByteRun(in, src_width_, src_height_); break;
      case 16: result = DecodeCopy(in, src_width_, src_height_); break;
      case 18: result = DecodeStamp(in); break;
      default: break;  // chunks the player does not show are skipped
    }
  }
  Seek(pos + int64_t(size));
  return result;
}

}  // namespace tovik
