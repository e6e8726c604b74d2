// The window's repaint request, as the application installed it.
#include "ui/window_hooks.h"

#include <utility>

namespace tovik::ui {
namespace {

std::function<void()>& Hook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

void InvalidateWholeWindow() {
  if (Hook()) Hook()();
}

void SetInvalidateWholeWindow(std::function<void()> hook) { Hook() = std::move(hook); }

}  // namespace tovik::ui
