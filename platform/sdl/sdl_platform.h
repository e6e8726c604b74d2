// SdlPlatform: the real window, input, timers, cursors and presenting, over SDL2.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace tovik {

// Makes the SDL backend. Answers null when no display can be opened; *why then says what is
// missing in one line. `window_class` names the window to the desktop (its launcher's
// StartupWMClass).
std::unique_ptr<Platform> CreateSdlPlatform(std::string* why, const std::string& window_class = "");

}  // namespace tovik
