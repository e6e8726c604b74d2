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

// Menu resources: the items of a menu in order. Level 0 items are the menu bar's titles, level
// 1 the items of the title before them, level 2 those of the sub-menu item before them. Texts
// mark the underlined letter with "&".
enum MenuResourceFlags : uint32_t {
  kMenuSeparator = 1,
  kMenuChecked = 2,  // carries a check mark at first
};
struct MenuResourceItem {
  int level = 0;
  int id = 0;  // the command; 0 for titles, sub-menus and separators
  std::string_view text;
  uint32_t flags = 0;
};
// The items are not copied: they must live as long as the program.
void RegisterMenuResource(int id, std::span<const MenuResourceItem> items);
// The items of menu `id`; empty when there is none.
std::span<const MenuResourceItem> FindMenuResource(int id);

// Dialog resources: a caption, a client size and controls, in pixels from the client's top left.
enum class DialogControlKind { kText, kEdit, kButton, kDefaultButton };
struct DialogResourceControl {
  DialogControlKind kind = DialogControlKind::kText;
  int id = 0;  // -1 for labels nothing refers to
  std::string_view text;  // "&" marks a label's or button's underlined letter
  int x = 0, y = 0, width = 0, height = 0;
};
struct DialogResource {
  std::string_view caption;
  int width = 0, height = 0;
  std::span<const DialogResourceControl> controls;
};
void RegisterDialogResource(int id, const DialogResource* dialog);
// Dialog `id`, or null.
const DialogResource* FindDialogResource(int id);

// The string table: entries are registered once at start-up and looked up by number.
void RegisterResourceString(int id, std::string_view text);
std::optional<std::string> LoadResourceString(int id);

}  // namespace tovik
