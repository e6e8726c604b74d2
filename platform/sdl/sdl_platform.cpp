// SdlPlatform: SDL2 window-surface presenting, events turned into our own values at once.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "platform/error_log.h"
#include "platform/frame_converter.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/shown_frame.h"
#include "platform/window_timers.h"

namespace tovik {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr LoadBmp(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return SurfacePtr(rw ? SDL_LoadBMP_RW(rw, 1) : nullptr);
}

// An ARGB copy of an 8-bit picture with palette index 0 transparent, scaled by a whole factor.
SurfacePtr MakeTransparentPicture(SDL_Surface* src, int scale) {
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, src->w * scale, src->h * scale, 32,
                                                SDL_PIXELFORMAT_ARGB8888));
  if (!out) return nullptr;
  const bool indexed = src->format->BitsPerPixel == 8 && src->format->palette;
  SurfacePtr argb;
  if (!indexed) {
    argb.reset(SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return nullptr;
  }
  SDL_LockSurface(src);
  for (int y = 0; y < out->h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < out->w; ++x) {
      int sx = x / scale, sy = y / scale;
      if (indexed) {
        uint8_t i = static_cast<const uint8_t*>(src->pixels)[sy * src->pitch + sx];
        const SDL_Color& c = src->format->palette->colors[i];
        row[x] = i == 0 ? 0u : (0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b);
      } else {
        row[x] = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                   sy * argb->pitch)[sx];
      }
    }
  }
  SDL_UnlockSurface(src);
  return out;
}

// Whole-factor scale from the screen's density: 96 dots per inch is one, 192 two.
int DensityScale() {
  if (const char* env = std::getenv("TOVIK_SCALE")) {
    int s = std::atoi(env);
    if (s >= 1 && s <= 4) return s;
  }
  float ddpi = 0;
  if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) != 0 || !(ddpi > 0)) return 1;
  return std::clamp(static_cast<int>(std::floor(ddpi / 96.0f + 0.25f)), 1, 4);
}

int FloorDiv(int v, int s) { return v >= 0 ? v / s : -((-v + s - 1) / s); }

class SdlPlatform : public Platform {
 public:
  SdlPlatform() : scale_(DensityScale()), wake_event_(SDL_RegisterEvents(1)) {}
  ~SdlPlatform() override;

