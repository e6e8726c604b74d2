// Fuzz harness: the URIs a desktop portal answers with, into local paths.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/portal/portal_file_chooser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view uri(reinterpret_cast<const char*>(data), size);
  if (auto path = tovik::PathFromFileUri(uri)) {
    // An absolute path that ends in a file name, with no NUL inside.
    if (path->empty() || path->front() != '/' || path->back() == '/') __builtin_trap();
    if (path->find('\0') != std::string::npos) __builtin_trap();
  }
  return 0;
}
