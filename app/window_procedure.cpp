// WindowProcedure: one case per event, each a call of the application's operation.
#include "app/window_procedure.h"

#include <cstdlib>

namespace tovik {

bool WindowProcedure::Previewed(const PlatformEvent& e) {
  switch (e.type) {
    case EventType::kMouseDown: case EventType::kMouseMove: case EventType::kMouseUp:
      // A drag that began in the client area stays the client's, above the window too.
      if (e.y < 0 && pressed_in_client_) return false;
      if (e.type == EventType::kMouseUp && !pressed_in_client_) return app_.PreviewEvent(e), true;
      return app_.PreviewEvent(e);
    case EventType::kKeyDown: case EventType::kKeyUp: case EventType::kTextInput:
    case EventType::kTextEditing: case EventType::kContextMenu:
      return app_.PreviewEvent(e);
    default: return false;
  }
}

bool WindowProcedure::Dispatch(const PlatformEvent& e) {
  if (Previewed(e)) return true;
  switch (e.type) {
    case EventType::kQuit: exit_code_ = e.exit_code; return false;
    case EventType::kResize: OnResize(e.width, e.height); break;
    case EventType::kActivate: app_.OnActivate(); break;
    case EventType::kDeactivate: app_.OnDeactivate(); break;
    case EventType::kPaint: OnPaint(); break;
    case EventType::kClose: app_.OnClose(); break;
    case EventType::kKeyDown:
      if (app_.OnKeyDown(e.key, e.repeat, e.flags)) app_.DefaultKey(e);
      break;
    case EventType::kKeyUp:
      // The releases of Alt and F10 reach the menu bar whatever the program answered.
      app_.OnKeyUp(e.key, e.repeat, e.flags);
      app_.DefaultKey(e);
      break;
    case EventType::kTextInput: case EventType::kTextEditing: break;
    case EventType::kTimer: app_.OnTimer(e.timer_id); break;
    case EventType::kMouseMove: OnMouseMove(e); break;
    case EventType::kMouseDown: OnMouseDown(e); break;
    case EventType::kMouseUp: OnMouseUp(e); break;
    case EventType::kDoubleClick: app_.OnDoubleClick(e.keys, e.x, e.y); break;
    case EventType::kContextMenu: app_.OnContextMenu(app_.GetWindow(), e.x, e.y); break;
    case EventType::kRaise:
      if (Platform* w = app_.GetWindow()) w->RaiseMainWindow();
      break;
    case EventType::kNone: break;
  }
  return true;
}

void WindowProcedure::OnResize(int32_t width, int32_t height) {
  client_w_ = width;
  client_h_ = height;
  app_.OnSize(width, height);
  app_.InvalidateWindow(nullptr);
}

// The window lost what it showed: all of it is shown again from the frame.
void WindowProcedure::OnPaint() {
  app_.InvalidateWindow(nullptr);
  app_.OnPaint();
}

// The release and movement checks count y == height as inside, x == width as outside.
bool WindowProcedure::Inside(int32_t x, int32_t y) const {
  return x >= 0 && x < client_w_ && y >= 0 && y <= client_h_;
}

void WindowProcedure::OnMouseMove(const PlatformEvent& e) {
  if (last_x_ == -1) {
    last_x_ = e.x;
    last_y_ = e.y;
    return;
  }
  // Slow drifts accumulate until they pass one pixel, since the stored position stays.
  if (std::abs(e.x - last_x_) <= 1 && std::abs(e.y - last_y_) <= 1) return;
  last_x_ = e.x;
  last_y_ = e.y;
  if (Inside(e.x, e.y))
    app_.OnMouseMove(e.keys, e.x, e.y);
  else
    app_.OnMouseMoveOutside(e.keys, e.x, e.y);
}

void WindowProcedure::OnMouseDown(const PlatformEvent& e) {
  if (Platform* w = app_.GetWindow()) w->CaptureMouse(true);
  pressed_in_client_ = true;
  last_x_ = e.x;
  last_y_ = e.y;
  app_.OnMouseDown(e.keys, e.x, e.y);
}

// Receivers get a position they have seen before when the release is outside.
void WindowProcedure::OnMouseUp(const PlatformEvent& e) {
  const bool inside = Inside(e.x, e.y);
  pressed_in_client_ = false;
  app_.OnMouseUp(e.keys, inside ? e.x : last_x_, inside ? e.y : last_y_);
  if (Platform* w = app_.GetWindow()) w->CaptureMouse(false);
}

}  // namespace tovik