  PlatformRect GetScreenRect() override;
  std::vector<PlatformRect> GetDisplayRects() override;
  bool GetWindowFrame(PlatformRect* frame) override;
  void GetLeastWindowFrame(const WindowParams& params, int32_t* width, int32_t* height) override;
  bool CreateMainWindow(const WindowParams& params) override;
  void DestroyMainWindow() override;
  bool HasMainWindow() const override { return window_ != nullptr; }
  void ShowMainWindow() override;
  void RaiseMainWindow() override;
  void SetWindowTitle(std::string_view title) override;
  void GetClientSize(int32_t* width, int32_t* height) override;
  bool ShowSplash(std::span<const uint8_t> bmp_file) override;
  void HideSplash() override;
  bool PollEvent(PlatformEvent* event) override;
  void WaitEvent(uint32_t timeout_ms) override;
  void PostEvent(const PlatformEvent& event) override;
  bool SetTimer(int32_t id, uint32_t interval_ms) override;
  bool KillTimer(int32_t id) override;
  uint32_t GetTicks() override { return SDL_GetTicks(); }
  void Sleep(uint32_t milliseconds) override { SDL_Delay(milliseconds); }
  void Present(const FrameView& frame, std::span<const PlatformRect> rects) override;
  bool SetCursor(int cursor_id) override;
  void CaptureMouse(bool on) override { SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE); }
  bool MoveCursorTo(int32_t x, int32_t y) override;
  bool IsKeyDown(int32_t key) override;
  void PresentMenuBar(const FrameView& strip, std::span<const PlatformRect> rects) override;
  void ScreenToClient(int32_t* x, int32_t* y) override;
  void StartTextInput(const PlatformRect& caret) override;
  void StopTextInput() override { SDL_StopTextInput(); }
  void ShowMessageBox(std::string_view title, std::string_view text) override;
  void SetScale(int factor) override;
  int GetScale() const override { return scale_; }

 private:
  void Translate(const SDL_Event& e);
  void TranslateWindowEvent(const SDL_WindowEvent& w);
  void Push(const PlatformEvent& e) { pending_.push_back(e); }
  void PaintSplash();
  void SetIcon(int icon_id);
  // The window pixels of one palette, made again only when the palette or the format changed,
  // and the picture last put through them. The frame and the menu bar strip keep one each, so
  // neither rebuilds the other's table.
  struct Colors {
    FrameConverter converter;
    std::array<uint8_t, 1024> palette{};
    Uint32 format = 0;
    bool valid = false;
    ShownFrame shown;
    const SDL_Surface* surface = nullptr;  // the window surface `shown` is in
    int surface_w = 0, surface_h = 0;
  };
  void UpdateLut(Colors& colors, SDL_PixelFormat* format, const uint8_t* palette);
  // Shows frame rectangles in the window with their top row at window row `top` (program px).
  void PresentAt(Colors& colors, const FrameView& frame, std::span<const PlatformRect> rects,
                 int32_t top, int32_t rows);
  void TranslateText(const SDL_Event& e);
  void FitFrame();

  int scale_;
  Uint32 wake_event_;  // our own SDL event type that wakes WaitEvent for posted events
  SDL_Window* window_ = nullptr;
  Uint32 window_id_ = 0;
  int min_width_ = 0;  // window pixels
  int min_height_ = 0;
  std::pair<int, int> min_program_{640, 480};  // the same in program pixels
  int32_t menu_height_ = 0;  // program pixels of the menu bar strip above the client area
  bool fit_frame_ = false;  // the window still has to be fitted to frame_ once it has a frame
  SDL_Rect frame_{};        // the whole window asked for, screen pixels
  SDL_Window* splash_ = nullptr;
  SurfacePtr splash_picture_;
  WindowTimers timers_;
  std::deque<PlatformEvent> pending_;  // loop thread only
  std::mutex posted_mutex_;
  std::deque<PlatformEvent> posted_;   // from other threads
  std::map<int, SDL_Cursor*> cursors_;  // made at the scale of the moment
  int shown_cursor_ = -1;
  bool warp_refused_ = false;  // told the log once that the pointer cannot be moved
  Colors frame_colors_;
  Colors strip_colors_;
  std::vector<SDL_Rect> updates_;  // kept, so a frame allocates nothing
};

SdlPlatform::~SdlPlatform() {
  HideSplash();
  DestroyMainWindow();
  for (auto& [id, c] : cursors_) SDL_FreeCursor(c);
  ReleaseParkedAudio();
  SDL_Quit();
}

PlatformRect SdlPlatform::GetScreenRect() {
  SDL_Rect r{0, 0, 1024, 768};
  if (SDL_GetDisplayUsableBounds(0, &r) != 0) SDL_GetDisplayBounds(0, &r);
  return {r.x, r.y, r.x + r.w / scale_, r.y + r.h / scale_};
}

std::vector<PlatformRect> SdlPlatform::GetDisplayRects() {
  std::vector<PlatformRect> out;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) continue;
    out.push_back({r.x, r.y, r.x + r.w, r.y + r.h});
  }
  if (out.empty()) out.push_back(GetScreenRect());
  return out;
}

// SDL places and measures the client area; the frame is the window manager's borders around it.
bool SdlPlatform::GetWindowFrame(PlatformRect* frame) {
  if (!window_) return false;
  int x = 0, y = 0, w = 0, h = 0, top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &w, &h);
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  *frame = {x - left, y - top, x + w + right, y + h + bottom};
  return true;
}

// The window manager's borders are known only once a window is framed; before that they count
// as none, and FitFrame keeps the larger window inside what was asked for.
void SdlPlatform::GetLeastWindowFrame(const WindowParams& p, int32_t* width, int32_t* height) {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (!window_ || SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0)
    top = left = bottom = right = 0;
  *width = p.min_width * scale_ + left + right;
  *height = (p.min_height + std::max(p.menu_height, 0)) * scale_ + top + bottom;
}

