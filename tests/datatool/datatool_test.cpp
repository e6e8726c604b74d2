// End-to-end tests of tovik-data: compiling, decompiling and checking real files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/lib/indexed_png.h"
#include "tests/lib/scratch_dir.h"

namespace {

// Runs the built program as a separate process and judges it by exit status, standard output and
// the files it writes. Each test gets its own fixture object, and so its own scratch folder.
class DataToolTest : public ::testing::Test {
 protected:
  // Runs the tool; answers its exit status and keeps its standard output.
  int Run(const std::string& args) {
    // Error output is discarded, so out_ holds standard output alone. The shell splits the
    // arguments, so paths passed in must not contain spaces.
    std::string command = std::string(TOVIK_BINARY_DIR) + "/tovik-data " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    // Output of an earlier run is dropped, so checks on out_ concern the latest run only.
    out_.clear();
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0) out_.append(buffer, n);
    int status = pclose(pipe);
    // A process ended by a signal has no exit status; -1 keeps a crash from matching the 0, 1 or 2
    // that tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Source(const char* name) { return std::string(TOVIK_SOURCE_DIR) + "/tests/datatool/" + name; }
  std::string Temp(const char* name) { return dir_.File(name); }
  std::string Read(const std::string& path) { return tovik::testing::ScratchDir::Read(path); }
  tovik::testing::ScratchDir dir_;
  std::string out_;
};

TEST_F(DataToolTest, TextTreeTextTreeRoundTripsToTheSameTree) {
  for (auto [text, tree] : {std::pair{"pup_behavior.txt", "pup.bbe"},
                            std::pair{"pup_model.txt", "pup.ban"}}) {
    SCOPED_TRACE(text);
    std::string first = Temp(tree), again = Temp((std::string("again_") + tree).c_str());
    ASSERT_EQ(Run("compile " + Source(text) + " " + first), 0);
    ASSERT_EQ(Run("decompile " + first + " " + Temp("back.txt")), 0);
    ASSERT_EQ(Run("compile " + Temp("back.txt") + " " + again), 0);
    // Two empty files would also compare equal, so the first must hold something.
    EXPECT_FALSE(Read(first).empty());
    EXPECT_EQ(Read(first), Read(again));
  }
}

TEST_F(DataToolTest, CheckListsEveryFindingWithItsLine) {
  EXPECT_EQ(Run("check " + Source("pup_behavior.txt") + " " + Source("pup_model.txt")), 0);
  EXPECT_EQ(out_, "");

  std::string flawed = Source("pup_flawed.txt");
  EXPECT_EQ(Run("check " + flawed + " " + Source("pup_model.txt")), 1);
  // Each entry starts at the line number, because the loop puts the file's path before it. The
  // search is for substrings, so neither the order of the findings nor extra ones matter here.
  const char* expected[] = {
      ":3: pose \"Flap\" drives part \"Wing\", which the model lacks",
      ":4: pose \"Flap\" drives part \"Head\" in a mode other than r, t or p",
      ":6: pose \"Spare\" is not reached from the root",
      ":9: action \"flap\" has no positive speed",
      ":11: action \"flap\" names unknown pose \"Missing\"",
      ":14: action \"unused\" is not reached from the root",
      ":16: behavior \"wait\" waits for stimulus \"TrainFly\", which nothing posts",
      ":18: unknown keyword \"Close_Enough\"",
      ":20: behavior \"wait\" names unknown child \"nobody\"",
      ":22: child \"flap\" of stimulus behavior \"root\" has no stimulus name",
  };
  for (const char* line : expected) {
    EXPECT_NE(out_.find(flawed + line), std::string::npos) << line << "\n" << out_;
  }
  // Without a model the parts are not checked; a tree file is checked too.
  EXPECT_EQ(Run("check " + flawed), 1);
  // The finding about part "Wing" needs a model to compare with, so it must vanish here, while the
  // other findings keep the status at 1.
  EXPECT_EQ(out_.find("Wing"), std::string::npos);
  ASSERT_EQ(Run("compile " + Source("pup_behavior.txt") + " " + Temp("pup.bbe")), 0);
  EXPECT_EQ(Run("check " + Temp("pup.bbe") + " " + Source("pup_model.txt")), 0);
}

TEST_F(DataToolTest, TheBuildCompilesTextSourcesIntoTreeForms) {
  // These files come from the build, not from this test, so the data must have been built before
  // it runs.
  std::string built = std::string(TOVIK_BINARY_DIR) + "/tests/datatool_data/";
  EXPECT_EQ(Run("check " + built + "pup.bbe " + built + "pup.ban"), 0) << out_;
  ASSERT_EQ(Run("parts " + built + "pup.ban"), 0);
  EXPECT_NE(out_.find("Tail"), std::string::npos);
}

TEST_F(DataToolTest, PartsPrintsTheTreeAndBadInputFails) {
  ASSERT_EQ(Run("parts " + Source("pup_model.txt")), 0);
  EXPECT_NE(out_.find("Body"), std::string::npos);
  EXPECT_NE(out_.find("Massy"), std::string::npos);
  EXPECT_NE(out_.find("0.3 0.06 0.06"), std::string::npos);
  EXPECT_NE(out_.find("0 Body"), std::string::npos);  // Head and Tail hang from part 0

  // Status 2 means the command line itself was not understood; 1 means the command was known but
  // its input could not be used.
  EXPECT_EQ(Run(""), 2);
  EXPECT_EQ(Run("frobnicate a b"), 2);
  EXPECT_EQ(Run("compile " + Source("CMakeLists.txt") + " " + Temp("x")), 1);
  EXPECT_EQ(Run("decompile " + Source("pup_model.txt") + " " + Temp("x")), 1);
  EXPECT_EQ(Run("decompile " + Temp("absent.bbe") + " " + Temp("x")), 1);
  EXPECT_EQ(Run("check " + Temp("absent.txt")), 1);
}

TEST_F(DataToolTest, MeshPrintsADrawingAsJsonAndRefusesWhatIsNoDrawing) {
  // Group codes 10, 20, 30 carry the first corner's x, y, z, and 11 and 12 begin the next two:
  // (-2, 0, 1), (6, 0, 1) and (6, 4, 1).
  const std::string face = "0\n3DFACE\n10\n-2\n20\n0\n30\n1\n11\n6\n21\n0\n31\n1\n12\n6\n22\n4\n32\n1\n";
  const std::string drawing = dir_.Write("tri.dxf", "0\nSECTION\n2\nENTITIES\n" + face + "0\nENDSEC\n0\nEOF\n");
  ASSERT_EQ(Run("mesh " + drawing), 0);
  // Vertices are centred on the bounds and divided by the half extents: the centre is (2, 2, 1)
  // and the halves are 4 and 2, so x = -2 gives (-2 - 2) / 4 = -1. The flat z axis has no extent
  // and comes out as 0. The bounds keep the drawing's own units.
  EXPECT_EQ(out_,
            "{\n  \"vertices\": [\n    [-1, -1, 0],\n    [1, -1, 0],\n    [1, 1, 0]\n  ],\n"
            "  \"faces\": [\n    [0, 1, 2]\n  ],\n"
            "  \"bounds\": {\"min\": [-2, 0, 1], \"max\": [6, 4, 1]},\n  \"rejected_faces\": 0\n}\n");
  struct Case {
    const char* what;
    std::string path;
  } refused[] = {
      {"absent", Temp("absent.dxf")},
      {"no ENTITIES section", Source("pup_model.txt")},
      {"a folder", dir_.File("")},
  };
  for (const Case& c : refused) EXPECT_EQ(Run("mesh " + c.path), 1) << c.what;
}

TEST_F(DataToolTest, ExportVrmlWritesAScene) {
  ASSERT_EQ(Run("export-vrml " + Source("pup_model.txt") + " " + Temp("pup.wrl")), 0);
  const std::string scene = Read(Temp("pup.wrl"));
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(scene.rfind("#VRML V2.0 utf8", 0), 0u);
  EXPECT_NE(scene.find("DEF Tail Transform"), std::string::npos);
  EXPECT_EQ(Run("export-vrml " + Temp("absent.txt") + " " + Temp("x.wrl")), 1);
  // The tool does not create missing folders for its output; it fails instead.
  EXPECT_EQ(Run("export-vrml " + Source("pup_model.txt") + " " + Temp("no/such/folder.wrl")), 1);
}

}  // namespace

