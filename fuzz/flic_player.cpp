// Fuzz harness: any bytes as a FLIC animation, played at its own size and at a smaller and a
// larger one, through the ring frame and a second pass.
#include <cstdint>

#include "fuzz/scratch_file.h"
#include "graphics/flic_surface.h"

namespace {

void Play(const std::string& path, int width, int height) {
  tovik::FlicSurface flic;
  if (flic.LoadPath(path) != 0) return;
  if (width == 0) {
    // Our own size only when it is modest, so a huge picture does not dominate the run.
    if (flic.SourceWidth() * flic.SourceHeight() > 1 << 20) return;
    flic.ResizeToFlic();
  } else {
    flic.Resize(width, height);
  }
  tovik::ColorEntry colors[256];
  flic.GetColors(colors, 0, 256);
  const int calls = 2 * (flic.FrameCount() < 64 ? flic.FrameCount() : 64) + 2;
  for (int i = 0; i < calls; ++i) flic.NextFrame();
  flic.Rewind();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tovik::fuzz::ScratchFile file("flic");
  if (!file.Write(data, size)) return 0;
  Play(file.Path(), 0, 0);
  Play(file.Path(), 37, 23);
  Play(file.Path(), 700, 410);
  return 0;
}
