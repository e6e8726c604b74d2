// ShowMessageBox: the program-wide message box, for code that has no platform object at hand.
#pragma once

#include <functional>
#include <string_view>

namespace tovik {

using MessageBoxHandler = std::function<void(std::string_view title, std::string_view text)>;

// Shows a message box with an OK button through the handler the application installed; with
// no handler (tests, tools) the text is logged instead.
void ShowMessageBox(std::string_view title, std::string_view text);

// The application points this at its platform's message box; null restores logging.
void SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace tovik
