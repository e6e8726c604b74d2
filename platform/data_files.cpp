// Data-name resolution: backslash names, case-insensitive matching, no escape from the root.
#include "platform/data_files.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/error_log.h"

namespace tovik {
namespace {

// Turns a data name from the program into a path below one process-wide root folder. A name is
// first cut into components and refused if it is absolute, empty or climbs with "..", then walked
// one component at a time from the root, each matched against what is really on disk. Reading and
// writing share that walk and differ only in how a missing last component and a non-file result
// are treated. The root starts as the current folder, and each call reads it afresh, so a change
// affects later lookups only.
std::filesystem::path& Root() {
  static std::filesystem::path root = ".";
  return root;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // The size test also keeps std::equal from reading past the end of b.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Splits a data name into components; nullopt (with a log line) when it is unsafe.
std::optional<std::vector<std::string>> SplitName(std::string_view name) {
  std::string n(name);
  std::replace(n.begin(), n.end(), '\\', '/');
  // Catches "C:save" as well as "C:/save".
  bool drive = n.size() >= 2 && n[1] == ':' && std::isalpha(static_cast<unsigned char>(n[0]));
  if (n.empty() || n[0] == '/' || drive || n.find('\0') != std::string::npos) {
    LogError("data file name \"%.*s\" refused: not a relative name", static_cast<int>(name.size()),
             name.data());
    return std::nullopt;
  }
  std::vector<std::string> parts;
  size_t start = 0;
  // With <= a trailing slash gives one empty last part, which is dropped below; start then passes
  // the size and the loop ends.
  while (start <= n.size()) {
    size_t slash = n.find('/', start);
    if (slash == std::string::npos) slash = n.size();
    std::string part = n.substr(start, slash - start);
    if (part == "..") {
      LogError("data file name \"%.*s\" refused: \"..\" leaves the data folder",
               static_cast<int>(name.size()), name.data());
      return std::nullopt;
    }
    if (!part.empty() && part != ".") parts.push_back(part);
    start = slash + 1;
  }
  if (parts.empty()) {
    LogError("data file name \"%.*s\" refused: names no file", static_cast<int>(name.size()),
             name.data());
    return std::nullopt;
  }
  return parts;
}

// The entry of dir spelled like part in any case: the exact spelling first.
std::optional<std::filesystem::path> FindEntry(const std::filesystem::path& dir,
                                               const std::string& part) {
  std::error_code ec;
  std::filesystem::path exact = dir / part;
  // Where two entries differ only in case, the one spelled as asked wins over directory order.
  if (std::filesystem::exists(exact, ec)) return exact;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    if (SameIgnoringCase(e.path().filename().string(), part)) return e.path();
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> Resolve(std::string_view name, bool for_writing) {
  auto parts = SplitName(name);
  if (!parts) return std::nullopt;
  std::filesystem::path at = Root();
  for (size_t i = 0; i < parts->size(); ++i) {
    bool last = i + 1 == parts->size();
    auto found = FindEntry(at, (*parts)[i]);
    if (!found) {
      // Only the last component may be missing; a missing folder fails even for writing, and
      // nothing is created here.
      if (last && for_writing) return at / (*parts)[i];
      return std::nullopt;
    }
    at = *found;
  }
  std::error_code ec;
  if (!for_writing && !std::filesystem::is_regular_file(at, ec)) return std::nullopt;
  return at;
}

}  // namespace

void SetDataRoot(const std::filesystem::path& root) { Root() = root; }
const std::filesystem::path& GetDataRoot() { return Root(); }

std::optional<std::filesystem::path> ResolveDataFile(std::string_view name) {
  return Resolve(name, false);
}

std::optional<std::filesystem::path> ResolveDataFileForWriting(std::string_view name) {
  return Resolve(name, true);
}

}  // namespace tovik