bool SdlPlatform::CreateMainWindow(const WindowParams& p) {
  if (window_) return true;
  Uint32 flags = SDL_WINDOW_HIDDEN | (p.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                 (p.topmost ? SDL_WINDOW_ALWAYS_ON_TOP : 0);
  menu_height_ = std::max(p.menu_height, 0);
  // A frame placement is in screen pixels already, the menu bar inside it; the borders are
  // taken off once they are known.
  const int w = p.outer_frame ? p.width : p.width * scale_;
  const int h = p.outer_frame ? p.height : (p.height + menu_height_) * scale_;
  window_ = SDL_CreateWindow(p.title.c_str(), p.x, p.y, std::max(w, p.min_width * scale_),
                             std::max(h, (p.min_height + menu_height_) * scale_), flags);
  if (!window_) {
    LogError("cannot create the main window: %s", SDL_GetError());
    return false;
  }
  window_id_ = SDL_GetWindowID(window_);
  min_program_ = {p.min_width, p.min_height};
  min_width_ = p.min_width * scale_;
  min_height_ = (p.min_height + menu_height_) * scale_;
  // Typing reaches the program as keys until a text field asks for text.
  SDL_StopTextInput();
  SDL_SetWindowMinimumSize(window_, min_width_, min_height_);
  SetIcon(p.icon_id);
  fit_frame_ = p.outer_frame;
  frame_ = {p.x, p.y, p.width, p.height};
  return true;
}

// The borders exist only once the window manager has framed the shown window; it may take a
// moment to say how wide they are. Without a window manager there are none.
void SdlPlatform::FitFrame() {
  fit_frame_ = false;
  int top = 0, left = 0, bottom = 0, right = 0;
  for (int tries = 0; tries < 30; ++tries) {
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
        (top | left | bottom | right) != 0)
      break;
    top = left = bottom = right = 0;
    SDL_Delay(10);
  }
  const int w = std::max(frame_.w - left - right, min_width_);
  const int h = std::max(frame_.h - top - bottom, min_height_);
  SDL_SetWindowSize(window_, w, h);
  // A window the least size made larger than asked grows up and to the left, so its frame keeps
  // the right and bottom edges that were placed on the display, but not past the display's left
  // and top edges, where its title bar and menu are.
  const int outer_w = w + left + right, outer_h = h + top + bottom;
  int x = frame_.x - std::max(outer_w - frame_.w, 0), y = frame_.y - std::max(outer_h - frame_.h, 0);
  SDL_Rect b;
  const int index = SDL_GetWindowDisplayIndex(window_);
  if (index >= 0 && SDL_GetDisplayUsableBounds(index, &b) == 0) {
    if (x < b.x) x = std::min(b.x, frame_.x);
    if (y < b.y) y = std::min(b.y, frame_.y);
  }
  SDL_SetWindowPosition(window_, x + left, y + top);
}

void SdlPlatform::SetIcon(int icon_id) {
  SurfacePtr bmp = LoadBmp(FindResource(ResourceKind::kIcon, icon_id));
  if (!bmp) return;
  if (SurfacePtr icon = MakeTransparentPicture(bmp.get(), 1)) SDL_SetWindowIcon(window_, icon.get());
}

void SdlPlatform::DestroyMainWindow() {
  if (!window_) return;
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  window_id_ = 0;
  timers_ = WindowTimers();
  frame_colors_.valid = strip_colors_.valid = false;
}

void SdlPlatform::ShowMainWindow() {
  if (!window_) return;
  SDL_ShowWindow(window_);
  if (fit_frame_) FitFrame();
}

void SdlPlatform::RaiseMainWindow() {
  if (!window_) return;
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
}

void SdlPlatform::SetWindowTitle(std::string_view title) {
  if (window_) SDL_SetWindowTitle(window_, std::string(title).c_str());
}

void SdlPlatform::GetClientSize(int32_t* width, int32_t* height) {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  *width = w / scale_;
  *height = std::max(h / scale_ - menu_height_, 0);
}

