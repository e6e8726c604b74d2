// Application: the framework's default answers and the window's update region.
#include "app/application.h"

namespace tovik {
namespace {

// Tracks the window's size and activity and gathers the areas to repaint. The size given to OnSize
// limits what InvalidateWindow adds, and closing runs through DestroyWindow to a quit event posted
// on the instance.
Application* g_application = nullptr;

}  // namespace

Application* GetApplication() { return g_application; }

Application::Application() { g_application = this; }

Application::~Application() {
  // A newer object may have taken the pointer over; then it stays.
  if (g_application == this) g_application = nullptr;
}

int Application::SetWindow(Platform* window) {
  window_ = window;
  return 0;
}

int Application::SetInstance(Platform* instance) {
  instance_ = instance;
  return 0;
}

std::string Application::GetTitle() { return "Qo Screen Entertainment"; }

std::string Application::GetWindowClassName() { return "QoApplication"; }

Rect Application::GetInitialWindowRect(const Rect& screen) {
  const int w = screen.Width(), h = screen.Height();
  // A 1920 x 1080 screen at the origin gives 480, 270, 1440, 810.
  return Rect{screen.left + w / 4, screen.top + h / 4, screen.left + 3 * w / 4,
              screen.top + 3 * h / 4};
}

int Application::OnSize(int width, int height) {
  client_rect_ = Rect{0, 0, width, height};
  update_region_.SetBounds(client_rect_);
  return 0;
}

int Application::OnActivate() {
  active_ = 1;
  return 0;
}

int Application::OnDeactivate() {
  active_ = 0;
  return 0;
}

int Application::OnClose() {
  // DestroyWindow posts the quit itself, so only the windowless case does it here.
  if (window_)
    DestroyWindow();
  else
    PostQuit(0);
  return 0;
}

void Application::InvalidateWindow(const Rect* rect) {
  if (!window_) return;
  if (!rect) {
    update_region_.SetAll();
    return;
  }
  Rect r = Intersect(*rect, client_rect_);
  if (!IsEmpty(r)) update_region_.Add(r);
}

void Application::DestroyWindow() {
  if (!window_) return;
  OnDestroy();
  PostQuit(0);
  Platform* w = window_;
  // Cleared before the platform call, so a nested DestroyWindow or InvalidateWindow returns at
  // once; OnDestroy still had the window.
  window_ = nullptr;
  w->DestroyMainWindow();
  update_region_.Clear();
}

void Application::PostQuit(int exit_code) {
  // Without an instance the request is dropped.
  if (!instance_) return;
  PlatformEvent e;
  e.type = EventType::kQuit;
  e.exit_code = exit_code;
  instance_->PostEvent(e);
}

}  // namespace tovik
