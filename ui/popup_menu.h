// PopupMenu: one open list of menu items, its layout and its drawing.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/rect.h"
#include "ui/menu.h"

namespace tovik {

class Surface;

class PopupMenu {
 public:
  static constexpr int kItemHeight = 18;       // pixels
  static constexpr int kSeparatorHeight = 8;

  // Lays the list out with its top-left near (x, y), kept inside bounds.
  void Open(const std::vector<MenuItem>* items, int32_t x, int32_t y, const Rect& bounds);
  const std::vector<MenuItem>& Items() const { return *items_; }
  const Rect& GetRect() const { return rect_; }
  Rect ItemRect(int index) const;
  // The item under (x, y), or -1.
  int ItemAt(int32_t x, int32_t y) const;
  // The next item from `from` in direction step (+1, -1) that is not a separator.
  int Next(int from, int step) const;
  // The first item whose mnemonic is letter (lower case), or -1.
  int ItemWithMnemonic(char letter) const;
  void Draw(Surface& surface, const Rect& clip) const;

  int highlight = -1;

 private:
  void DrawItem(Surface& surface, int index, const Rect& clip) const;

  const std::vector<MenuItem>* items_ = nullptr;
  Rect rect_{};
  std::vector<int32_t> tops_;  // each item's top, pixels from the list's top
};

}  // namespace tovik
