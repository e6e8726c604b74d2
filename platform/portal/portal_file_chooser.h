// The desktop's own save-file dialog through the XDG desktop portal (D-Bus), with a bounded
// wait that keeps the caller's window alive.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tovik {

struct PortalSaveRequest {
  std::string title;
  std::string folder;             // proposed folder, absolute, may end in "/"
  std::string name;               // proposed file name
  uint32_t timeout_ms = 120000;   // longest wait for the user's answer
  std::function<void()> pump;     // called every few tens of milliseconds while waiting
};

struct PortalSaveResult {
  enum class Kind { kChosen, kCancelled, kUnavailable };
  Kind kind = Kind::kUnavailable;
  std::string path;    // kChosen: absolute path of the file the user chose
  std::string reason;  // kUnavailable: why (logged by the caller)
};

// Asks the portal's FileChooser.SaveFile and waits for its Response. Unavailable when there
// is no session bus or portal, the portal answers with an error or nothing usable, or no
// answer comes within the timeout.
PortalSaveResult AskPortalToSave(const PortalSaveRequest& request);

// The local path a "file://" URI names: percent-decoded, absolute, ending in a file name;
// nothing for any other URI.
std::optional<std::string> PathFromFileUri(std::string_view uri);

}  // namespace tovik
