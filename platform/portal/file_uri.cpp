// Local paths from the "file://" URIs a portal answers with.
#include <optional>
#include <string>
#include <string_view>

#include "platform/portal/portal_file_chooser.h"

namespace tovik {
namespace {

// Turns a file URI into a local path through a chain of checks, the first failure giving nothing.
// The order matters: "?" and "#" are refused while the text is still raw, so an escaped %3F stays
// usable in a name, whereas "." and ".." are tested after decoding, so a last part of %2E%2E is
// refused too.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decoding that refuses broken escapes, NUL and control bytes.
std::optional<std::string> PercentDecode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '%') {
      // An escape needs two digits after it: in "a%4" the size is 3 and i is 1, so 1 + 2 >= 3
      // refuses it.
      if (i + 2 >= text.size()) return std::nullopt;
      const int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      c = static_cast<unsigned char>(hi * 16 + lo);
      i += 2;
    }
    if (c < 0x20 || c == 0x7f) return std::nullopt;
    out.push_back(static_cast<char>(c));
  }
  return out;
}

bool EndsInFileName(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string last = path.substr(slash + 1);
  return !last.empty() && last != "." && last != "..";
}

}  // namespace

std::optional<std::string> PathFromFileUri(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (uri.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  uri.remove_prefix(kScheme.size());
  // Nine of the ten characters go, so the path keeps its leading slash.
  if (uri.substr(0, 10) == "localhost/") uri.remove_prefix(9);  // the only host that is here
  if (uri.empty() || uri.front() != '/') return std::nullopt;
  if (uri.find_first_of("?#") != std::string_view::npos) return std::nullopt;
  auto path = PercentDecode(uri);
  if (!path || !EndsInFileName(*path)) return std::nullopt;
  return path;
}

}  // namespace tovik
