// Backdrop: the floor and the panorama behind the scene, with a plain sky, ground and grid
// standing in for a missing image.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/camera.h"
#include "graphics/floor_surface.h"
#include "graphics/panorama_surface.h"
#include "graphics/surface.h"

namespace tovik {

// Everything a drawing of the backdrop depends on besides the destination and its size: two
// equal stamps draw the same pixels, so a picture of the backdrop stays good while the stamp
// does.
struct BackdropStamp {
  uint64_t settings = 0;  // images loaded, stand-in colours and grid, horizon
  uint64_t floor_pixels = 0;
  uint64_t floor_view = 0;
  uint64_t panorama_pixels = 0;
  uint64_t panorama_view = 0;
  bool operator==(const BackdropStamp&) const = default;
};

class Backdrop {
 public:
  Backdrop();
  virtual ~Backdrop();

  // Palette entries the backdrop needs: 96 with a panorama, else 49.
  virtual int PaletteNeed() const;
  // Floor band at base, panorama band at base + 16.
  virtual int SetBands(int base);
  virtual int GetFloorBand() const;
  // i > 15: panorama colour i - 16; else floor colour i (stand-ins without images).
  virtual ColorEntry GetColor(int i) const;
  // Per-row and per-column set-up after every camera change or resize.
  virtual int Prepare(const Camera& camera);
  // The backdrop covers the whole window; it has no screen rectangle of its own.
  virtual Rect ScreenRect() const { return Rect{}; }
  // Draws sky, panorama and floor (or the stand-ins) within clip.
  virtual int Draw(Surface& surface, const Rect& clip);

  // Loads path prefix + name (built-in bitmap first, then data file). 1 for a null name or
  // when nothing could be read; an image that loaded before stays.
  virtual int LoadFloor(const char* name);
  virtual int LoadFloorResource(const char* name);
  virtual int SetFloorTile(float x, float z);
  virtual int LoadPanorama(const char* name);
  virtual int LoadPanoramaResource(const char* name);
  virtual void SetGroundIndex(uint8_t i) { SetIndex(ground_index_, i); }
  virtual void SetSkyIndex(uint8_t i) { SetIndex(sky_index_, i); }
  // With a floor: its band at base rounded up to even. Without: ground and grid indices; 1.
  virtual int SetFloorBand(int base);
  // The 48 colours of the floor band: the floor's 16, their 0.7 shades, their half-white tints.
  virtual ColorEntry GetFloorColor(int i) const;
  virtual int SetPanoramaBand(int base);
  virtual ColorEntry GetPanoramaColor(int i) const;
  virtual void SetGridIndex(uint8_t i) { SetIndex(grid_index_, i); }
  virtual uint8_t GetSkyIndex() const { return sky_index_; }
  virtual uint8_t GetGroundIndex() const { return ground_index_; }
  virtual uint8_t GetGridIndex() const { return grid_index_; }
  // Null changes nothing.
  virtual void SetPathPrefix(const char* text);

  FloorSurface* Floor() { return floor_.get(); }
  PanoramaSurface* Panorama() { return panorama_.get(); }
  int GridSegmentCount() const { return grid_count_; }
  // What Draw would draw now (images with a conversion pending count as changed).
  BackdropStamp Stamp() const;

 private:
  template <class Image>
  int LoadImage(std::unique_ptr<Image>& image, const char* name, bool resource);
  void SetIndex(uint8_t& index, uint8_t value);
  void SettingsChanged();
  // The rows of clip that neither the panorama (drawn, its rows) nor the floor or ground fill
  // get the sky colour.
  void FillSkyAround(Surface& surface, const Rect& clip, const Rect& drawn, int horizon);
  bool FloorFillsRow(const Rect& floor_area, int y, int horizon) const;

  std::unique_ptr<FloorSurface> floor_;
  std::unique_ptr<PanoramaSurface> panorama_;
  uint8_t sky_index_ = 7;
  uint8_t ground_index_ = 7;
  uint8_t grid_index_ = 7;
  std::string path_prefix_;
  int horizon_row_ = 0;
  // The stand-in grid: up to 22 projected segments of the lines x = -5..5 and z = -5..5.
  std::array<std::array<ScreenPoint, 2>, 22> grid_{};
  int grid_count_ = 0;
  uint64_t settings_serial_ = 0;
};

}  // namespace tovik
