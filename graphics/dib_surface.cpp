// DibSurface: loading steps over a checked packed bitmap.
#include "graphics/dib_surface.h"

#include "graphics/detail/resource_bitmap.h"

namespace tovik {

// Keeps a parsed bitmap and runs its header and pixels steps through virtual hooks; without a
// bitmap both steps answer 0.
int DibSurface::AfterCreate() { return PixelsStep(); }

int DibSurface::LoadFromResource(const char* name) {
  if (name == nullptr) return 1;
  std::span<const uint8_t> bytes = detail::FindBitmapResource(name);
  if (bytes.empty()) return 1;
  std::shared_ptr<const PackedDib> dib = ParseDib(bytes, name);
  if (!dib) return 1;
  // Reached only after parsing succeeds, so a refused resource leaves the former bitmap in place.
  SetDib(std::move(dib));
  return LoadAll();
}

int DibSurface::LoadAll() {
  // A separate statement, because the operands of | have no fixed order.
  const int header = HeaderStep();
  return header | PixelsStep();
}

int DibSurface::HeaderStep() { return dib_ ? ReadHeader(*dib_) : 0; }
int DibSurface::PixelsStep() { return dib_ ? ConvertPixels(*dib_) : 0; }
int DibSurface::ReadHeader(const PackedDib&) { return 0; }
int DibSurface::ConvertPixels(const PackedDib&) { return 0; }

}  // namespace tovik
