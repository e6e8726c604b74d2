// ScratchDir: a fresh temporary folder per test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace tovik::testing {

class ScratchDir {
 public:
  // A folder named after the running test and the process, so parallel runs do not meet.
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& Path() const { return dir_; }
  // The path of a file in the folder.
  std::string File(const std::string& name) const { return (dir_ / name).string(); }
  // Writes bytes to a file in the folder and answers its path.
  std::string Write(const std::string& name, const std::string& bytes) const;
  // The whole content of a file (empty when it cannot be read).
  static std::string Read(const std::string& path);

 private:
  std::filesystem::path dir_;
};

}  // namespace tovik::testing
