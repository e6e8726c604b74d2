// tovik-data frames: every frame of a FLIC animation, decoded by the program's player, as BMP.
#include <cstdio>
#include <filesystem>
#include <string>

#include "datatool_commands.h"
#include "graphics/bmp_writer.h"
#include "graphics/flic_surface.h"

namespace tovik {

int WriteFlicFrames(const std::string& file, const std::string& dir) {
  FlicSurface flic;
  if (flic.LoadPath(file) != 0) return Fail(file, "not a FLIC animation the player can show");
  if (flic.ResizeToFlic() != 0) return Fail(file, "no picture of the animation's size can be made");
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The frames, then the ring frame that leads back to the first, where the file has one.
  for (int i = 0; i <= flic.FrameCount(); ++i) {
    const int result = flic.NextFrame();
    // Some writers leave out the ring frame: the animation then ends with its last frame.
    if (i == flic.FrameCount() && result == FlicSurface::kNoFrameHeader) break;
    if (result != FlicSurface::kFrameDecoded && result != FlicSurface::kWrapped) {
      std::fprintf(stderr, "tovik-data: %s: frame %d cannot be decoded (player answer %d)\n",
                   file.c_str(), i + 1, result);
      return 1;
    }
    char name[16];
    std::snprintf(name, sizeof name, "%04d.bmp", i);
    if (WriteBmp(flic, std::filesystem::path(dir) / name) != 0)
      return Fail(dir + "/" + name, "cannot be written");
  }
  return 0;
}

}  // namespace tovik