bool SdlPlatform::ShowSplash(std::span<const uint8_t> bmp_file) {
  splash_picture_ = LoadBmp(bmp_file);
  if (!splash_picture_) return false;
  const int w = splash_picture_->w * scale_, h = splash_picture_->h * scale_;
  splash_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR |
                                 SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_UTILITY);
  if (!splash_) {
    splash_picture_.reset();
    return false;
  }
  SDL_PumpEvents();
  PaintSplash();
  return true;
}

void SdlPlatform::PaintSplash() {
  SDL_Surface* dst = splash_ ? SDL_GetWindowSurface(splash_) : nullptr;
  if (!dst || !splash_picture_) return;
  SDL_Rect r{0, 0, dst->w, dst->h};
  SDL_BlitScaled(splash_picture_.get(), nullptr, dst, &r);
  SDL_UpdateWindowSurface(splash_);
}

void SdlPlatform::HideSplash() {
  if (splash_) SDL_DestroyWindow(splash_);
  splash_ = nullptr;
  splash_picture_.reset();
}

bool SdlPlatform::PollEvent(PlatformEvent* event) {
  if (pending_.empty()) {
    SDL_Event e;
    while (pending_.empty() && SDL_PollEvent(&e)) Translate(e);
  }
  if (pending_.empty()) {
    if (int32_t id = timers_.TakeDue(SDL_GetTicks())) {
      *event = PlatformEvent{};
      event->type = EventType::kTimer;
      event->timer_id = id;
      return true;
    }
    return false;
  }
  *event = pending_.front();
  pending_.pop_front();
  return true;
}

void SdlPlatform::WaitEvent(uint32_t timeout_ms) {
  if (!pending_.empty()) return;
  uint32_t wait = std::min(timeout_ms, timers_.MillisecondsToNext(SDL_GetTicks()));
  if (wait == 0) return;
  SDL_Event e;
  int got = wait == kWaitForever ? SDL_WaitEvent(&e)
                                 : SDL_WaitEventTimeout(&e, static_cast<int>(std::min<uint32_t>(wait, 1u << 30)));
  if (got) Translate(e);
}

void SdlPlatform::PostEvent(const PlatformEvent& event) {
  {
    std::lock_guard<std::mutex> lock(posted_mutex_);
    posted_.push_back(event);
  }
  SDL_Event wake{};
  wake.type = wake_event_ != static_cast<Uint32>(-1) ? wake_event_ : static_cast<Uint32>(SDL_USEREVENT);
  SDL_PushEvent(&wake);
}

bool SdlPlatform::SetTimer(int32_t id, uint32_t interval_ms) {
  if (!window_) return false;
  timers_.Set(id, interval_ms, SDL_GetTicks());
  return true;
}

bool SdlPlatform::KillTimer(int32_t id) { return timers_.Kill(id); }

void SdlPlatform::Translate(const SDL_Event& e) {
  PlatformEvent p;
  const SDL_Keymod mod = SDL_GetModState();
  auto mouse_keys = [&](Uint32 buttons) {
    uint32_t k = 0;
    if (buttons & SDL_BUTTON_LMASK) k |= kMouseLeft;
    if (buttons & SDL_BUTTON_RMASK) k |= kMouseRight;
    if (buttons & SDL_BUTTON_MMASK) k |= kMouseMiddle;
    if (mod & KMOD_SHIFT) k |= kMouseShift;
    if (mod & KMOD_CTRL) k |= kMouseControl;
    return k;
  };
  switch (e.type) {
    case SDL_QUIT:
      p.type = EventType::kClose;
      break;
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(e.window);
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.windowID != window_id_) return;
      p.type = EventType::kMouseMove;
      p.x = FloorDiv(e.motion.x, scale_);
      p.y = FloorDiv(e.motion.y, scale_) - menu_height_;
      p.keys = mouse_keys(e.motion.state);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.windowID != window_id_) return;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      p.x = FloorDiv(e.button.x, scale_);
      p.y = FloorDiv(e.button.y, scale_) - menu_height_;
      p.keys = mouse_keys(SDL_GetMouseState(nullptr, nullptr));
      if (e.button.button == SDL_BUTTON_LEFT) {
        p.type = down ? EventType::kMouseDown : EventType::kMouseUp;
      } else if (e.button.button == SDL_BUTTON_RIGHT && !down) {
        int gx = 0, gy = 0;
        SDL_GetGlobalMouseState(&gx, &gy);
        p.type = EventType::kContextMenu;
        p.x = gx;
        p.y = gy;
      } else {
        return;
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.windowID != window_id_) return;
      p.key = KeyCodeFromSdl(e.key.keysym.sym);
      if (p.key == 0) return;
      const bool down = e.type == SDL_KEYDOWN;
      p.type = down ? EventType::kKeyDown : EventType::kKeyUp;
      p.repeat = 1;
      p.flags = (mod & KMOD_ALT) ? kKeyFlagAlt : 0;
      if (!down) p.flags |= kKeyFlagWasDown | kKeyFlagReleased;
      else if (e.key.repeat) p.flags |= kKeyFlagWasDown;
      break;
    }
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
      TranslateText(e);
      return;
    default:
      if (e.type == wake_event_ || e.type == SDL_USEREVENT) {
        std::lock_guard<std::mutex> lock(posted_mutex_);
        pending_.insert(pending_.end(), posted_.begin(), posted_.end());
        posted_.clear();
      }
      return;
  }
  Push(p);
}

