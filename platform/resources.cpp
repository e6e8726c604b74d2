// The resource registry: a small map from (kind, id) to embedded bytes and strings.
#include "platform/resources.h"

#include <map>
#include <utility>

namespace tovik {
namespace {

// Holds the resource registry in five maps that last for the whole run and are shared by the
// registering and lookup functions. Each map is a static inside its accessor, so it is built on
// first use and registration may run from another file's static initialisers. Registering the same
// key again replaces the earlier entry; lookups use find, so a missing key adds nothing to the
// map.
std::map<std::pair<ResourceKind, int>, std::span<const uint8_t>>& Table() {
  static std::map<std::pair<ResourceKind, int>, std::span<const uint8_t>> table;
  return table;
}

std::map<int, std::string>& Strings() {
  static std::map<int, std::string> strings;
  return strings;
}

std::map<int, std::pair<int, int>>& HotSpots() {
  static std::map<int, std::pair<int, int>> spots;
  return spots;
}

std::map<int, std::span<const MenuResourceItem>>& Menus() {
  static std::map<int, std::span<const MenuResourceItem>> menus;
  return menus;
}

std::map<int, const DialogResource*>& Dialogs() {
  static std::map<int, const DialogResource*> dialogs;
  return dialogs;
}

}  // namespace

void RegisterMenuResource(int id, std::span<const MenuResourceItem> items) { Menus()[id] = items; }

std::span<const MenuResourceItem> FindMenuResource(int id) {
  auto it = Menus().find(id);
  return it == Menus().end() ? std::span<const MenuResourceItem>() : it->second;
}

// Only the pointer is kept, so the dialog must outlive its last lookup and use.
void RegisterDialogResource(int id, const DialogResource* dialog) { Dialogs()[id] = dialog; }

const DialogResource* FindDialogResource(int id) {
  auto it = Dialogs().find(id);
  return it == Dialogs().end() ? nullptr : it->second;
}

void RegisterCursorHotSpot(int id, int x, int y) { HotSpots()[id] = {x, y}; }

std::pair<int, int> GetCursorHotSpot(int id) {
  auto it = HotSpots().find(id);
  return it == HotSpots().end() ? std::pair<int, int>{0, 0} : it->second;
}

void RegisterResource(ResourceKind kind, int id, std::span<const uint8_t> bytes) {
  // The kind is part of the key: bitmap 5 and icon 5 are separate entries.
  Table()[{kind, id}] = bytes;
}

std::span<const uint8_t> FindResource(ResourceKind kind, int id) {
  auto it = Table().find({kind, id});
  return it == Table().end() ? std::span<const uint8_t>() : it->second;
}

// The text is copied, so the view may point at a temporary.
void RegisterResourceString(int id, std::string_view text) { Strings()[id] = std::string(text); }

std::optional<std::string> LoadResourceString(int id) {
  auto it = Strings().find(id);
  if (it == Strings().end()) return std::nullopt;
  return it->second;
}

}  // namespace tovik
