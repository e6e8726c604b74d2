// ShowMessageBox: routes message boxes to the installed handler, or to the error log.
#include "platform/message_box.h"

#include <string>

#include "platform/error_log.h"

namespace tovik {
namespace {

MessageBoxHandler& Handler() {
  static MessageBoxHandler handler;
  return handler;
}

}  // namespace

void ShowMessageBox(std::string_view title, std::string_view text) {
  if (Handler()) {
    Handler()(title, text);
    return;
  }
  LogError("message box \"%.*s\": %.*s", static_cast<int>(title.size()), title.data(),
           static_cast<int>(text.size()), text.data());
}

void SetMessageBoxHandler(MessageBoxHandler handler) { Handler() = std::move(handler); }

}  // namespace tovik
