// Bitmap levels: loading, scaling, bands, the BMP reader on good and bad files, WriteBmp.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/band_bitmap.h"
#include "graphics/bmp_writer.h"
#include "graphics/file_dib_surface.h"
#include "graphics/packed_dib.h"
#include "platform/data_files.h"
#include "platform/error_log.h"
#include "platform/resources.h"
#include "tests/graphics/bmp_builder.h"

namespace tovik {
namespace {

namespace fs = std::filesystem;
using testing::BmpSpec;
using testing::BuildBmp;

// Exercises the BMP reader and writer on files kept in a temporary data folder. A test shapes
// bytes with BmpSpec and BuildBmp, Put stores them, and a surface loads them by data name, or
// ParseDib takes the bytes directly. Pixels are compared only after sizing and conversion: Resize
// or ResizeToDib and then Flush, or ReadHeader, Resize and ConvertPixels for a parsed DIB. Error
// messages gather in log_, so a refusal can be matched to its reason. SetUp installs the folder
// and the log sink; TearDown removes both.
class BitmapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folder.
    root_ = fs::temp_directory_path() / ("tovik_bitmap_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "Bitmaps");
    SetDataRoot(root_);
    ErrorLog::Get().SetSink([this](std::string_view m) { log_.emplace_back(m); });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture, so it has to go before the fixture is destroyed.
    ErrorLog::Get().SetSink(nullptr);
    fs::remove_all(root_);
  }
  // Writes bytes as "Bitmaps\<name>" and answers the data name.
  std::string Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the name is returned. Putting the same name twice replaces the file.
    std::ofstream(root_ / "Bitmaps" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return "Bitmaps\\" + name;
  }
  std::string Logged() const {
    std::string all;
    for (const std::string& m : log_) all += m + "\n";
    return all;
  }

  fs::path root_;
  std::vector<std::string> log_;
};

// Rows count from the top, as in BmpSpec::pixel, so an expected value can use the same x and y.
uint8_t At(Surface& s, int x, int y) { return s.RowPointer(y)[x]; }

TEST_F(BitmapTest, ScalesByNearestNeighbourUpAndDown) {
  BmpSpec spec;
  spec.width = 100;
  spec.height = 50;
  // The value wraps at 256. Every neighbouring column and row differs, so a sample taken one pixel
  // off is noticed.
  spec.pixel = [](int x, int y) { return uint8_t(x + 3 * y); };
  const std::string name = Put("grid.bmp", BuildBmp(spec));
  BitmapSurface b;
  ASSERT_EQ(b.Load(name.c_str()), 0);
  int w = 0, h = 0;
  b.GetDibSize(&w, &h);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 50);
  ASSERT_EQ(b.Resize(200, 100), 0);
  ASSERT_EQ(b.Flush(), 0);
  for (int y : {0, 1, 37, 99}) {
    // Doubling maps each target pixel to the source at half its position: (133, 37) reads (66,
    // 18), which holds 66 + 54 = 120.
    for (int x : {0, 1, 2, 133, 199}) EXPECT_EQ(At(b, x, y), uint8_t(x / 2 + 3 * (y / 2))) << x << "," << y;
  }
  ASSERT_EQ(b.Resize(50, 25), 0);
  b.Flush();
  for (int y : {0, 1, 24}) {
    // Halving reads every second source pixel: (49, 24) reads (98, 48), which holds 98 + 144 =
    // 242.
    for (int x : {0, 1, 49}) EXPECT_EQ(At(b, x, y), uint8_t(2 * x + 6 * y)) << x << "," << y;
  }
  // The builder's colour i is (i, 255 - i, 7 * i), so entry 7 is (7, 248, 49). The file stores
  // blue first, so this also checks the channel order.
  EXPECT_EQ(b.ColorTable()[7], MakeColor(7, 248, 49));
}