// A BMP the frames command writes: 8-bit, its pixels top row first and its 256 colours.
bool ReadBmp8(const std::string& bytes, tovik::testing::IndexedImage& image) {
  // 1078 bytes are the 14-byte file header, the 40-byte info header and 256 palette entries of 4
  // bytes. Checking this first keeps the fixed offsets below inside the data.
  if (bytes.size() < 1078 || bytes.compare(0, 2, "BM") != 0) return false;
  // BMP numbers are little-endian. Each char goes through uint8_t first, or a byte of 0x80 and
  // above could be sign-extended and spoil the higher bits.
  auto u32 = [&](size_t at) { return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
                                     uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24; };
  image.width = int(u32(18)), image.height = int(u32(22));
  // Rows are padded to a multiple of four bytes: a width of 318 takes 320.
  const size_t stride = (size_t(image.width) + 3) & ~size_t(3), offset = u32(10);
  if (bytes.size() < offset + stride * image.height) return false;
  image.palette.resize(256);
  // Palette entries are stored as blue, green, red and a spare byte, so they are read in reverse
  // to give red first.
  for (int i = 0; i < 256; ++i)
    image.palette[i] = {uint8_t(bytes[54 + 4 * i + 2]), uint8_t(bytes[54 + 4 * i + 1]), uint8_t(bytes[54 + 4 * i])};
  image.pixels.clear();
  // The file stores the bottom row first, so rows are taken from the last to the first, and only
  // the width is copied, without the padding.
  for (int y = image.height - 1; y >= 0; --y)
    image.pixels.insert(image.pixels.end(), bytes.begin() + offset + stride * y,
                        bytes.begin() + offset + stride * y + image.width);
  return true;
}

