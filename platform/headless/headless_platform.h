// HeadlessPlatform: the platform without a display, for tests and the scenario runner.
#pragma once

#include <array>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/frame_converter.h"
#include "platform/platform.h"
#include "platform/window_timers.h"

namespace tovik {

// A virtual millisecond clock that only moves when told to (AdvanceClock, or WaitEvent within
// the wait budget), scripted input, and the window's picture kept in memory. Everything is
// deterministic: the same calls give the same events and the same picture.
class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform();

  // Test and runner controls.
  void SetScreenSize(int32_t width, int32_t height);  // pixels; 1920 x 1080 by default
  // Every display's usable area, the primary first; by default the one screen.
  void SetDisplays(std::vector<PlatformRect> displays) { displays_ = std::move(displays); }
  // The frame a window manager would put around the client area, pixels.
  static constexpr int32_t kFrameSide = 4;
  static constexpr int32_t kFrameTop = 28;
  // Moves the window's client origin to (x, y) on the screen, as a user dragging it would.
  void MoveClient(int32_t x, int32_t y) {
    client_x_ = x;
    client_y_ = y;
  }
  void AdvanceClock(uint32_t milliseconds);
  // How far WaitEvent may move the clock in total; each wait uses up what it moves.
  void SetWaitBudget(uint32_t milliseconds) { wait_budget_ = milliseconds; }
  uint32_t GetWaitBudget() const { return wait_budget_; }
  // Queues a scripted event; key events also change what IsKeyDown answers.
  void Inject(const PlatformEvent& event);
  // Whether showing the window activates it, as most window managers do (default true).
  void SetActivateOnShow(bool on) { activate_on_show_ = on; }
  // Resizes the client area as a user would (the window keeps its picture where it overlaps)
  // and queues kResize.
  void ResizeClient(int32_t width, int32_t height);

  // The window's picture as 0x00RRGGBB values, top row first, client size. Presents keep only
  // the frame's palette indices; they are turned into colours here, when someone looks.
  const std::vector<uint32_t>& GetScreen() const;
  // The whole window as a user sees it: the menu bar strip above the client area, each pixel
  // a scale x scale block (the density scale of a real display).
  std::vector<uint32_t> GetWindowPicture(int scale, int32_t* width, int32_t* height) const;
  int32_t GetMenuHeight() const { return params_.menu_height; }
  // Whether text input is on, and where its caret was last put.
  bool IsTextInputOn() const { return text_input_; }
  const PlatformRect& GetTextInputCaret() const { return text_caret_; }
  int32_t GetScreenWidth() const { return client_w_; }
  int32_t GetScreenHeight() const { return client_h_; }
  int GetPresentCount() const { return present_count_; }
  const std::vector<PlatformRect>& GetLastPresentRects() const { return last_rects_; }
  bool IsSplashShown() const { return splash_shown_; }
  bool WasSplashShown() const { return splash_ever_shown_; }
  bool IsWindowShown() const { return shown_; }
  int GetRaiseCount() const { return raise_count_; }
  int GetCursor() const { return cursor_; }
  bool IsMouseCaptured() const { return captured_; }
  const std::string& GetTitle() const { return params_.title; }
  bool IsTimerSet(int32_t id) const { return timers_.IsSet(id); }

  // Platform
  PlatformRect GetScreenRect() override;
  std::vector<PlatformRect> GetDisplayRects() override;
  bool GetWindowFrame(PlatformRect* frame) override;
  void GetLeastWindowFrame(const WindowParams& params, int32_t* width, int32_t* height) override;
  bool CreateMainWindow(const WindowParams& params) override;
  void DestroyMainWindow() override;
  bool HasMainWindow() const override { return has_window_; }
  void ShowMainWindow() override;
  void RaiseMainWindow() override;
  void SetWindowTitle(std::string_view title) override;
  void GetClientSize(int32_t* width, int32_t* height) override;
  bool ShowSplash(std::span<const uint8_t> bmp_file) override;
  void HideSplash() override { splash_shown_ = false; }
  bool PollEvent(PlatformEvent* event) override;
  void WaitEvent(uint32_t timeout_ms) override;
  void PostEvent(const PlatformEvent& event) override;
  bool SetTimer(int32_t id, uint32_t interval_ms) override;
  bool KillTimer(int32_t id) override;
  uint32_t GetTicks() override { return now_; }
  void Sleep(uint32_t milliseconds) override { AdvanceClock(milliseconds); }
  void Present(const FrameView& frame, std::span<const PlatformRect> rects) override;
  bool SetCursor(int cursor_id) override;
  void CaptureMouse(bool on) override { captured_ = on; }
  bool MoveCursorTo(int32_t x, int32_t y) override;
  bool IsKeyDown(int32_t key) override;
  void PresentMenuBar(const FrameView& strip, std::span<const PlatformRect> rects) override;
  void ScreenToClient(int32_t* x, int32_t* y) override;
  void StartTextInput(const PlatformRect& caret) override;
  void StopTextInput() override { text_input_ = false; }
  void ShowMessageBox(std::string_view title, std::string_view text) override;
  // No display here: Auto is one.
  void SetScale(int factor) override { scale_ = factor >= 1 && factor <= 4 ? factor : 1; }
  int GetScale() const override { return scale_; }

 private:
  // Converts what was presented since the last look into the picture.
  void ConvertPending() const;

  uint32_t now_ = 0;
  uint32_t wait_budget_ = 0;
  int32_t screen_w_ = 1920;
  int32_t screen_h_ = 1080;
  WindowTimers timers_;
  std::mutex queue_mutex_;
  std::deque<PlatformEvent> queue_;
  WindowParams params_;
  bool has_window_ = false;
  bool shown_ = false;
  bool activate_on_show_ = true;
  bool splash_shown_ = false;
  bool splash_ever_shown_ = false;
  int raise_count_ = 0;
  int scale_ = 1;
  int cursor_ = -1;
  bool captured_ = false;
  std::vector<PlatformRect> displays_;
  int32_t client_x_ = 0;  // the client area's origin on the screen
  int32_t client_y_ = 0;
  int32_t client_w_ = 0;
  int32_t client_h_ = 0;
  mutable std::vector<uint32_t> screen_;
  // The presented palette indices, top row first, client size; the rectangles of them not yet
  // in screen_ all share pending_palette_ (a new palette converts the old ones first).
  std::vector<uint8_t> indices_;
  mutable std::vector<PlatformRect> pending_;
  std::array<uint8_t, 1024> pending_palette_{};
  mutable FrameConverter converter_;
  std::vector<uint32_t> strip_;  // the menu bar strip, client width x menu height
  bool text_input_ = false;
  PlatformRect text_caret_{};
  std::vector<PlatformRect> last_rects_;
  int present_count_ = 0;
  std::array<bool, 256> keys_down_{};
};

}  // namespace tovik
