// WindowProcedure: turns each platform event into an operation of the application object.
#pragma once

#include <cstdint>

#include "app/application.h"
#include "platform/platform_event.h"

namespace tovik {

// Also filters mouse movement (moves of at most one pixel in both directions since the last
// reported position are dropped) and keeps the mouse captured while the button is down.
class WindowProcedure {
 public:
  explicit WindowProcedure(Application& app) : app_(app) {}

  // Answers false for the quit event; its code is then ExitCode().
  bool Dispatch(const PlatformEvent& event);
  int ExitCode() const { return exit_code_; }

  int32_t GetLastX() const { return last_x_; }
  int32_t GetLastY() const { return last_y_; }

 private:
  void OnResize(int32_t width, int32_t height);
  void OnPaint();
  void OnMouseMove(const PlatformEvent& e);
  void OnMouseDown(const PlatformEvent& e);
  void OnMouseUp(const PlatformEvent& e);
  bool Inside(int32_t x, int32_t y) const;
  // Events the window's menu bar or a modal dialog take first.
  bool Previewed(const PlatformEvent& e);

  Application& app_;
  int32_t last_x_ = -1;  // no position yet
  int32_t last_y_ = -1;
  int32_t client_w_ = 0;
  int32_t client_h_ = 0;
  int exit_code_ = 0;
  bool pressed_in_client_ = false;  // the left button went down in the client area
};

}  // namespace tovik