TEST_F(BitmapTest, FourBitCountsSixteenColoursAndReadsBothNibbles) {
  BmpSpec spec;
  // An odd width ends each row on a high nibble: five pixels take two and a half bytes, padded to
  // four.
  spec.width = 5;
  spec.height = 3;
  spec.bits = 4;
  spec.colors = 16;
  spec.pixel = [](int x, int y) { return uint8_t((x * 3 + y) & 15); };
  BitmapSurface b;
  ASSERT_EQ(b.Load(Put("four.bmp", BuildBmp(spec)).c_str()), 0);
  EXPECT_EQ(b.ColorCount(), 16);
  // At the DIB's own size no scaling takes part, so each nibble can be checked at its own
  // position.
  b.ResizeToDib();
  b.Flush();
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(At(b, x, y), (x * 3 + y) & 15);
  }
}

TEST_F(BitmapTest, Os2HeaderLoadsLikeWindows) {
  BmpSpec spec;
  spec.width = 7;
  spec.height = 3;
  BitmapSurface win, os2;
  ASSERT_EQ(win.Load(Put("win.bmp", BuildBmp(spec)).c_str()), 0);
  // Only the header form changes: 12 bytes instead of 40, and 3-byte colours instead of 4. Table
  // and pixel positions both move, while the picture stays the same.
  spec.os2 = true;
  ASSERT_EQ(os2.Load(Put("os2.bmp", BuildBmp(spec)).c_str()), 0);
  win.ResizeToDib();
  os2.ResizeToDib();
  win.Flush();
  os2.Flush();
  EXPECT_EQ(os2.ColorTable(), win.ColorTable());
  // The 12-byte header has no colour count field, so 256 has to follow from the 8 bits per pixel.
  EXPECT_EQ(os2.ColorCount(), 256);
  // Compares the whole buffers, row padding included; a width of 7 leaves one padding byte per
  // row.
  EXPECT_EQ(std::vector<uint8_t>(os2.Bits(), os2.Bits() + os2.ImageSize()),
            std::vector<uint8_t>(win.Bits(), win.Bits() + win.ImageSize()));
}

TEST_F(BitmapTest, Rle8DecodesRunsLiteralsDeltasAndScalesWithoutHoles) {
  BmpSpec spec;
  spec.width = 6;
  spec.height = 3;
  // Bottom line: run of 3 x 7, literal 1 2 3 (odd: one pad byte). Next line: delta (2, 0),
  // run 2 x 9, end of line. Top line: run 6 x 4, end of bitmap.
  spec.rle8 = {3, 7, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 2, 0, 2, 9, 0, 0, 6, 4, 0, 1};
  BitmapSurface b;
  ASSERT_EQ(b.Load(Put("rle.bmp", BuildBmp(spec)).c_str()), 0) << Logged();
  b.ResizeToDib();
  b.Flush();
  // Listed from the top, while the stream starts at the bottom line. The zeros in the middle row
  // are pixels the stream never writes: two skipped by the delta, two cut off by the end of line.
  const uint8_t expect[3][6] = {{4, 4, 4, 4, 4, 4}, {0, 0, 9, 9, 0, 0}, {7, 7, 7, 1, 2, 3}};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(At(b, x, y), expect[y][x]) << x << "," << y;
  }
  // At double size each decoded pixel must cover a 2 x 2 block. Target (5, 2) and (4, 3) both come
  // from source (2, 1), the first 9 of the middle row, and (11, 5) comes from (5, 2), the last
  // literal.
  b.Resize(12, 6);
  b.Flush();
  EXPECT_EQ(At(b, 11, 5), 3);
  EXPECT_EQ(At(b, 5, 2), 9);
  EXPECT_EQ(At(b, 4, 3), 9);
}

TEST_F(BitmapTest, BandOffsetWrapsCoversPaddingAndIsNeverAddedTwice) {
  BmpSpec spec;
  spec.width = 5;  // stride 8: three padding bytes per row
  spec.height = 1;
  spec.pixel = [](int x, int) { return uint8_t(x == 0 ? 5 : 250); };
  BandBitmap b;
  ASSERT_EQ(b.Load(Put("band.bmp", BuildBmp(spec)).c_str()), 0);
  b.ResizeToDib();
  b.SetBandOffset(10);
  b.Flush();
  EXPECT_EQ(At(b, 0, 0), 15);
  // 250 + 10 = 260, which wraps to 4 in a byte.
  EXPECT_EQ(At(b, 1, 0), 4);
  EXPECT_EQ(b.RowPointer(0)[7], 10);  // padding shifted too
  // Setting the same offset and flushing again must leave 5 + 10 = 15; adding it to pixels already
  // shifted would give 25.
  b.SetBandOffset(10);
  b.Flush();
  EXPECT_EQ(At(b, 0, 0), 15);
  EXPECT_EQ(b.GetBandOffset(), 10);
  // The offset moves pixel values but not the colour table: entry 5 is still the file's colour 5.
  EXPECT_EQ(b.GetColor(5), MakeColor(5, 250, 35));
}

