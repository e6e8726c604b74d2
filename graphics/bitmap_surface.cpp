// BitmapSurface: lazy, nearest-neighbour conversion of 4-bit and 8-bit bitmaps.
#include "graphics/bitmap_surface.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/detail/draw_serial.h"

namespace tovik {

// Scales a loaded bitmap to the surface's size, but only when Flush finds a conversion pending.
// PixelsStep and Unload set that mark; Flush clears it and calls the virtual ConvertPixels, which
// a subclass can extend.
void BitmapSurface::PixelsChanged() { pixels_serial_ = detail::NextDrawSerial(); }

int BitmapSurface::Flush() {
  if (reload_pending_) {
    reload_pending_ = false;
    if (HasPixels() && Dib() != nullptr) ConvertPixels(*Dib());
    // Marking already moved the serial, but a picture taken between then and now holds the old
    // pixels, so it moves again.
    PixelsChanged();
  }
  return Surface::Flush();
}

int BitmapSurface::PixelsStep() {
  reload_pending_ = true;
  PixelsChanged();
  return 0;
}

int BitmapSurface::ReadHeader(const PackedDib& dib) {
  color_count_ = int(dib.header.color_count);
  // Starting from the current table means entries beyond the bitmap's own colours keep their
  // values.
  PaletteEntries entries = ColorTable();
  for (size_t i = 0; i < dib.header.colors.size() && i < 256; ++i) {
    const ColorEntry& c = dib.header.colors[i];
    entries[i] = MakeColor(c.red, c.green, c.blue);
  }
  SetColors(entries.data(), 0, 256);
  dib_width_ = dib.width;
  dib_height_ = dib.height;
  return 0;
}

int BitmapSurface::ConvertPixels(const PackedDib& dib) {
  const int w = Width(), h = Height();
  if (!HasPixels() || dib.width <= 0 || dib.height <= 0) return 0;
  std::vector<int> columns(w);
  // Widening a 4-pixel row to 8 maps column 5 to 5 * 4 / 8 = 2; the 64-bit product cannot
  // overflow.
  for (int j = 0; j < w; ++j) columns[j] = int(int64_t{j} * dib.width / w);
  int previous = -1;
  for (int i = 0; i < h; ++i) {
    const int f = int(int64_t{i} * dib.height / h);
    uint8_t* d = RowPointer(i);
    if (f == previous) {
      std::memcpy(d, RowPointer(i - 1), w);
      continue;
    }
    previous = f;
    const uint8_t* s = dib.Row(f);
    if (dib.bits == 8) {
      for (int j = 0; j < w; ++j) d[j] = s[columns[j]];
    } else {
      for (int j = 0; j < w; ++j) {
        const int c = columns[j];
        // Two pixels share a byte, the left one in the high half: column 5 is the low half of byte
        // 2.
        d[j] = (c & 1) ? (s[c >> 1] & 0x0F) : (s[c >> 1] >> 4);
      }
    }
  }
  return 0;
}

int BitmapSurface::Unload() {
  reload_pending_ = true;
  PixelsChanged();
  dib_width_ = dib_height_ = 1;
  color_count_ = 0;
  return FileDibSurface::Unload();
}

}  // namespace tovik
