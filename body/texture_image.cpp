// TextureImage: loading a part's texture bitmap and answering the palette builder for it.
#include "body/texture_image.h"

#include <algorithm>

#include "platform/error_log.h"

namespace tovik {

// The count is kept within 0 to 256, so a bitmap claiming 300 colours answers 256; GetPaletteEntry
// and the empty check in LoadTexture rely on the same bound.
int32_t TextureImage::ColourCount() const { return std::clamp(ColorCount(), 0, 256); }

int32_t TextureImage::SetColour(uint8_t first_index) {
  SceneObject::SetColour(first_index);
  // An unchanged offset is not set again, which spares converting the pixels at the next Flush.
  if (GetBandOffset() != first_index) SetBandOffset(first_index);
  return 0;
}

uint8_t TextureImage::GetColour() const { return GetBandOffset(); }

uint32_t TextureImage::GetPaletteEntry(int32_t entry) const {
  if (entry < 0 || entry >= ColourCount()) return 0;
  return GetColor(entry).Rgb();
}

int32_t TextureImage::LoadTexture(const char* name) {
  if (Load(name) != 0) {
    LogError("texture %s: cannot be read as a bitmap; the part is drawn without it", name);
    return 1;
  }
  // Flush runs only once the resize has succeeded.
  if (ResizeToDib() != 0 || Flush() != 0 || ColourCount() == 0) {
    LogError("texture %s: a bitmap without pixels or colours; the part is drawn without it", name);
    return 1;
  }
  return 0;
}

}  // namespace tovik
