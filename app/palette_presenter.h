// PalettePresenter: the second level of the chain, owning the frame surface, the logical
// palette and the two dirty-rectangle lists, and painting the frame to the window.
#pragma once

#include <memory>

#include "app/application.h"
#include "graphics/device_context.h"
#include "graphics/palette.h"
#include "graphics/rect_list.h"
#include "graphics/surface.h"

namespace tovik {

// The window as a device: copies surface pixels into the window within its update region.
class WindowDevice : public DeviceContext {
 public:
  WindowDevice(Platform& window, const RectList& update_region)
      : window_(window), update_region_(update_region) {}
  bool BitBlt(const Rect& target, const Surface& source, int source_x, int source_y) override;

 private:
  Platform& window_;
  const RectList& update_region_;
};

class PalettePresenter : public Application {
 public:
  PalettePresenter();
  ~PalettePresenter() override;

  int Start() override;
  int OnSize(int width, int height) override;
  int OnPaint() override;
  int OnEraseBackground() override;
  int InvalidateAll() override;

  virtual std::unique_ptr<Surface> CreateFrameSurface();
  virtual int FillPalette(PaletteEntries* entries);
  virtual void ApplyPalette(const PaletteEntries& entries);
  virtual void SetSurfaceColors(const PaletteEntries& entries);
  virtual int PrepareFrame() { return 0; }
  virtual int RenderFrame(Surface* surface);
  virtual int DrawFrame(Surface* surface, const RectList& repaint) { return 0; }
  virtual int PresentFrame(DeviceContext& device);
  // An object moved from old_rect to new_rect: both must be repainted.
  virtual int InvalidateMove(const Rect& old_rect, const Rect& new_rect);
  virtual int InvalidateArea(const Rect& rect) { return InvalidateMove(rect, rect); }

  Surface* GetFrameSurface() { return surface_.get(); }
  const RectList& GetPreviousList() const { return previous_; }
  const RectList& GetRepaintList() const { return repaint_; }
  bool HasPalette() const { return has_palette_; }
  const PaletteEntries& GetLogicalPalette() const { return palette_; }

 protected:
  // The list updates of a move: old into the previous list; into the repaint list their union
  // when Mergeable (true, *merged holds it), else both.
  bool RecordMove(const Rect& old_rect, const Rect& new_rect, Rect* merged);

  std::unique_ptr<Surface> surface_;
  PaletteEntries palette_{};  // the logical palette
  bool has_palette_ = false;
  RectList previous_;
  RectList repaint_;
  int32_t full_redraw_ = 0;
};

}  // namespace tovik
