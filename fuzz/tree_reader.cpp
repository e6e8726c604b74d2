// Fuzz harness: any bytes as a tree file. Whatever reads must write and read back the same.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/tree_document.h"

namespace {

std::string ScratchPath(const char* what) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/tovik_fuzz_tree_" + what + "_" +
         std::to_string(getpid());
}

// Removes the scratch files when the process ends.
struct Scratch {
  std::string path;
  explicit Scratch(std::string p) : path(std::move(p)) {}
  ~Scratch() { std::remove(path.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Scratch in_path_file(ScratchPath("in"));
  const std::string& in_path = in_path_file.path;
  static const Scratch out_path_file(ScratchPath("out"));
  const std::string& out_path = out_path_file.path;
  std::FILE* f = std::fopen(in_path.c_str(), "wb");
  if (!f) return 0;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);

  tovik::TreeDocument doc;
  doc.SetSource(in_path, 1);
  int status = doc.Load();
  doc.Close();
  if (status != 0) return 0;

  tovik::TreeDocument copy;
  copy.SetSource(out_path, 1);
  copy.SetRoot(doc.TakeRoot());
  if (copy.Save() != 0) std::abort();
  tovik::TreeDocument again;
  again.SetSource(out_path, 1);
  if (again.Load() != 0 || !again.GetRoot()->SameTree(*copy.GetRoot())) std::abort();
  again.Close();
  return 0;
}
