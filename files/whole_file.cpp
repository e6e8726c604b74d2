// Whole-file reading with a size bound, and all-or-nothing writing through a temporary file.
#include "files/whole_file.h"

#include <cstdio>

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
  if (path.empty()) return 1;
  const std::string temporary = path + ".part";
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) return 1;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}

}  // namespace tovik