TEST_F(DataToolTest, FramesWritesWhatFfmpegDecodesAndRefusesTheMalformedFile) {
  const std::string flic = std::string(TOVIK_SHARED_DIR) + "/testdata/flic/";
  ASSERT_EQ(Run("frames " + flic + "2422.flc " + Temp("frames")), 0);
  for (int i = 0; i <= 27; ++i) {  // 27 frames and the ring frame
    char name[32];
    std::snprintf(name, sizeof name, "%04d", i);
    tovik::testing::IndexedImage ours, theirs;
    ASSERT_TRUE(ReadBmp8(Read(Temp("frames/") + name + ".bmp"), ours)) << name;
    ASSERT_TRUE(tovik::testing::ReadIndexedPng(flic + "expected/2422.flc/ffmpeg/" + name + ".png", theirs));
    // Pixels are compared as palette indexes, which say nothing about the colours shown, so the
    // palette is checked separately, apart from entries 0 and 255.
    EXPECT_EQ(ours.pixels, theirs.pixels) << name;
    for (int c = 1; c < 255; ++c) EXPECT_EQ(ours.palette[c], theirs.palette[c]) << name << " colour " << c;
  }
  EXPECT_EQ(Run("frames " + flic + "fli_overflow.fli " + Temp("bad")), 1);
  EXPECT_EQ(Run("frames " + Source("pup_model.txt") + " " + Temp("bad")), 1);
}
