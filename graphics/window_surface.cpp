// WindowSurface: the interface face name and the shadow and light span.
#include "graphics/window_surface.h"

#include <algorithm>
#include <cmath>

#include "platform/resources.h"

namespace tovik {

int WindowSurface::SetFont(int pixel_height) {
  // The face is loaded once: it is the same for every frame surface.
  static const std::string face = LoadResourceString(15).value_or("Arial");
  SetFaceName(face.c_str());
  return Surface::SetFont(pixel_height);
}

int WindowSurface::ShadeSpan(int y, int x1, int x2, uint8_t value, float depth) {
  if (DrawMode() != kDrawOr) {
    const float t = std::trunc(depth);
    const int8_t d = t > 127.0f ? 127 : (t > -128.0f ? int8_t(t) : int8_t(-128));
    return DrawSpan(y, x1, x2, value, d);
  }
  if (x2 < x1) std::swap(x1, x2);
  if (!HasPixels() || y < 0 || y >= Height() || x1 >= Width() || x2 < 0) return 1;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, Width() - 1);
  uint8_t* row = RowPointer(y);
  for (int x = x1; x < x2; ++x) row[x] = uint8_t((row[x] & 0xDF) | value);
  return 0;
}

}  // namespace tovik
