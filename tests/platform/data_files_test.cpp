// The data-name resolver: backslashes and any case find the file; escapes are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/data_files.h"
#include "platform/error_log.h"

namespace tovik {
namespace {

// Resolves program-style data names against a small folder tree that is built afresh for each
// test. SetUp creates the folders and files first and then passes root_ to SetDataRoot, so names
// given to the resolvers are relative to that tree. The tests compare the returned paths with the
// spelling on disk, and count log messages where a name must be refused.
class DataFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("tovik_data_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_ / "Bitmaps");
    std::filesystem::create_directories(root_ / "Sounds");
    std::ofstream(root_ / "Bitmaps" / "ButnTile.bmp") << "x";
    std::ofstream(root_ / "Sounds" / "dogthud.wav") << "x";
    SetDataRoot(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::filesystem::path root_;
};

TEST_F(DataFiles, MatchesBackslashNamesInAnyCase) {
  struct Case { const char* name; const char* expect; } cases[] = {
      {"Bitmaps\\ButnTile.bmp", "Bitmaps/ButnTile.bmp"},
      {"bitmaps\\butntile.BMP", "Bitmaps/ButnTile.bmp"},
      {"sounds\\dogthud.wav", "Sounds/dogthud.wav"},
      {"SOUNDS/DOGTHUD.WAV", "Sounds/dogthud.wav"},
      {".\\Sounds\\.\\dogthud.wav", "Sounds/dogthud.wav"},
  };
  for (const Case& c : cases) {
    auto p = ResolveDataFile(c.name);
    ASSERT_TRUE(p) << c.name;
    // The whole path is compared, so a result that merely echoed the caller's spelling, such as
    // butntile.BMP, would fail.
    EXPECT_EQ(*p, root_ / c.expect) << c.name;
  }
  EXPECT_FALSE(ResolveDataFile("Bitmaps\\missing.bmp"));
  EXPECT_FALSE(ResolveDataFile("Bitmaps"));  // a folder is not a file
}

TEST_F(DataFiles, RefusesNamesThatLeaveTheFolderWithAReason) {
  int logged = 0;
  ErrorLog::Get().SetSink([&](std::string_view) { ++logged; });
  for (const char* bad : {"..\\secret", "Bitmaps\\..\\..\\etc\\passwd", "/etc/passwd",
                          "\\etc\\passwd", "C:\\Windows\\win.ini", "", "."}) {
    EXPECT_FALSE(ResolveDataFile(bad)) << bad;
    EXPECT_FALSE(ResolveDataFileForWriting(bad)) << bad;
  }
  // The sink holds a reference to the local counter, so it must be taken out before this function
  // returns.
  ErrorLog::Get().SetSink(nullptr);
  // Seven names go through two resolvers, and each refusal logs one message: 7 * 2 = 14.
  EXPECT_EQ(logged, 14);
}

TEST_F(DataFiles, WritingKeepsNewNameInExistingFolder) {
  auto p = ResolveDataFileForWriting("bitmaps\\Photo1.bmp");
  ASSERT_TRUE(p);
  // The folder part is matched to the existing Bitmaps, while the new file keeps the name as
  // given.
  EXPECT_EQ(*p, root_ / "Bitmaps" / "Photo1.bmp");
  EXPECT_FALSE(ResolveDataFileForWriting("NoFolder\\x.bmp"));
}

}  // namespace
}  // namespace tovik
