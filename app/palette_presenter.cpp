// PalettePresenter: the paint pass, palette application and dirty-rectangle bookkeeping.
#include "app/palette_presenter.h"

#include <array>
#include <span>

#include "graphics/window_surface.h"

namespace tovik {

// Shows a frame surface in the window and tracks which rectangles need it. Moves fill the previous
// and repaint lists; OnPaint turns the repaint list into window invalidations and presents the
// surface through a WindowDevice, whose BitBlt copies only where the update region meets the
// target and succeeds without copying when they do not meet. When a full redraw was asked for,
// OnPaint first renders the frame; otherwise it shows the surface as it stands. It ends by
// validating the window and clearing the repaint list.
bool WindowDevice::BitBlt(const Rect& target, const Surface& source, int source_x, int source_y) {
  if (!source.HasPixels()) return false;
  // The frame is only ever shown where it lies, at the window's origin.
  if (target.left != source_x || target.top != source_y) return false;
  // A region holds at most RectList::kCapacity rectangles: no allocation per frame.
  std::array<PlatformRect, RectList::kCapacity> rects;
  size_t count = 0;
  for (int i = 0; i < update_region_.Count() && count < rects.size(); ++i) {
    Rect r = Intersect(update_region_.Item(i), target);
    if (!IsEmpty(r)) rects[count++] = {r.left, r.top, r.right, r.bottom};
  }
  if (count == 0) return true;
  FrameView frame{source.RowPointer(0), source.Pitch(), source.Width(), source.Height(),
                  reinterpret_cast<const uint8_t*>(source.ColorTable().data())};
  window_.Present(frame, std::span<const PlatformRect>(rects.data(), count));
  return true;
}

PalettePresenter::PalettePresenter() = default;
PalettePresenter::~PalettePresenter() = default;

int PalettePresenter::Start() {
  surface_.reset();
  has_palette_ = false;
  surface_ = CreateFrameSurface();
  PaletteEntries entries{};
  FillPalette(&entries);
  has_palette_ = true;
  // Comes after CreateFrameSurface, because SetSurfaceColors passes over a missing surface and the
  // new one would then not be given these colours.
  ApplyPalette(entries);
  InvalidateAll();
  return 0;
}

int PalettePresenter::OnSize(int width, int height) {
  Application::OnSize(width, height);
  previous_.SetBounds(client_rect_);
  repaint_.SetBounds(client_rect_);
  // MainLoop::Enter sends the first size before Start, when there is no surface yet;
  // CreateFrameSurface then takes its size from client_rect_.
  if (surface_) surface_->Resize(width, height);
  InvalidateAll();
  return 0;
}

int PalettePresenter::OnPaint() {
  if (full_redraw_) {
    // Cleared before the drawing calls, so a full redraw requested while they run is kept for the
    // next paint.
    full_redraw_ = 0;
    PrepareFrame();
    RenderFrame(surface_.get());
  }
  for (int i = 0; i < repaint_.Count(); ++i) InvalidateWindow(&repaint_.Item(i));
  // Painting happens only while there is a window; the update region is then validated.
  if (window_ && surface_) {
    WindowDevice device(*window_, update_region_);
    PresentFrame(device);
  }
  ValidateWindow();
  repaint_.Clear();
  return 0;
}

int PalettePresenter::OnEraseBackground() {
  previous_.SetAll();
  repaint_.SetAll();
  InvalidateWindow(nullptr);
  return 0;
}

// Unlike a plain OnEraseBackground, which has the existing surface shown again, the flag makes the
// next OnPaint render the surface first.
int PalettePresenter::InvalidateAll() {
  full_redraw_ = 1;
  return OnEraseBackground();
}

std::unique_ptr<Surface> PalettePresenter::CreateFrameSurface() {
  auto surface = std::make_unique<WindowSurface>();
  surface->Resize(client_rect_.Width(), client_rect_.Height());
  return surface;
}

// Our display emulates a palette device with the usual static colours, so the fill starts
// from its palette.
int PalettePresenter::FillPalette(PaletteEntries* entries) {
  *entries = DefaultSystemPalette().entries;
  BuildSystemEntries(entries);
  return 0;
}

void PalettePresenter::ApplyPalette(const PaletteEntries& entries) {
  palette_ = entries;
  SetSurfaceColors(entries);
}

void PalettePresenter::SetSurfaceColors(const PaletteEntries& entries) {
  if (surface_) surface_->SetColors(entries.data(), 0, 256);
}

int PalettePresenter::RenderFrame(Surface* surface) {
  if (!surface) return 0;
  DrawFrame(surface, repaint_);
  // repaint_ is left alone here: OnPaint still has to turn it into window invalidations after the
  // rendering.
  previous_.Clear();
  return 0;
}

int PalettePresenter::PresentFrame(DeviceContext& device) {
  return surface_ ? surface_->DrawToDevice(device, 0, 0, nullptr) : 1;
}

bool PalettePresenter::RecordMove(const Rect& old_rect, const Rect& new_rect, Rect* merged) {
  previous_.Add(old_rect);
  if (Mergeable(old_rect, new_rect, merged)) {
    repaint_.Add(*merged);
    return true;
  }
  repaint_.Add(old_rect);
  repaint_.Add(new_rect);
  return false;
}

int PalettePresenter::InvalidateMove(const Rect& old_rect, const Rect& new_rect) {
  Rect u;
  // The window loses exactly what RecordMove put into repaint_: the union, or both rectangles when
  // they were not merged.
  if (RecordMove(old_rect, new_rect, &u)) {
    InvalidateWindow(&u);
  } else {
    InvalidateWindow(&old_rect);
    InvalidateWindow(&new_rect);
  }
  return 0;
}

}  // namespace tovik
