// Bitmap resources by name: the program's resources are numbered.
#include "graphics/detail/resource_bitmap.h"

#include "platform/resources.h"

namespace tovik::detail {

std::span<const uint8_t> FindBitmapResource(std::string_view name) {
  if (!name.empty() && name.front() == '#') name.remove_prefix(1);
  if (name.empty() || name.size() > 6) return {};
  int id = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return {};
    id = id * 10 + (c - '0');
  }
  return FindResource(ResourceKind::kBitmap, id);
}

}  // namespace tovik::detail
