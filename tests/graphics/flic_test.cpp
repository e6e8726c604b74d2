// FlicSurface: real files decode as FFmpeg decodes them; scaling, colours, the ring frame, the
// prefix and hostile files.
#include "graphics/flic_surface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/lib/indexed_png.h"
#include "tests/lib/scratch_dir.h"
#include "tools/flicgen/flic_writer.h"

namespace tovik {
namespace {

namespace fs = std::filesystem;
using flicgen::FlicFrame;

const fs::path kFlic = fs::path(TOVIK_SHARED_DIR) / "testdata" / "flic";

std::vector<uint8_t> Frame(const FlicSurface& f) {
  std::vector<uint8_t> out;
  for (int y = 0; y < f.Height(); ++y) out.insert(out.end(), f.RowPointer(y), f.RowPointer(y) + f.Width());
  return out;
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// A small animation of our own: each frame a pattern shifted by the frame number.
std::vector<FlicFrame> Pattern(int w, int h, int frames) {
  std::vector<FlicFrame> out(frames);
  for (int f = 0; f < frames; ++f) {
    out[f].pixels.resize(size_t(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) out[f].pixels[y * w + x] = uint8_t(1 + (x * 3 + y * 7 + f * 5) % 250);
    for (int i = 0; i < 256; ++i) out[f].palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(f * 9)};
  }
  return out;
}

struct RealFile {
  const char* file;
  const char* expected;  // the folder of another decoder's frames
};

class FlicRealFiles : public ::testing::TestWithParam<RealFile> {};

// Every frame, the ring frame too, gives the same indices and palette (entries 1-254: the
// player keeps 0 and 255 for black and white) as the other decoder.
TEST_P(FlicRealFiles, DecodeFrameByFrameAsTheOtherDecoderDoes) {
  const RealFile& r = GetParam();
  FlicSurface flic;
  ASSERT_EQ(flic.LoadPath((kFlic / r.file).string()), 0);
  ASSERT_EQ(flic.ResizeToFlic(), 0);
  const fs::path dir = kFlic / "expected" / r.file / r.expected;
  int compared = 0;
  for (int i = 0;; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.png", i);
    if (!fs::exists(dir / name)) break;
    testing::IndexedImage expect;
    ASSERT_TRUE(testing::ReadIndexedPng((dir / name).string(), expect)) << name;
    const int result = flic.NextFrame();
    ASSERT_TRUE(result == 0 || result == FlicSurface::kWrapped) << name << " answered " << result;
    ASSERT_EQ(Frame(flic), expect.pixels) << r.file << " frame " << i;
    for (int c = 1; c < 255 && c < int(expect.palette.size()); ++c) {
      const ColorEntry e = flic.ColorTable()[c];
      ASSERT_EQ((std::array<uint8_t, 3>{e.red, e.green, e.blue}), expect.palette[c]) << name << " entry " << c;
    }
    ++compared;
  }
  EXPECT_GE(compared, 1);
}

INSTANTIATE_TEST_SUITE_P(Files, FlicRealFiles,
                         ::testing::Values(RealFile{"a.fli", "ffmpeg"}, RealFile{"2422.flc", "ffmpeg"},
                                           RealFile{"hopper.fli", "pillow"},
                                           RealFile{"hopper_palette_chunk_second.fli", "pillow"}));

TEST(Flic, RefusesTheMalformedFileWithoutReadingPastIt) {
  FlicSurface flic;
  ASSERT_EQ(flic.LoadPath((kFlic / "fli_overflow.fli").string()), 0);
  ASSERT_EQ(flic.ResizeToFlic(), 0);
  for (int i = 0; i < 4; ++i) EXPECT_NE(flic.NextFrame(), 0);
}

// 320 x 200 on 640 x 400: each source pixel fills two rows and two columns. On 160 x 100 the
// odd rows and columns, written later, are what shows.
TEST(Flic, ScalesByWholeRowsAndColumns) {
  FlicSurface native, big, small;
  for (FlicSurface* f : {&native, &big, &small}) ASSERT_EQ(f->LoadPath((kFlic / "2422.flc").string()), 0);
  native.ResizeToFlic();
  big.Resize(640, 400);
  small.Resize(160, 100);
  for (FlicSurface* f : {&native, &big, &small}) ASSERT_EQ(f->NextFrame(), 0);
  for (int y = 0; y < 400; y += 7)
    for (int x = 0; x < 640; x += 5) ASSERT_EQ(big.RowPointer(y)[x], native.RowPointer(y / 2)[x / 2]);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 160; ++x) ASSERT_EQ(small.RowPointer(y)[x], native.RowPointer(2 * y + 1)[2 * x + 1]);
}

TEST(Flic, ColorSixtyFourScalesAndLeavesTheEndsAlone) {
  testing::ScratchDir dir;
  // An FLI of one black frame whose COLOR_64 chunk sets all 256 entries to (63, 32, 0).
  std::string colors = std::string("\x01\x00\x00\x00", 4);
  for (int i = 0; i < 256; ++i) colors += std::string("\x3f\x20\x00", 3);
  std::string chunk = std::string(4, '\0') + std::string("\x0b\x00", 2) + colors;
  const uint32_t chunk_size = uint32_t(chunk.size());
  std::memcpy(chunk.data(), &chunk_size, 4);
  const std::string black = std::string("\x06\x00\x00\x00\x0d\x00", 6);
  std::string frame = std::string(4, '\0') + std::string("\xfa\xf1\x02\x00", 4) + std::string(8, '\0') + chunk + black;
  const uint32_t frame_size = uint32_t(frame.size());
  std::memcpy(frame.data(), &frame_size, 4);
  std::string file(128, '\0');
  file[4] = '\x11', file[5] = '\xaf', file[6] = 1, file[8] = 8, file[10] = 4;
  WriteBytes(dir.Path() / "c.fli", file + frame);
  FlicSurface flic;
  ASSERT_EQ(flic.LoadPath((dir.Path() / "c.fli").string()), 0);
  flic.ResizeToFlic();
  const ColorEntry before0 = flic.ColorTable()[0], before255 = flic.ColorTable()[255];
  ColorEntry got[256];
  // Asking for the colours first decodes frame 1.
  ASSERT_EQ(flic.GetColors(got, 0, 256), 0);
  EXPECT_EQ(flic.CurrentFrame(), 0);
  EXPECT_EQ(got[7].red, 255);
  EXPECT_EQ(got[7].green, 130);
  EXPECT_EQ(got[0], before0);
  EXPECT_EQ(got[255], before255);
  EXPECT_EQ(flic.RowPointer(3)[7], 0);
}

// Our own encoder's files play through the ring frame back to frame 1, and on to frame 2.
TEST(Flic, TheRingFrameLoopsToTheFirstFrame) {
  testing::ScratchDir dir;
  const std::vector<FlicFrame> frames = Pattern(37, 21, 5);  // odd width: the last-pixel opcode
  WriteBytes(dir.Path() / "r.flc", flicgen::EncodeFlc(37, 21, frames, 83));
  FlicSurface flic;
  ASSERT_EQ(flic.LoadPath((dir.Path() / "r.flc").string()), 0);
  flic.ResizeToFlic();
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(flic.NextFrame(), 0);
    ASSERT_EQ(Frame(flic), frames[i].pixels) << "frame " << i;
    EXPECT_EQ(flic.CurrentFrame(), i);
  }
  EXPECT_EQ(flic.AtEnd(), 1);
  EXPECT_EQ(flic.NextFrame(), FlicSurface::kWrapped);
  EXPECT_EQ(Frame(flic), frames[0].pixels);
  EXPECT_EQ(flic.CurrentFrame(), 0);
  EXPECT_EQ(flic.NextFrame(), 0);
  EXPECT_EQ(Frame(flic), frames[1].pixels);
  EXPECT_EQ(flic.CurrentFrame(), 1);
  EXPECT_EQ(flic.Rewind(), 0);
  EXPECT_EQ(Frame(flic), frames[0].pixels);
}

TEST(Flic, ReadsAfterAPrefixAndSkipsUnknownChunks) {
  testing::ScratchDir dir;
  std::string bytes = flicgen::EncodeFlc(8, 4, Pattern(8, 4, 2), 83);
  WriteBytes(dir.Path() / "p.flc", std::string(128, 'x') + bytes);
  FlicSurface flic;
  ASSERT_EQ(flic.LoadPath((dir.Path() / "p.flc").string()), 0);
  flic.ResizeToFlic();
  ASSERT_EQ(flic.NextFrame(), 0);
  EXPECT_EQ(Frame(flic), Pattern(8, 4, 2)[0].pixels);
  // Frame 1's first chunk (the colours) turned into a kind the player does not know.
  const uint32_t frame1 = uint8_t(bytes[80]) | uint8_t(bytes[81]) << 8;
  bytes[frame1 + 16 + 4] = 99;
  WriteBytes(dir.Path() / "u.flc", bytes);
  FlicSurface unknown;
  ASSERT_EQ(unknown.LoadPath((dir.Path() / "u.flc").string()), 0);
  unknown.ResizeToFlic();
  EXPECT_EQ(unknown.NextFrame(), 0);
  EXPECT_EQ(Frame(unknown), Pattern(8, 4, 2)[0].pixels);
}

// Hostile headers are refused at load; hostile chunks fail their frame; nothing crashes.
TEST(Flic, HostileFilesAreRefusedOrFailTheirFrame) {
  testing::ScratchDir dir;
  const std::string good = flicgen::EncodeFlc(16, 8, Pattern(16, 8, 3), 83);
  const uint32_t frame1 = uint8_t(good[80]) | uint8_t(good[81]) << 8;
  struct Case {
    const char* what;
    size_t at;
    std::string bytes;
    bool loads;
  };
  const Case cases[] = {
      {"frame count 0", 6, std::string("\0\0", 2), false},
      {"width 0", 8, std::string("\0\0", 2), false},
      {"width 60000", 8, "\x60\xea", false},
      {"height 0", 10, std::string("\0\0", 2), false},
      {"a chunk size that lies", frame1 + 16, "\xff\xff\xff\x7f", true},
      {"a chunk size under its header", frame1 + 16, std::string("\x02\0\0\0", 4), true},
      {"frame magic", frame1 + 4, std::string("\0\0", 2), true},
      {"frame 1 beyond the file", 80, std::string("\xff\xff\xff\0", 4), true},
  };
  for (const Case& c : cases) {
    std::string bytes = good;
    bytes.replace(c.at, c.bytes.size(), c.bytes);
    WriteBytes(dir.Path() / "h.flc", bytes);
    FlicSurface flic;
    const int loaded = flic.LoadPath((dir.Path() / "h.flc").string());
    EXPECT_EQ(loaded == 0, c.loads) << c.what;
    if (loaded != 0) continue;
    flic.ResizeToFlic();
    EXPECT_NE(flic.NextFrame(), 0) << c.what;
  }
  // Cut anywhere, the file never decodes beyond what it holds.
  for (size_t n = 0; n < good.size(); n += 5) {
    WriteBytes(dir.Path() / "t.flc", good.substr(0, n));
    FlicSurface flic;
    if (flic.LoadPath((dir.Path() / "t.flc").string()) != 0) continue;
    flic.ResizeToFlic();
    for (int i = 0; i < 5; ++i) flic.NextFrame();
  }
}

}  // namespace
}  // namespace tovik
