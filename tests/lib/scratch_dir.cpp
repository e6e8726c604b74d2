// ScratchDir: per-test temporary folders.
#include "tests/lib/scratch_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace tovik::testing {

// Ties a folder's life to the object: the constructor creates it empty, and the destructor deletes
// it.
ScratchDir::ScratchDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Outside a running test there is no test info, so a fixed name is used.
  std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "scratch";
  dir_ = std::filesystem::temp_directory_path() /
         ("tovik_" + name + "_" + std::to_string(getpid()));
  // Clears leftovers from an earlier process that had the same id.
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
}

ScratchDir::~ScratchDir() {
  // The error-code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

std::string ScratchDir::Write(const std::string& name, const std::string& bytes) const {
  std::string path = File(name);
  // The temporary stream closes at the end of this statement, so the file can be read once the
  // path is returned.
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  return path;
}

std::string ScratchDir::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tovik::testing
