// TextureImage: a body part's texture, a band bitmap that takes part in palette building.
#pragma once

#include <cstdint>

#include "body/scene_object.h"
#include "graphics/band_bitmap.h"

namespace tovik {

// The mesh that carries it draws it; as a scene object it only asks the palette builder for a
// band: its colours are the bitmap's, and the band's first entry becomes its band offset.
class TextureImage : public BandBitmap, public SceneObject {
 public:
  // The bitmap's colour count (at most 256).
  int32_t ColourCount() const override;
  // Sets the band offset; the pixels are converted again at the next Flush.
  int32_t SetColour(uint8_t first_index) override;
  uint8_t GetColour() const override;
  // Colour `entry` of the bitmap, packed red in the low byte.
  uint32_t GetPaletteEntry(int32_t entry) const override;

  // Reads the bitmap file (a data name such as "Bitmaps\collar.bmp") at its own size. 1, after
  // logging why, when it cannot be read or holds no colours to show.
  int32_t LoadTexture(const char* name);
};

}  // namespace tovik