TEST_F(BitmapTest, BuiltInBitmapsLoadByNumber) {
  // Static storage keeps the bytes alive until the program ends, so the registration stays valid
  // after this test whether or not it copies them.
  static const std::vector<uint8_t> bytes = BuildBmp(BmpSpec{});
  RegisterResource(ResourceKind::kBitmap, 9001, bytes);
  BitmapSurface b;
  EXPECT_EQ(b.Load("#9001"), 0);
  EXPECT_FALSE(b.HasFileName());
  // Number 9002 is not registered here and no file has that name, so the load fails.
  EXPECT_EQ(b.Load("9002"), 1);
}

TEST_F(BitmapTest, PackedDibWithoutFileHeaderFindsItsPixelsAfterTheTable) {
  BmpSpec spec;
  spec.width = 3;
  spec.height = 2;
  spec.colors = 8;
  // The header has to state the 8 colours. A count of zero stands for the full 256 at 8 bits, and
  // the pixels would then be sought far beyond the table.
  spec.colors_used = 8;
  spec.pixel = [](int x, int y) { return uint8_t(x + 3 * y); };
  std::vector<uint8_t> bytes = BuildBmp(spec);
  // Removes the 14-byte file header and with it the stored pixel offset. The reader has to work it
  // out from header and table: 40 + 8 * 4 = 72.
  bytes.erase(bytes.begin(), bytes.begin() + 14);
  std::shared_ptr<const PackedDib> dib = ParseDib(bytes, "packed");
  ASSERT_TRUE(dib) << Logged();
  // Row 1 is the second row from the top, although the file stores it first: 2 + 3 * 1 = 5.
  EXPECT_EQ(dib->Row(1)[2], 5);
  EXPECT_EQ(dib->header.colors.size(), 8u);
}

TEST_F(BitmapTest, FileOperationsReadSeekAndReportShortReads) {
  const std::string name = Put("ops.bmp", BuildBmp(BmpSpec{}));
  FileDibSurface f;
  ASSERT_EQ(f.Load(name.c_str()), 0);
  ASSERT_EQ(f.OpenDibFile(), 0);
  char magic[2] = {};
  EXPECT_EQ(f.Read(magic, 2), 0);
  EXPECT_EQ(std::string(magic, 2), "BM");
  EXPECT_EQ(f.Tell(), 2);
  EXPECT_EQ(f.Seek(10), 0);
  uint8_t offset[4];
  EXPECT_EQ(f.Read(offset, 4), 0);
  // The offset is 1078, which fits in the two low bytes: 54 + 4 * 256.
  EXPECT_EQ(offset[0] | offset[1] << 8, 14 + 40 + 1024);
  EXPECT_EQ(f.OpenDibFile(), 0);  // already open: back to the start
  EXPECT_EQ(f.Tell(), 0);
  std::vector<uint8_t> all(5000);
  // The file is 1078 + 2 * 4 = 1086 bytes long, so a request for 5000 cannot be met in full and
  // reports 1.
  EXPECT_EQ(f.Read(all.data(), all.size()), 1);
  EXPECT_EQ(f.Seek(-1), 1);
  f.CloseFile();
  // A closed file fails even a one-byte read.
  EXPECT_EQ(f.Read(all.data(), 1), 1);
}

