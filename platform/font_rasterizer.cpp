// The process-wide font rasteriser slot.
#include "platform/font_rasterizer.h"

namespace tovik {
namespace {

std::unique_ptr<FontRasterizer>& Slot() {
  static std::unique_ptr<FontRasterizer> rasterizer;
  return rasterizer;
}

}  // namespace

void SetFontRasterizer(std::unique_ptr<FontRasterizer> rasterizer) {
  Slot() = std::move(rasterizer);
}

FontRasterizer* GetFontRasterizer() { return Slot().get(); }

}  // namespace tovik