void SdlPlatform::TranslateWindowEvent(const SDL_WindowEvent& w) {
  if (splash_ && w.windowID == SDL_GetWindowID(splash_)) {
    if (w.event == SDL_WINDOWEVENT_EXPOSED) PaintSplash();
    return;
  }
  if (w.windowID != window_id_) return;
  PlatformEvent p;
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: p.type = EventType::kActivate; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: p.type = EventType::kDeactivate; break;
    case SDL_WINDOWEVENT_CLOSE: p.type = EventType::kClose; break;
    case SDL_WINDOWEVENT_EXPOSED:
      // The window lost some of its pixels: what it shows is no longer known.
      frame_colors_.shown.Forget();
      strip_colors_.shown.Forget();
      p.type = EventType::kPaint;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // Without a window manager nothing holds the minimum size: hold it ourselves.
      if (w.data1 < min_width_ || w.data2 < min_height_) {
        SDL_SetWindowSize(window_, std::max(w.data1, min_width_), std::max(w.data2, min_height_));
        return;
      }
      p.type = EventType::kResize;
      p.width = w.data1 / scale_;
      p.height = std::max(w.data2 / scale_ - menu_height_, 0);
      // The window surface, and maybe its format, is new.
      frame_colors_.valid = strip_colors_.valid = false;
      break;
    default: return;
  }
  Push(p);
}

void SdlPlatform::UpdateLut(Colors& colors, SDL_PixelFormat* format, const uint8_t* palette) {
  if (colors.valid && colors.format == format->format &&
      std::memcmp(colors.palette.data(), palette, colors.palette.size()) == 0)
    return;
  std::array<uint32_t, 256> lut;
  for (int i = 0; i < 256; ++i)
    lut[static_cast<size_t>(i)] =
        SDL_MapRGB(format, palette[i * 4], palette[i * 4 + 1], palette[i * 4 + 2]);
  colors.converter.SetColors(lut);
  colors.shown.Forget();
  // The window's pixels are read next by the display server, not by us.
  colors.converter.SetStreaming(true);
  std::memcpy(colors.palette.data(), palette, colors.palette.size());
  colors.format = format->format;
  colors.valid = true;
}

void SdlPlatform::TranslateText(const SDL_Event& e) {
  PlatformEvent p;
  const bool input = e.type == SDL_TEXTINPUT;
  if ((input ? e.text.windowID : e.edit.windowID) != window_id_) return;
  // Left Alt with a letter is a menu or dialog key, never text (AltGr, the right Alt, still
  // types the characters it makes).
  const SDL_Keymod mod = SDL_GetModState();
  if (input && (mod & KMOD_LALT) && !(mod & (KMOD_RALT | KMOD_MODE))) return;
  p.type = input ? EventType::kTextInput : EventType::kTextEditing;
  const char* text = input ? e.text.text : e.edit.text;
  const size_t n = strnlen(text, p.text.size() - 1);
  std::memcpy(p.text.data(), text, n);
  p.text_cursor = input ? 0 : e.edit.start;
  Push(p);
}

