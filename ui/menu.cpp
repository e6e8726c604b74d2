// Menu items: building the tree from a menu resource and finding commands in it.
#include "ui/menu.h"

#include "platform/resources.h"

namespace tovik {

std::vector<MenuItem> LoadMenuResource(int id) {
  std::vector<MenuItem> titles;
  for (const MenuResourceItem& r : FindMenuResource(id)) {
    MenuItem item;
    item.id = r.id;
    item.text = std::string(r.text);
    item.separator = (r.flags & kMenuSeparator) != 0;
    item.checked = (r.flags & kMenuChecked) != 0;
    // An item whose parent level is missing has nowhere to go: the resource is ours, so
    // this only skips, never guesses.
    if (r.level == 0) {
      titles.push_back(std::move(item));
    } else if (r.level == 1 && !titles.empty()) {
      titles.back().items.push_back(std::move(item));
    } else if (r.level == 2 && !titles.empty() && !titles.back().items.empty()) {
      titles.back().items.back().items.push_back(std::move(item));
    }
  }
  return titles;
}

MenuItem* FindMenuItem(std::vector<MenuItem>& items, int32_t id) {
  for (MenuItem& item : items) {
    if (!item.separator && item.id == id && id != 0) return &item;
    if (MenuItem* found = FindMenuItem(item.items, id)) return found;
  }
  return nullptr;
}

const MenuItem* FindMenuItem(const std::vector<MenuItem>& items, int32_t id) {
  return FindMenuItem(const_cast<std::vector<MenuItem>&>(items), id);
}

}  // namespace tovik