TEST_F(BitmapTest, WriteBmpWritesTheFramesPaletteAndOpensAgain) {
  Surface s;
  ASSERT_EQ(s.Resize(500, 342), 0);
  for (int y = 0; y < 342; ++y) {
    // x ^ y gives the rows different contents: row 0 begins with 0 and row 341 with 85, so a
    // picture written upside down would fail the comparisons below.
    for (int x = 0; x < 500; ++x) s.RowPointer(y)[x] = uint8_t(x ^ y);
  }
  const ColorEntry c = MakeColor(250, 20, 30);
  // Replaces one entry, starting at index 200.
  s.SetColors(&c, 200, 1);
  const fs::path file = root_ / "photo.bmp";
  ASSERT_EQ(WriteBmp(s, file), 0);
  // 1078 is 14 + 40 + 256 * 4, the headers and a full table. Rows of 500 bytes are already a
  // multiple of four, so no padding is added.
  EXPECT_EQ(fs::file_size(file), 1078u + 342u * 500u);
  std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(file.string(), 1 << 20);
  ASSERT_TRUE(bytes);
  std::shared_ptr<const PackedDib> dib = ParseDib(*bytes, "photo");
  ASSERT_TRUE(dib);
  EXPECT_EQ(dib->header.colors[200], (ColorEntry{250, 20, 30, 0}));
  EXPECT_EQ(0, std::memcmp(dib->Row(0), s.RowPointer(0), 500));
  EXPECT_EQ(0, std::memcmp(dib->Row(341), s.RowPointer(341), 500));

  // A surface that was never sized has no pixels to write.
  Surface empty;
  EXPECT_EQ(WriteBmp(empty, root_ / "none.bmp"), 1);
  // The parent folders do not exist, and WriteBmp reports that instead of creating them.
  EXPECT_EQ(WriteBmp(s, root_ / "no" / "such" / "folder.bmp"), 1);
}

