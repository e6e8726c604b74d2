// AutostartEntry: a small desktop entry written atomically, or removed.
#include "app/autostart_entry.h"

#include "app/settings_store.h"
#include "platform/atomic_file.h"

namespace tovik {
namespace {

bool IsUtf8WithoutControls(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || c < 0x20 || c == 0x7F || i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += 1 + extra;
  }
  return true;
}

// A desktop entry's Exec argument in double quotes: backslash before " ` $ and \, and a
// percent sign doubled so that it is not a field code. Then the whole value is escaped once
// more as a string value, which doubles every backslash.
std::string QuotedExec(const std::string& path) {
  std::string quoted = "\"";
  for (char c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  std::string value;
  for (char c : quoted) value += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return value;
}

}  // namespace

std::filesystem::path AutostartEntry::DefaultFolder() {
  const std::string home = SettingsStore::ConfigHome();
  return home.empty() ? std::filesystem::path() : std::filesystem::path(home) / "autostart";
}

std::string AutostartEntry::Text(const std::filesystem::path& executable) {
  const std::string path = executable.string();
  if (path.empty() || !IsUtf8WithoutControls(path)) return {};
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Tovik\n"
         "Comment=Your dog, waiting on the desktop\n"
         "Exec=" + QuotedExec(path) + "\n"
         "Icon=tovik\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

bool AutostartEntry::IsPresent() const {
  std::error_code ec;
  return !folder_.empty() && std::filesystem::exists(Path(), ec);
}

bool AutostartEntry::Write(std::string* why) const {
  if (folder_.empty()) return *why = "there is no configuration folder to hold it", false;
  const std::string text = Text(executable_);
  if (text.empty()) return *why = "the program's path cannot be written in a desktop entry", false;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) {
    *why = "cannot make " + folder_.string() + ": " + ec.message();
    return false;
  }
  return WriteFileAtomically(Path().string(), text, why) == 0;
}

bool AutostartEntry::Remove(std::string* why) const {
  if (folder_.empty()) return true;
  std::error_code ec;
  std::filesystem::remove(Path(), ec);
  if (ec) *why = "cannot remove " + Path().string() + ": " + ec.message();
  return !ec;
}

}  // namespace tovik
