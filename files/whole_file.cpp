// Whole-file reading with a size bound, and all-or-nothing writing through the atomic writer.
#include "files/whole_file.h"

#include <cstdio>

#include "platform/atomic_file.h"

namespace tovik {

bool ReadWholeFile(const std::string& path, int64_t max_bytes, std::string& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buffer[65536];
  size_t n;
  bool ok = true;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    if (static_cast<int64_t>(out.size() + n) > max_bytes) {
      ok = false;
      break;
    }
    out.append(buffer, n);
  }
  if (std::ferror(f)) ok = false;
  std::fclose(f);
  return ok;
}

int WriteWholeFile(const std::string& path, std::string_view bytes) {
  return WriteFileAtomically(path, bytes);
}

}  // namespace tovik
