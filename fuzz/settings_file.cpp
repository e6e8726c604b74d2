// Fuzz harness: any bytes as a settings file. What reads must write back text that reads to the
// same values and writes the same text again; every stored value's reader and the window
// placement's correction take whatever is there.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/dog_app.h"
#include "app/settings_file.h"
#include "app/settings_values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tovik::SettingsFile file;
  if (!file.Parse(text, nullptr)) return 0;
  const std::string written = file.Serialize();
  tovik::SettingsFile again;
  if (!again.Parse(written, nullptr) || again.Serialize() != written) std::abort();
  for (const tovik::StoredValue& v : tovik::StoredValues()) {
    const tovik::SettingValue* a = file.Find(tovik::kSettingsSection, v.name);
    const tovik::SettingValue* b = again.Find(tovik::kSettingsSection, v.name);
    if ((a == nullptr) != (b == nullptr) || (a && !(*a == *b))) std::abort();
    tovik::ReadSettingNumber(file, v.name);
    tovik::ReadSettingText(file, v.name, v.max_text);
    tovik::ReadSettingDate(file, v.name);
    if (auto r = tovik::ReadSettingPlacement(file, v.name)) {
      const std::vector<tovik::Rect> displays = {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}};
      // The least outer size with no frame, and with a frame and menu strip around it.
      for (const auto& [lw, lh] : {std::pair{640, 480}, std::pair{652, 534}}) {
        const tovik::Rect placed = tovik::CorrectWindowPlacement(*r, displays, lw, lh);
        bool inside = false;
        for (const tovik::Rect& d : displays)
          inside |= placed.left >= d.left && placed.top >= d.top && placed.right <= d.right &&
                    placed.bottom <= d.bottom && placed.right - placed.left >= lw &&
                    placed.bottom - placed.top >= lh;
        if (!inside) std::abort();
      }
    }
  }
  return 0;
}
