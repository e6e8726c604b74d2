// MainLoop: entry steps in order, then passes separated by waits.
#include "app/main_loop.h"

#include "platform/resources.h"
#include "resources/builtin_resources.h"
#include "ui/menu_bar.h"

namespace tovik {

bool MainLoop::Enter(const std::string& command_line, std::string* why) {
  app_.SetInstance(&platform_);
  if (app_.ParseCommandLine(command_line) != 0) {
    *why = "start refused by the command line";
    return false;
  }
  Rect screen;
  PlatformRect s = platform_.GetScreenRect();
  screen = Rect{s.left, s.top, s.right, s.bottom};
  Rect r = app_.GetInitialWindowRect(screen);
  WindowParams params;
  params.title = app_.GetTitle();
  params.x = r.left;
  params.y = r.top;
  params.width = r.Width();
  params.height = r.Height();
  params.outer_frame = app_.PlacesOuterFrame() != 0;
  params.topmost = app_.WantsTopmost() != 0;
  params.icon_id = app_.GetIconName();
  // A program with a menu has its menu bar strip above the client area.
  params.menu_height = app_.GetMenuName() != 0 ? MenuBar::kHeight : 0;
  if (!platform_.CreateMainWindow(params)) {
    *why = "the main window could not be created";
    return false;
  }
  app_.SetWindow(&platform_);
  // The window's first size reaches the program before it starts, as it would on creation.
  PlatformEvent size;
  size.type = EventType::kResize;
  platform_.GetClientSize(&size.width, &size.height);
  procedure_.Dispatch(size);
  platform_.ShowSplash(FindResource(ResourceKind::kBitmap, kBitmapSplash));
  app_.Start();
  app_.Tick();
  platform_.ShowMainWindow();
  // Until the window is activated (a window manager may never do it) the timer steps it.
  app_.StartTimerIfAllowed();
  // A cursor that cannot be made leaves the system arrow.
  if (!platform_.SetCursor(app_.GetCursorName())) platform_.SetCursor(0);
  return true;
}

bool MainLoop::Pass() {
  if (ended_) return false;
  PlatformEvent e;
  while (platform_.PollEvent(&e)) {
    if (!procedure_.Dispatch(e)) {
      ended_ = true;
      return false;
    }
  }
  // A paint is due when the window lost part of its picture and nothing else is waiting.
  if (app_.HasUpdateRegion()) app_.OnPaint();
  if (app_.IsActive()) app_.Tick();
  return true;
}

void MainLoop::Wait() {
  if (ended_) return;
  // Inactive, the 41 ms timer wakes the loop; active, the next step's deadline does.
  uint32_t timeout = app_.IsActive() ? app_.MillisecondsUntilNextStep() : Platform::kWaitForever;
  platform_.WaitEvent(timeout);
}

int MainLoop::Run() {
  while (Pass()) Wait();
  return ExitCode();
}

}  // namespace tovik
