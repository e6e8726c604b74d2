// Application: the first level of the application chain, window plumbing and default answers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/rect.h"
#include "graphics/rect_list.h"
#include "platform/platform.h"

namespace tovik {

// The platform stands for both handles of the program: the instance (always set) and the main
// window (set while the window exists). Every window message reaches one of these operations
// through the WindowProcedure.
class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  virtual int ParseCommandLine(std::string_view command_line) { return 0; }  // nonzero aborts
  virtual int SetWindow(Platform* window);
  virtual int SetInstance(Platform* instance);
  virtual std::string GetTitle();
  virtual std::string GetWindowClassName();
  virtual int GetIconName() { return 0; }    // icon resource, 0 for none
  virtual int GetMenuName() { return 0; }    // menu resource, 0 for none
  virtual int GetCursorName() { return 0; }  // cursor resource, 0 for the system arrow
  // Client placement (left, top, right, bottom) on a screen of the given rectangle.
  virtual Rect GetInitialWindowRect(const Rect& screen);
  // Nonzero when that rectangle is the whole window with its frame (screen pixels), not the
  // client area.
  virtual int PlacesOuterFrame() { return 0; }
  virtual int WantsTopmost() { return 0; }
  virtual int WantsPopupStyle() { return 0; }
  virtual int WantsDoubleClicks() { return 0; }
  virtual int Start() { return 0; }
  virtual int OnDestroy() { return 0; }
  // Mouse operations take the MouseKeys flags and client pixels.
  virtual void OnMouseDown(uint32_t keys, int x, int y) {}
  virtual void OnMouseUp(uint32_t keys, int x, int y) {}
  virtual void OnDoubleClick(uint32_t keys, int x, int y) {}
  virtual void OnMouseMove(uint32_t keys, int x, int y) {}
  virtual void OnMouseMoveOutside(uint32_t keys, int x, int y) { OnMouseMove(keys, x, y); }
  // Key operations take a KeyCode, the repeat count and the KeyFlags; 0 means handled.
  virtual int OnKeyDown(int key, int repeat, int flags) { return 0; }
  virtual int OnKeyUp(int key, int repeat, int flags) { return 0; }
  // Screen pixels; nonzero when handled.
  virtual int OnContextMenu(Platform* window, int x, int y) { return 0; }
  virtual int Tick() { return 0; }
  // A window timer is due: timer 1 steps the program; the others are its parts' own.
  virtual int OnTimer(int32_t id) { return id == 1 ? Tick() : 0; }
  virtual int IsTimerEnabled() { return 0; }
  virtual int OnSize(int width, int height);
  virtual int OnActivate();
  virtual int OnDeactivate();
  virtual int IsActive() { return active_; }
  virtual int OnPaint() { return 0; }
  virtual int OnEraseBackground() { return 0; }
  virtual int InvalidateAll() { return 0; }
  virtual int OnClose();
  // Messages the window procedure has no operation for; nonzero when handled.
  virtual int OnMessage(Platform* window, uint32_t message, intptr_t first, intptr_t second) {
    return 0;
  }
  // Input the window's own parts take before the program sees it: the menu bar and its
  // lists, and a modal dialog. True when taken. Mouse events in the menu bar strip have y < 0.
  virtual bool PreviewEvent(const PlatformEvent& event) { return false; }
  // What the system does with a key the program passed on (Alt and F10 light the menu bar).
  virtual void DefaultKey(const PlatformEvent& event) {}
  virtual Platform* GetWindow() { return window_; }
  virtual Platform* GetInstance() { return instance_; }

  const Rect& GetClientRect() const { return client_rect_; }

  // The window's update region: what the next paint must show again.
  void InvalidateWindow(const Rect* rect);  // null: the whole client area
  bool HasUpdateRegion() const { return update_region_.IsAll() || update_region_.Count() > 0; }
  const RectList& GetUpdateRegion() const { return update_region_; }
  void ValidateWindow() { update_region_.Clear(); }

  // Destroys the main window: OnDestroy, then the quit request with code 0.
  void DestroyWindow();
  // Queues the request that ends the main loop.
  void PostQuit(int exit_code);

 protected:
  Platform* window_ = nullptr;
  Platform* instance_ = nullptr;
  Rect client_rect_;
  int32_t active_ = 0;
  RectList update_region_;
};

// The one application object of the program (the most recently made one).
Application* GetApplication();

}  // namespace tovik
