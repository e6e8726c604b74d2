// DeviceContext: where a surface's draw-to-device copies its pixels (the window, a test).
#pragma once

#include "graphics/rect.h"

namespace tovik {

class Surface;

class DeviceContext {
 public:
  virtual ~DeviceContext() = default;
  // Copies target (device pixels, already clipped) from source, whose pixel (source_x,
  // source_y) lands on target's top-left corner. Palette indices are looked up in the
  // source's colour table. False on failure.
  virtual bool BitBlt(const Rect& target, const Surface& source, int source_x, int source_y) = 0;
};

}  // namespace tovik
