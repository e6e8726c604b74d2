// Surface: an 8-bit palette-indexed picture with its own colour table and font.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "math/vec3.h"
#include "graphics/color_entry.h"
#include "graphics/palette.h"
#include "graphics/rect.h"
#include "platform/font_rasterizer.h"

namespace tovik {

class DeviceContext;

// Rows are stored bottom-up: row y counted from the top starts at
// Bits() + ImageSize() - stride * (y + 1). The stride is the width rounded up to 4 bytes and
// the padding belongs to the image. Every operation answers 0 on success unless noted.
class Surface {
 public:
  // The largest width or height a surface accepts, pixels.
  static constexpr int kMaxSide = 16384;

  Surface();
  virtual ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // Same size: 0, pixels kept. Otherwise the pixels are discarded and made anew (1 on
  // failure, leaving no pixels), then AfterCreate's result.
  virtual int Resize(int width, int height);
  // Makes the surface font in faceName at pixel_height (0: the height last set by any
  // surface). 1 when no face can be used.
  virtual int SetFont(int pixel_height);
  // At most 31 characters are kept; null changes nothing.
  virtual int SetFaceName(const char* name);
  // Copies count entries into the colour table at first. 1 when fewer than count could be
  // set (outside the table, or no pixels yet); the entries that fit are kept either way.
  virtual int SetColors(const ColorEntry* entries, int first, int count);
  virtual int GetColors(ColorEntry* destination, int first, int count) const;

  // Fills rect (whole surface when null) with index, clipped.
  virtual int Fill(uint8_t index, const Rect* rect = nullptr);
  // Copies the surface to device at (x, y), clipped by clip. 1 without pixels or on failure.
  virtual int DrawToDevice(DeviceContext& device, int x, int y, const Rect* clip = nullptr);
  // Opaque copy into destination at (x, y), clipped. 1 without pixels.
  virtual int CopyTo(Surface& destination, int x, int y, const Rect* clip = nullptr);
  // As CopyTo, but source bytes equal to key leave the destination unchanged.
  virtual int CopyWithKey(Surface& destination, uint8_t key, int x, int y,
                          const Rect* clip = nullptr);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int ImageSize() const { return image_size_; }
  int Stride() const { return stride_; }
  int Pitch() const { return -stride_; }  // bytes from one row to the next one down
  uint8_t* Bits() { return bits_; }
  const uint8_t* Bits() const { return bits_; }
  bool HasPixels() const { return bits_ != nullptr; }
  // Start of row y counted from the top; no range check (callers clip first).
  uint8_t* RowPointer(int y) { return bits_ + image_size_ - stride_ * (y + 1); }
  const uint8_t* RowPointer(int y) const { return bits_ + image_size_ - stride_ * (y + 1); }

  // Finishes pending drawing before direct pixel access: 1 without pixels.
  virtual int Flush();

  // A 1-pixel line through the points in the colour index.
  virtual int Polyline(const ScreenPoint* points, int count, uint8_t color);
  // Fills a polygon in the colour index. This level ignores depth and draw mode and fills any
  // simple polygon (even-odd rule); masked levels fill convex polygons with the depth test.
  virtual int FillPolygon(const ScreenPoint* points, int count, uint8_t color, float depth);
  // Draws UTF-8 text centred on (x, y) in the colour index with the surface font. Skipped
  // (0) when no face can be used.
  virtual int DrawTextCentered(std::string_view text, int x, int y, uint8_t color);
  // Draw modes belong to masked levels; here they do nothing.
  virtual int SetDrawMode(uint8_t value, uint8_t mode);
  virtual int ResetDrawMode();

  // Makes pixels of width x height when there are none (existing pixels: 0, unchanged);
  // width or height <= 0 gives no pixels and 0; too large or out of memory gives 1.
  virtual int CreatePixels(int width, int height);
  virtual int ReleasePixels();
  // Hands table entries first .. first + count - 1 to the pixels: 1 when there are no pixels
  // or the range leaves the table.
  virtual int UpdateColorTable(int first, int count);
  // Index of the table entry nearest to rgb (red in the low byte, then green, blue) by
  // squared distance; ties keep the lowest index.
  virtual int FindNearestColor(uint32_t rgb) const;
  // Hook after new pixels were made by Resize.
  virtual int AfterCreate();

  const PaletteEntries& ColorTable() const { return colors_; }
  const char* FaceName() const { return face_name_.data(); }
  // The surface font (after a successful SetFont).
  const std::optional<FontSpec>& Font() const { return font_; }

 protected:
  // Draws UTF-8 text with its box's top-left at (x, y), clipped to the surface.
  void DrawTextAt(const FontSpec& spec, std::string_view text, int x, int y, uint8_t color);

 private:
  std::unique_ptr<uint8_t[]> pixels_;
  uint8_t* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  int image_size_ = 0;
  std::array<char, 32> face_name_{};
  PaletteEntries colors_{};
  std::optional<FontSpec> font_;
};

}  // namespace tovik
