// PopupMenu: a raised list with check marks, greyed items, separators and sub-menu arrows.
#include "ui/popup_menu.h"

#include <algorithm>

#include "graphics/surface.h"
#include "ui/detail/classic_look.h"

namespace tovik {
namespace {

// Open measures the items once, storing each top in tops_ and the placed list in rect_. ItemRect
// turns these into surface coordinates for both ItemAt and DrawItem, so the row that is hit is the
// row that is drawn. The item list is held by pointer, so it must stay alive while the menu uses
// it, and adding, removing or retyping items needs a new Open.
constexpr int kFrame = 3;        // bevel and gap, pixels
constexpr int kTextLeft = 20;    // room for the check mark
constexpr int kArrowRoom = 24;   // room for a sub-menu's arrow

void DrawCheck(Surface& s, int x, int y, uint8_t color, const Rect& clip) {
  // A tick seven pixels wide and three thick.
  static constexpr int kRise[7] = {2, 3, 4, 3, 2, 1, 0};
  for (int i = 0; i < 7; ++i) ui::FillBox(s, Rect{x + i, y + kRise[i], x + i + 1, y + kRise[i] + 3}, color, clip);
}

void DrawArrow(Surface& s, int x, int y, uint8_t color, const Rect& clip) {
  // Columns shrink from 7 pixels to 5, 3 and 1 about the same middle row, which makes a triangle
  // pointing right.
  for (int i = 0; i < 4; ++i) ui::FillBox(s, Rect{x + i, y + i, x + i + 1, y + 7 - i}, color, clip);
}

}  // namespace

void PopupMenu::Open(const std::vector<MenuItem>* items, int32_t x, int32_t y, const Rect& bounds) {
  items_ = items;
  highlight = -1;
  tops_.clear();
  int width = 0, height = kFrame;
  for (const MenuItem& item : *items) {
    // Tops are relative to the list: item, separator, item gives 3, 21 and 29, and a final height
    // of 50 with both frames.
    tops_.push_back(height);
    height += item.separator ? kSeparatorHeight : kItemHeight;
    if (!item.separator) width = std::max(width, ui::TextWidth(item.text));
  }
  width += kTextLeft + kArrowRoom + 2 * kFrame;
  height += kFrame;
  // A list that would leave the window opens the other way, as far as it has to.
  if (x + width > bounds.right) x = std::max(bounds.left, bounds.right - width);
  if (y + height > bounds.bottom) y = std::max(bounds.top, bounds.bottom - height);
  // A point left of or above the window (a press the capture followed out) opens at its edge.
  x = std::max(x, bounds.left);
  // The top left corner wins: a list larger than bounds runs over the right or bottom edge.
  y = std::max(y, bounds.top);
  rect_ = Rect{x, y, x + width, y + height};
}

Rect PopupMenu::ItemRect(int index) const {
  const MenuItem& item = (*items_)[static_cast<size_t>(index)];
  const int top = rect_.top + tops_[static_cast<size_t>(index)];
  return Rect{rect_.left + kFrame, top, rect_.right - kFrame,
              top + (item.separator ? kSeparatorHeight : kItemHeight)};
}

int PopupMenu::ItemAt(int32_t x, int32_t y) const {
  if (!items_) return -1;
  for (int i = 0; i < static_cast<int>(items_->size()); ++i) {
    const Rect r = ItemRect(i);
    // Right and bottom edges are exclusive, so touching rows never both match. Separators and
    // greyed items are returned too.
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return i;
  }
  return -1;
}

int PopupMenu::Next(int from, int step) const {
  const int n = items_ ? static_cast<int>(items_->size()) : 0;
  if (n == 0) return -1;
  // With no current item, a forward step lands on 0 and a backward one on n - 1.
  int i = from < 0 ? (step > 0 ? -1 : n) : from;
  // The n-th try is `from` itself, so a lone selectable item is found again; a list of separators
  // gives -1. Greyed items are not skipped.
  for (int tries = 0; tries < n; ++tries) {
    // Adding n keeps the remainder from going negative: 0 stepping back among 5 gives 4.
    i = (i + step + n) % n;
    if (!(*items_)[static_cast<size_t>(i)].separator) return i;
  }
  return -1;
}

int PopupMenu::ItemWithMnemonic(char letter) const {
  for (int i = 0; items_ && i < static_cast<int>(items_->size()); ++i) {
    const MenuItem& item = (*items_)[static_cast<size_t>(i)];
    if (!item.separator && ui::MnemonicOf(item.text) == letter) return i;
  }
  return -1;
}

void PopupMenu::Draw(Surface& s, const Rect& clip) const {
  if (!items_ || IsEmpty(Intersect(clip, rect_))) return;
  ui::FillBox(s, rect_, ui::kSilver, clip);
  ui::DrawBevel(s, rect_, ui::Bevel::kRaised, clip);
  for (int i = 0; i < static_cast<int>(items_->size()); ++i) DrawItem(s, i, clip);
}

void PopupMenu::DrawItem(Surface& s, int index, const Rect& clip) const {
  const MenuItem& item = (*items_)[static_cast<size_t>(index)];
  const Rect r = ItemRect(index);
  if (item.separator) {
    const int y = r.top + kSeparatorHeight / 2 - 1;
    ui::FillBox(s, Rect{r.left + 1, y, r.right - 1, y + 1}, ui::kGray, clip);
    ui::FillBox(s, Rect{r.left + 1, y + 1, r.right - 1, y + 2}, ui::kWhite, clip);
    return;
  }
  const bool lit = index == highlight;
  if (lit) ui::FillBox(s, r, ui::kNavy, clip);
  const uint8_t ink = lit ? ui::kWhite : ui::kBlack;
  const int text_y = r.top + (kItemHeight - ui::kLineHeight) / 2 + 1;
  // A greyed item under the highlight is drawn in plain gray on the navy bar instead.
  if (!item.enabled && !lit)
    ui::DrawGreyedText(s, item.text, r.left + kTextLeft, text_y, clip, true);
  else
    ui::DrawText(s, item.text, r.left + kTextLeft, text_y, item.enabled ? ink : ui::kGray, clip, true);
  const uint8_t mark = item.enabled ? ink : ui::kGray;
  if (item.checked) DrawCheck(s, r.left + 6, r.top + 5, mark, clip);
  if (item.IsSubMenu()) DrawArrow(s, r.right - 12, r.top + 5, mark, clip);
}

}  // namespace tovik
