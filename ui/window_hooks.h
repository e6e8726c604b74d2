// What the tool bar, panels and dialogs ask of the window they are drawn in.
#pragma once

#include <functional>

namespace tovik::ui {

// Marks the whole window for repainting; the application installs it (until then, nothing).
void InvalidateWholeWindow();
void SetInvalidateWholeWindow(std::function<void()> hook);

}  // namespace tovik::ui
