// Menu items and the menu resources they come from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovik {

struct MenuItem {
  int32_t id = 0;  // the command; 0 for sub-menus and separators
  std::string text;  // "&" marks the underlined letter
  bool separator = false;
  bool enabled = true;
  bool checked = false;
  std::vector<MenuItem> items;  // a sub-menu's items

  bool IsSubMenu() const { return !items.empty(); }
};

// The titles of menu resource `id` (level 0), each holding its items; empty when there is none.
std::vector<MenuItem> LoadMenuResource(int id);

// The item with command `id` anywhere in the tree, or null.
MenuItem* FindMenuItem(std::vector<MenuItem>& items, int32_t id);
const MenuItem* FindMenuItem(const std::vector<MenuItem>& items, int32_t id);

}  // namespace tovik
