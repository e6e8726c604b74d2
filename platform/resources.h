// The built-in resources (icon, cursors, bitmaps, strings), looked up by kind and number.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace tovik {

enum class ResourceKind { kBitmap, kIcon, kCursor };

// Registers the bytes of a built-in resource file (a BMP file image for all three kinds).
// The bytes are not copied: they must live as long as the program (embedded arrays do).
void RegisterResource(ResourceKind kind, int id, std::span<const uint8_t> bytes);

// The bytes registered for (kind, id); empty when there is none.
std::span<const uint8_t> FindResource(ResourceKind kind, int id);

// Cursor hot spots (pixels from the picture's top left), registered beside the cursor picture.
void RegisterCursorHotSpot(int id, int x, int y);
// The hot spot of cursor `id`; (0, 0) when none was registered.
std::pair<int, int> GetCursorHotSpot(int id);

// The string table: entries are registered once at start-up and looked up by number.
void RegisterResourceString(int id, std::string_view text);
std::optional<std::string> LoadResourceString(int id);

}  // namespace tovik
