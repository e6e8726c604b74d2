// The atomic writer: the new bytes or the old file, never a half file or a stray temporary.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tovik {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tovik-atomic-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  int Entries() const {
    return static_cast<int>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  fs::path dir_;
};

TEST_F(AtomicFile, ReplacesTheFileAndLeavesNoTemporary) {
  const fs::path file = dir_ / "settings.ini";
  ASSERT_EQ(WriteFileAtomically(file.string(), "old"), 0);
  ASSERT_EQ(WriteFileAtomically(file.string(), std::string(100000, 'n')), 0);
  EXPECT_EQ(ReadAll(file), std::string(100000, 'n'));
  EXPECT_EQ(Entries(), 1);
  // Saved files get the usual permissions, not mkstemp's private ones.
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST_F(AtomicFile, AFailureKeepsTheOldFileAndSaysWhy) {
  const fs::path file = dir_ / "photo.bmp";
  ASSERT_EQ(WriteFileAtomically(file.string(), "kept"), 0);
  std::string reason;
  // A folder where the file should be: the rename cannot replace it.
  const fs::path folder = dir_ / "taken";
  fs::create_directories(folder / "inside");
  EXPECT_EQ(WriteFileAtomically(folder.string(), "x", &reason), 1);
  EXPECT_NE(reason.find("cannot replace"), std::string::npos) << reason;
  EXPECT_EQ(WriteFileAtomically((dir_ / "missing" / "f").string(), "x", &reason), 1);
  EXPECT_NE(reason.find("temporary"), std::string::npos) << reason;
  EXPECT_EQ(WriteFileAtomically("", "x", &reason), 1);
  EXPECT_EQ(ReadAll(file), "kept");
  EXPECT_EQ(Entries(), 2);  // the file and the folder: no temporaries left behind
}

}  // namespace
}  // namespace tovik
