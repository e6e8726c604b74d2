// World frames for tests and benchmarks: palette, projection, repaint.
#include "tests/lib/world_frame.h"

#include "graphics/rect_list.h"

namespace tovik::testing {

// Splits a frame into setup and painting: the frame is sized and coloured once, then can be
// painted repeatedly. Setup comes first because painting takes its bounds from the frame's size.
void ReadyWorldFrame(World& world, Surface& frame, int w, int h) {
  frame.Resize(w, h);
  PaletteEntries entries{};
  world.FillPalette(entries, 0);
  frame.SetColors(entries.data(), 0, 256);
}

void PaintWorldFrame(World& world, Surface& frame) {
  RectList previous, repaint;
  previous.SetBounds(Rect{0, 0, frame.Width(), frame.Height()});
  repaint.SetBounds(Rect{0, 0, frame.Width(), frame.Height()});
  // Must precede Draw, which takes the repaint list prepared here.
  world.PrepareFrame(previous, repaint);
  world.Draw(frame, repaint);
}

}  // namespace tovik::testing
