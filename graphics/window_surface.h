// WindowSurface: the frame surface, with the interface face name and the shadow/light span.
#pragma once

#include "graphics/masked_surface.h"

namespace tovik {

class WindowSurface : public MaskedSurface {
 public:
  // Takes the face name from string resource 15 ("Arial" when there is none), then as Surface.
  int SetFont(int pixel_height) override;
  // Mode 0 (shadows and light): columns x1 .. x2 - 1 of row y get (pixel & 0xDF) | value,
  // answering 1 when the span lies off the surface. Other modes: DrawSpan with the depth
  // truncated.
  virtual int ShadeSpan(int y, int x1, int x2, uint8_t value, float depth);
};

}  // namespace tovik