void SdlPlatform::Present(const FrameView& frame, std::span<const PlatformRect> rects) {
  PresentAt(frame_colors_, frame, rects, menu_height_, frame.height);
}

void SdlPlatform::PresentMenuBar(const FrameView& strip, std::span<const PlatformRect> rects) {
  PresentAt(strip_colors_, strip, rects, 0, std::min(strip.height, menu_height_));
}

// Converts only the repaint rectangles into the window's own surface and updates only those.
void SdlPlatform::PresentAt(Colors& colors, const FrameView& frame,
                            std::span<const PlatformRect> rects, int32_t top, int32_t rows) {
  SDL_Surface* dst = window_ ? SDL_GetWindowSurface(window_) : nullptr;
  if (!dst || !frame.pixels || !frame.palette || rects.empty()) return;
  SurfacePtr shadow;
  SDL_Surface* target = dst;
  if (dst->format->BytesPerPixel != 4) {
    // Rare: a 16- or 24-bit visual. Convert through a 32-bit copy and let SDL blit it.
    shadow.reset(SDL_CreateRGBSurfaceWithFormat(0, dst->w, dst->h, 32, SDL_PIXELFORMAT_XRGB8888));
    if (!shadow) return;
    target = shadow.get();
  }
  UpdateLut(colors, target->format, frame.palette);
  // A new window surface holds nothing we put there; a shadow one is new every time.
  if (shadow || colors.surface != dst || colors.surface_w != dst->w || colors.surface_h != dst->h)
    colors.shown.Forget();
  colors.surface = dst;
  colors.surface_w = dst->w;
  colors.surface_h = dst->h;
  const int32_t w = std::min(frame.width, target->w / scale_);
  const int32_t h = std::min(rows, target->h / scale_ - top);
  uint8_t* origin = static_cast<uint8_t*>(target->pixels) +
                    static_cast<ptrdiff_t>(top) * scale_ * target->pitch;
  std::vector<SDL_Rect>& updates = updates_;
  updates.clear();
  bool whole = false;
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  for (const PlatformRect& r : rects) {
    PlatformRect c = ClipToFrame(r, w, h);
    if (c.right <= c.left) continue;
    whole = whole || (c.left == 0 && c.top == 0 && c.right == w && c.bottom == h);
    // Only the rows and columns that differ from what the window shows are converted and sent.
    const PlatformRect changed =
        colors.shown.Update(frame, c, [&](const PlatformRect& span, uint8_t* keep) {
          colors.converter.ConvertRow(frame, span, scale_, origin, target->pitch, keep);
        });
    if (changed.right <= changed.left) continue;
    updates.push_back({changed.left * scale_, (changed.top + top) * scale_,
                       (changed.right - changed.left) * scale_, (changed.bottom - changed.top) * scale_});
  }
  colors.converter.Finish();
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  colors.shown.Confirm(whole && !shadow);
  if (shadow)
    for (SDL_Rect& u : updates) SDL_BlitSurface(shadow.get(), &u, dst, &u);
  if (!updates.empty())
    SDL_UpdateWindowSurfaceRects(window_, updates.data(), static_cast<int>(updates.size()));
}

void SdlPlatform::ScreenToClient(int32_t* x, int32_t* y) {
  int wx = 0, wy = 0;
  if (window_) SDL_GetWindowPosition(window_, &wx, &wy);
  *x = FloorDiv(*x - wx, scale_);
  *y = FloorDiv(*y - wy, scale_) - menu_height_;
}

void SdlPlatform::StartTextInput(const PlatformRect& caret) {
  SDL_Rect r{caret.left * scale_, (caret.top + menu_height_) * scale_,
             std::max(caret.right - caret.left, 1) * scale_,
             std::max(caret.bottom - caret.top, 1) * scale_};
  SDL_SetTextInputRect(&r);
  SDL_StartTextInput();
}

