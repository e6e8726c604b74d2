// FlicSurface: plays a FLIC animation (FLI or FLC) frame by frame, scaled to the surface.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "graphics/file_dib_surface.h"

namespace tovik {

// Frames decode straight into the surface's pixels and colour table, scaled to its size by
// nearest neighbour through row and column tables built once per size: each source row is
// decoded once into its first destination row, then copied to the rows below it that it
// covers. After the last frame the ring frame follows (it turns the picture back into frame
// 1), so the animation loops. The file is outside input: every count, skip and size it holds
// is checked against the chunk and the picture before a byte is read or written.
class FlicSurface : public FileDibSurface {
 public:
  // NextFrame's answers.
  enum FrameResult : int {
    kFrameDecoded = 0,
    kNotLoaded = 1,
    kNoPixels = 2,
    kNoFirstFrame = 3,
    kNoFrameHeader = 4,
    kBadFrameMagic = 5,
    kChunkFailed = 6,
    kWrapped = 7,
  };

  FlicSurface();

  // Decodes frame 1 first when none has been decoded, so the table holds its colours.
  int GetColors(ColorEntry* destination, int first, int count) const override;
  // As the surface's fill; the next frame then starts over at frame 1.
  int Fill(uint8_t index, const Rect* rect = nullptr) override;
  // No pixels: 1; no frame decoded yet: NextFrame's answer; otherwise 0.
  int Flush() override;
  // Builds the scaling tables for the new size.
  int AfterCreate() override;
  // Opens the file and reads its header (at 0, else after a 128-byte prefix). 0 or 1.
  int LoadAll() override;

  // Frame 1 becomes the current frame again.
  int Rewind();
  // Decodes the next frame (FrameResult).
  int NextFrame();
  // Frames in the file, not counting the ring frame.
  int FrameCount() const { return frames_; }
  // 0 for frame 1; -1 when not loaded (or before the first frame).
  int CurrentFrame() const { return loaded_ ? frame_counter_ - 1 : -1; }
  int AtEnd() const { return loaded_ && frame_counter_ >= frames_ ? 1 : 0; }
  // Makes the surface the animation's own size.
  int ResizeToFlic();
  // Reads the 128-byte file header at offset: 0; 1 when the seek fails, -1 when it cannot be
  // read, -2 for another magic, -3 and -4 when an FLI's first frame size cannot be sought or
  // read, -5 for a size or frame count the player refuses (0, or a side over kMaxSide).
  int ReadFlicHeader(int64_t offset);
  // Sets a colour from the file; entries 0 and 255 stay as they are. Components 0-255.
  int SetFlicColor(int index, int red, int green, int blue);
  // Writes n source pixels from x on, scaled, into the selected row.
  int CopyScaled(int x, const uint8_t* source, int n);
  // Fills source columns x .. x + n - 1, scaled, of the selected row with value.
  int FillScaled(int x, uint8_t value, int n);

  int SourceWidth() const { return src_width_; }
  int SourceHeight() const { return src_height_; }

  // Reads a chunk's data: the decoders answer 0, or a negative code when the chunk is bad.
  class ChunkReader;

 private:
  int BuildTables();
  void SelectRow(int i);
  void DuplicateRow(int i);
  int DecodeChunk();
  int DecodeColors(ChunkReader& in, bool six_bit);
  int DecodeBlack(int width, int height);
  int DecodeCopy(ChunkReader& in, int width, int height);
  int DecodeByteRun(ChunkReader& in, int width, int height);
  int DecodeByteRunRow(ChunkReader& in, int width);
  int DecodeDeltaFli(ChunkReader& in);
  int DecodeDeltaFliRow(ChunkReader& in);
  int DecodeDeltaFlc(ChunkReader& in);
  int DecodeDeltaFlcPackets(ChunkReader& in, int y, int packets);
  int DecodeStamp(ChunkReader& in);

  bool loaded_ = false;
  int frame_counter_ = 0;  // frames decoded in this pass; 0 = none yet
  int frames_ = 0;
  int src_width_ = 0;
  int src_height_ = 0;
  int64_t oframe1_ = 0;  // absolute file offsets of frames 1 and 2
  int64_t oframe2_ = 0;
  std::vector<int> row_start_;   // src_height_ + 1: first destination row of each source row
  std::vector<int> col_start_;   // src_width_ + 1: first destination column of each source column
  std::vector<int> col_source_;  // Width() + 1: the source column each destination column shows
  uint8_t* row_pointer_ = nullptr;
  std::array<uint8_t, 128> header_{};
};

}  // namespace tovik
