// Platform: the window, input, timer, cursor and presenting services the program asks of the
// operating system. Two backends implement it: sdl/ (the real window) and headless/ (tests).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform_event.h"

namespace tovik {

// A rectangle in client pixels: left, top, right (exclusive), bottom (exclusive).
struct PlatformRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// One 8-bit frame to show. `pitch` is bytes from one row to the next down the screen; it may be
// negative (bottom-up storage, `pixels` then points at the top row). `palette` holds 256 entries
// of four bytes: red, green, blue, flags.
struct FrameView {
  const uint8_t* pixels = nullptr;
  int32_t pitch = 0;
  int32_t width = 0;
  int32_t height = 0;
  const uint8_t* palette = nullptr;
};

// Where and how the main window opens. Sizes are program pixels (before any density scaling).
struct WindowParams {
  std::string title;
  // The client area, or with outer_frame the whole window with its frame (title bar, borders).
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 640;
  int32_t height = 480;
  bool outer_frame = false;
  int32_t min_width = 640;
  int32_t min_height = 480;
  bool resizable = true;
  bool topmost = false;
  int icon_id = 0;  // icon resource; 0 for none
  // Rows of the menu bar strip above the client area; the window is that much taller than
  // the client area, which keeps its size.
  int32_t menu_height = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // The usable desktop area, pixels (what a maximised window would cover).
  virtual PlatformRect GetScreenRect() = 0;
  // The usable area of every display, the primary first; screen pixels.
  virtual std::vector<PlatformRect> GetDisplayRects() { return {GetScreenRect()}; }

  // The main window. Create answers false (and logs why) when it cannot be made.
  virtual bool CreateMainWindow(const WindowParams& params) = 0;
  virtual void DestroyMainWindow() = 0;
  virtual bool HasMainWindow() const = 0;
  virtual void ShowMainWindow() = 0;
  // Brings the main window to the front and gives it the focus.
  virtual void RaiseMainWindow() = 0;
  virtual void SetWindowTitle(std::string_view title) = 0;
  // Client size in program pixels (after dividing out the density scale).
  virtual void GetClientSize(int32_t* width, int32_t* height) = 0;
  // The whole window on the screen, its frame included, program pixels; false without one.
  virtual bool GetWindowFrame(PlatformRect* frame) { return false; }
  // The smallest whole window, frame and menu bar strip included, that CreateMainWindow makes
  // for `params` placed by its outer frame: a placement smaller than this grows to it.
  virtual void GetLeastWindowFrame(const WindowParams& params, int32_t* width, int32_t* height) {
    *width = params.min_width;
    *height = params.min_height + std::max(params.menu_height, 0);
  }

  // The splash window: a centred, undecorated window showing a BMP file image (resource 210).
  // Answers false when the image cannot be shown; the program starts anyway.
  virtual bool ShowSplash(std::span<const uint8_t> bmp_file) = 0;
  virtual void HideSplash() = 0;

  // Events. Poll takes the next waiting event; Wait returns when an event is waiting, a timer is
  // due, or `timeout_ms` milliseconds have passed (kWaitForever: no deadline of its own).
  static constexpr uint32_t kWaitForever = 0xFFFFFFFFu;
  virtual bool PollEvent(PlatformEvent* event) = 0;
  virtual void WaitEvent(uint32_t timeout_ms) = 0;
  // Queues an event from any thread (the single-instance listener uses it) and wakes Wait.
  virtual void PostEvent(const PlatformEvent& event) = 0;

  // Window timers: a kTimer event every `interval_ms` milliseconds until killed. Setting an
  // existing id restarts it. Both answer false on failure.
  virtual bool SetTimer(int32_t id, uint32_t interval_ms) = 0;
  virtual bool KillTimer(int32_t id) = 0;
  // The millisecond counter; wraps after 49.7 days, so callers take unsigned differences.
  virtual uint32_t GetTicks() = 0;
  virtual void Sleep(uint32_t milliseconds) = 0;

  // Shows the frame in the given client rectangles (clipped to the window); the rest of the
  // window keeps what it showed.
  virtual void Present(const FrameView& frame, std::span<const PlatformRect> rects) = 0;

  // Cursor from the resource registry (0: the system arrow). Answers false when the cursor
  // cannot be made; the current cursor then stays.
  virtual bool SetCursor(int cursor_id) = 0;
  // Keeps mouse events coming while a button is held, also outside the window.
  virtual void CaptureMouse(bool on) = 0;
  // Moves the pointer to screen position (x, y), in the desktop's pixels as window placements
  // are. Answers false where the desktop does not let programs move the pointer (Wayland).
  virtual bool MoveCursorTo(int32_t x, int32_t y) = 0;
  // Whether a key (KeyCode) is held now.
  virtual bool IsKeyDown(int32_t key) = 0;

  // The whole factor every program pixel is shown at (nearest neighbour): 0 follows the
  // display's density, 1 to 4 fix it. The window keeps its client size in program pixels where
  // the screen allows; the change shows at once.
  virtual void SetScale(int factor) {}
  // The factor shown at now.
  virtual int GetScale() const { return 1; }
  // The menu bar strip: a frame of the client width by WindowParams::menu_height rows, shown
  // above the client area in the given strip rectangles.
  virtual void PresentMenuBar(const FrameView& strip, std::span<const PlatformRect> rects) = 0;
  // Screen pixels (as kContextMenu gives them) to client pixels; the strip lies above y = 0.
  virtual void ScreenToClient(int32_t* x, int32_t* y) = 0;
  // Text entry: while on, typed text arrives as kTextInput and an input method's composition
  // as kTextEditing; `caret` (client pixels) is where the method shows its candidates.
  virtual void StartTextInput(const PlatformRect& caret) = 0;
  virtual void StopTextInput() = 0;

  // A message box with an OK button; blocks until dismissed (headless: logged, returns at once).
  virtual void ShowMessageBox(std::string_view title, std::string_view text) = 0;
};

}  // namespace tovik