bool SdlPlatform::SetCursor(int cursor_id) {
  auto it = cursors_.find(cursor_id);
  if (it == cursors_.end()) {
    SDL_Cursor* c = nullptr;
    if (cursor_id == 0) {
      c = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    } else if (SurfacePtr bmp = LoadBmp(FindResource(ResourceKind::kCursor, cursor_id))) {
      auto [hx, hy] = GetCursorHotSpot(cursor_id);
      if (SurfacePtr pic = MakeTransparentPicture(bmp.get(), scale_))
        c = SDL_CreateColorCursor(pic.get(), hx * scale_, hy * scale_);
    }
    if (!c) return false;
    it = cursors_.emplace(cursor_id, c).first;
  }
  SDL_SetCursor(it->second);
  shown_cursor_ = cursor_id;
  return true;
}

// The window grows or shrinks around the same program pixels; the cursors are made again at
// the new size, and the resize that follows repaints the whole frame.
void SdlPlatform::SetScale(int factor) {
  const int scale = factor >= 1 && factor <= 4 ? factor : DensityScale();
  if (scale == scale_) return;
  int32_t w = 0, h = 0;
  if (window_) GetClientSize(&w, &h);
  scale_ = scale;
  SDL_SetCursor(SDL_GetDefaultCursor());
  for (auto& [id, c] : cursors_) SDL_FreeCursor(c);
  cursors_.clear();
  if (shown_cursor_ >= 0) SetCursor(shown_cursor_);
  if (!window_) return;
  min_width_ = min_program_.first * scale_;
  min_height_ = (min_program_.second + menu_height_) * scale_;
  SDL_SetWindowMinimumSize(window_, min_width_, min_height_);
  SDL_SetWindowSize(window_, std::max(w * scale_, min_width_),
                    std::max((h + menu_height_) * scale_, min_height_));
}

// Wayland lets no program move the pointer: there the pointer stays where the user has it,
// and one line says so.
bool SdlPlatform::MoveCursorTo(int32_t x, int32_t y) {
  if (SDL_WarpMouseGlobal(x, y) == 0) return true;
  if (!warp_refused_) LogError("the pointer cannot be moved on this desktop: %s", SDL_GetError());
  warp_refused_ = true;
  return false;
}

bool SdlPlatform::IsKeyDown(int32_t key) {
  const SDL_Keymod mod = SDL_GetModState();
  if (key == kKeyAlt) return mod & KMOD_ALT;
  if (key == kKeyShift) return mod & KMOD_SHIFT;
  if (key == kKeyControl) return mod & KMOD_CTRL;
  SDL_Scancode sc = ScancodeFromKeyCode(key);
  if (sc == SDL_SCANCODE_UNKNOWN) return false;
  return SDL_GetKeyboardState(nullptr)[sc] != 0;
}

void SdlPlatform::ShowMessageBox(std::string_view title, std::string_view text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, std::string(title).c_str(),
                           std::string(text).c_str(), window_);
}

}  // namespace

std::unique_ptr<Platform> CreateSdlPlatform(std::string* why, const std::string& window_class) {
  // The desktop matches the window to its launcher by this class (X11) or app id (Wayland);
  // one the user set in the environment stays.
  if (!window_class.empty()) {
    ::setenv("SDL_VIDEO_X11_WMCLASS", window_class.c_str(), 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", window_class.c_str(), 0);
  }
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland)) {
    *why = "no display to open a window on (DISPLAY is not set); to run without one: "
           "tovik --headless --script FILE";
    return nullptr;
  }
  // The window's own surface is far cheaper than a software OpenGL renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The program turns SIGINT and SIGTERM (and SIGHUP) into an orderly close of its own.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *why = std::string("cannot open the display (") + SDL_GetError() +
           "); to run without one: tovik --headless --script FILE";
    SDL_Quit();
    return nullptr;
  }
  // When the display cannot be reached SDL quietly falls back to a driver that shows nothing.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) &&
      !(asked && !std::strcmp(asked, driver))) {
    *why = std::string("cannot open the display ") + (display && *display ? display : wayland) +
           "; to run without one: tovik --headless --script FILE";
    SDL_Quit();
    return nullptr;
  }
  return std::make_unique<SdlPlatform>();
}

}  // namespace tovik