// Common image tools must read a photograph; skipped where ImageMagick is not installed.
TEST_F(BitmapTest, WriteBmpOpensInImageMagick) {
  // The shell's exit status is not zero when the tool is not found.
  if (std::system("command -v identify > /dev/null 2>&1") != 0) GTEST_SKIP() << "no ImageMagick";
  Surface s;
  ASSERT_EQ(s.Resize(37, 5), 0);  // rows padded to 40
  s.Fill(3);
  const fs::path file = root_ / "tool.bmp";
  ASSERT_EQ(WriteBmp(s, file), 0);
  // Error output goes to the same file as the answer, so a complaint from the tool would spoil the
  // comparison below.
  const std::string cmd = "identify -format '%w %h' '" + file.string() + "' > '" +
                          (root_ / "out.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string out;
  std::getline(std::ifstream(root_ / "out.txt"), out);
  EXPECT_EQ(out, "37 5");
}

// One way to spoil a well-formed file. The function edits the bytes in place, and the reason is
// only a fragment, so messages may carry further detail.
struct BadCase {
  const char* label;
  std::function<void(std::vector<uint8_t>&)> damage;
  const char* reason;  // part of the logged message
};

TEST_F(BitmapTest, DamagedFilesAreRefusedWithAReasonAndTheSurfaceKeepsItsPicture) {
  BmpSpec spec;
  spec.width = 8;
  spec.height = 4;
  spec.colors = 16;
  spec.colors_used = 16;
  spec.pixel = [](int x, int) { return uint8_t(x); };
  BmpSpec rle = spec;
  rle.rle8 = {8, 1, 0, 0, 8, 2, 0, 0, 8, 3, 0, 0, 8, 4, 0, 0, 8, 5, 0, 1};  // five lines of four
  const std::vector<uint8_t> good = BuildBmp(spec), rle_bytes = BuildBmp(rle);
  // The info header follows the 14-byte file header. Offsets from here: 4 width, 8 height, 14 bit
  // count, 16 compression, 32 colour count.
  const size_t info = 14;
  // The good file has 118 bytes of headers and table and 32 of pixels. A claim of 200 colours
  // would need 800 bytes of table, more than the file holds. The last byte of the file is the top
  // right pixel, so changing it to 200 puts one index beyond the 16 colours.
  const std::vector<BadCase> cases = {
      {"truncated file header", [](auto& b) { b.resize(10); }, "file header cut short"},
      {"truncated info header", [](auto& b) { b.resize(30); }, "header cut short"},
      {"short pixel data", [](auto& b) { b.resize(b.size() - 1); }, "pixel data cut short"},
      {"width 0", [&](auto& b) { testing::Poke32(b, info + 4, 0); }, "size 0 x 4"},
      {"width in millions", [&](auto& b) { testing::Poke32(b, info + 4, 3000000); }, "size 3000000"},
      {"height 0", [&](auto& b) { testing::Poke32(b, info + 8, 0); }, "size 8 x 0"},
      {"colour count lies", [&](auto& b) { testing::Poke32(b, info + 32, 300); }, "colour count 300"},
      {"colour table past the end", [&](auto& b) { testing::Poke32(b, info + 32, 200); }, "colour table"},
      {"pixel offset inside the table", [](auto& b) { testing::Poke32(b, 10, 20); }, "pixel data offset"},
      {"header size", [&](auto& b) { testing::Poke32(b, info, 66); }, "header size 66"},
      {"24-bit", [&](auto& b) { b[info + 14] = 24; }, "24-bit"},
      {"RLE4", [&](auto& b) { b[info + 14] = 4; testing::Poke32(b, info + 16, 2); }, "compression 2"},
      {"bit count", [&](auto& b) { b[info + 14] = 7; }, "7 bits per pixel"},
      {"index past the colours", [&](auto& b) { b.back() = 200; }, "pixel index 200"},
  };
  // The RLE data is the last 20 bytes. Undamaged, it already has one line too many; making its
  // first byte 9 gives a run one pixel wider than the picture. The literal case replaces the data
  // with a promise of nine pixels followed by only one, and sets the image size field at 34 to
  // match.
  const std::vector<BadCase> rle_cases = {
      {"RLE8 past the top", [](auto&) {}, "runs past the picture"},
      {"RLE8 top-down", [&](auto& b) { testing::Poke32(b, info + 8, uint32_t(-4)); }, "top-down"},
      {"RLE8 run past the right edge", [](auto& b) { b[b.size() - 20] = 9; }, "runs past"},
      {"RLE8 literal cut short", [](auto& b) { b.resize(b.size() - 20); b.insert(b.end(), {0, 9, 1}); testing::Poke32(b, 34, 3); }, "cut short"},
  };
  BandBitmap shown;
  ASSERT_EQ(shown.Load(Put("good.bmp", good).c_str()), 0);
  shown.ResizeToDib();
  shown.Flush();
  const std::vector<uint8_t> before(shown.Bits(), shown.Bits() + shown.ImageSize());
  const PaletteEntries colors = shown.ColorTable();
  // The bytes arrive by value, so each case damages its own copy and the good file serves all of
  // them.
  auto check = [&](const BadCase& c, std::vector<uint8_t> bytes) {
    SCOPED_TRACE(c.label);
    c.damage(bytes);
    // Clearing first makes sure the reason found below was logged by this case.
    log_.clear();
    const std::string name = Put("bad.bmp", bytes);
    EXPECT_EQ(shown.Load(name.c_str()), 1);
    // Sizing and flushing after the refusal would bring out anything the failed load had left
    // behind in the surface.
    shown.Resize(8, 4);
    shown.Flush();
    EXPECT_EQ(std::vector<uint8_t>(shown.Bits(), shown.Bits() + shown.ImageSize()), before);
    EXPECT_EQ(shown.ColorTable(), colors);
    EXPECT_NE(Logged().find(c.reason), std::string::npos) << Logged();
    EXPECT_NE(Logged().find("Bitmaps\\bad.bmp"), std::string::npos) << Logged();
  };
  for (const BadCase& c : cases) check(c, good);
  for (const BadCase& c : rle_cases) check(c, rle_bytes);
  log_.clear();
  EXPECT_EQ(shown.Load("Bitmaps\\missing.bmp"), 1);
}

// The shared BMP Suite subset: good files match what netpbm decodes, bad ones are refused.
std::vector<uint8_t> ReadPpm(const fs::path& file, int* w, int* h) {
  std::ifstream in(file, std::ios::binary);
  std::string magic;
  int maxval = 0;
  in >> magic >> *w >> *h >> maxval;
  // Exactly one whitespace byte separates the header from the pixels. Left unread, it would shift
  // every colour by one byte.
  in.get();
  std::vector<uint8_t> rgb(size_t(*w) * *h * 3);
  in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()));
  // A wrong magic or a short read gives an empty vector.
  return magic == "P6" && in ? rgb : std::vector<uint8_t>{};
}

