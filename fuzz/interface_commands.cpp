// Fuzz harness: script lines of the interface's commands (menus, dialogs, typed text, keys and
// the pointer) run on one live headless program, which must refuse what it cannot use and keep
// its menus and dialogs inside the window.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenario_runner.h"
#include "fuzz/live_program.h"

namespace {

using Live = tovik::fuzzing::LiveProgram;

// Commands that write files, end the program or let long stretches of time pass are left out,
// and so are the menu's Exit and Close.
bool Allowed(const tovik::ScenarioLine& l) {
  if (l.command == "menu") return l.args != "40026" && l.args != "61536";
  for (std::string_view c : {"right-click", "answer", "type", "mouse-move", "mouse-down",
                             "mouse-up", "key", "key-down", "key-up", "dog", "steps"})
    if (l.command == c) return true;
  return false;
}

bool Inside(const tovik::Rect& r, const tovik::Rect& client) {
  return tovik::IsEmpty(r) || (r.left >= client.left && r.top >= client.top &&
                               r.right <= client.right && r.bottom <= client.bottom);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Live live;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!live.RunScript(text, Allowed)) return 0;
  const tovik::Rect& client = live.app.GetClientRect();
  if (!Inside(live.app.GetMenuBar().ListArea(), client)) __builtin_trap();
  if (const tovik::Dialog* d = live.app.GetOpenDialog(); d && !Inside(d->GetRect(), client))
    __builtin_trap();
  return 0;
}