const fs::path kSuite = fs::path(TOVIK_SHARED_DIR) / "testdata" / "bmp-suite";

std::shared_ptr<const PackedDib> ParseSuiteFile(const fs::path& file) {
  std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(file.string(), kMaxDibFileBytes);
  // Null stands for both an unreadable file and a refused one. The bare file name goes to ParseDib
  // so that log messages can be traced to the file.
  return bytes ? ParseDib(*bytes, file.filename().string()) : nullptr;
}

TEST_F(BitmapTest, SuiteGoodFilesMatchTheReferenceDecoding) {
  if (!fs::exists(kSuite)) GTEST_SKIP() << "no BMP Suite";
  // Formats this reader leaves out: 24-bit and RLE4.
  const std::vector<std::string> refused = {"rgb24.bmp", "pal4rle.bmp"};
  // All good files, and the questionable one whose decoders all agree.
  std::vector<fs::path> files = {kSuite / "q" / "pal8offs.bmp"};
  for (const auto& entry : fs::directory_iterator(kSuite / "g")) files.push_back(entry.path());
  int compared = 0;
  for (const fs::path& path : files) {
    const std::string file = path.filename().string();
    SCOPED_TRACE(file);
    log_.clear();
    std::shared_ptr<const PackedDib> dib = ParseSuiteFile(path);
    // A left-out format must be refused with a message, not just skipped.
    if (std::find(refused.begin(), refused.end(), file) != refused.end()) {
      EXPECT_FALSE(dib);
      EXPECT_FALSE(log_.empty());
      continue;
    }
    ASSERT_TRUE(dib) << Logged();
    int w = 0, h = 0;
    // Reference names join folder and stem: q/pal8offs.bmp is compared with q_pal8offs.netpbm.ppm.
    const std::vector<uint8_t> rgb =
        ReadPpm(kSuite / "expected" / (path.parent_path().filename().string() + "_" +
                                       path.stem().string() + ".netpbm.ppm"), &w, &h);
    ASSERT_EQ(w, dib->width);
    ASSERT_EQ(h, dib->height);
    BitmapSurface b;  // through the surface path, so conversion is checked too
    b.ReadHeader(*dib);
    b.Resize(w, h);
    b.ConvertPixels(*dib);
    // Differences are counted, so a badly decoded file gives one failure and not one for each
    // pixel.
    int wrong = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // The reference holds colours, not indices, so each pixel goes through the colour table
        // first.
        const ColorEntry& c = b.ColorTable()[At(b, x, y)];
        const uint8_t* e = &rgb[(size_t(y) * w + x) * 3];
        wrong += c.red != e[0] || c.green != e[1] || c.blue != e[2];
      }
    }
    EXPECT_EQ(wrong, 0);
    ++compared;
  }
  // Without a minimum, a folder that lost its files would pass with nothing compared.
  EXPECT_GE(compared, 12);
}

TEST_F(BitmapTest, SuiteBadFilesAreRefusedAndQuestionableOnesDoNotCrash) {
  if (!fs::exists(kSuite)) GTEST_SKIP() << "no BMP Suite";
  for (const auto& entry : fs::directory_iterator(kSuite / "b")) {
    SCOPED_TRACE(entry.path().filename().string());
    log_.clear();
    EXPECT_FALSE(ParseSuiteFile(entry.path()));
    // The message has to name the file as well as exist.
    EXPECT_NE(Logged().find(entry.path().filename().string()), std::string::npos);
  }
  for (const auto& entry : fs::directory_iterator(kSuite / "q")) {
    std::shared_ptr<const PackedDib> dib = ParseSuiteFile(entry.path());
    // Either outcome is accepted here. A file that parses is also converted at 33 x 17, so scaling
    // runs on unusual input too.
    if (dib) {
      BandBitmap b;
      b.ReadHeader(*dib);
      b.Resize(33, 17);
      b.ConvertPixels(*dib);
    }
  }
}

}  // namespace
}  // namespace tovik
