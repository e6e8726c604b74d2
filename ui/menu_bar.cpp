// MenuBar: titles, drop-down and pop-up lists, the mouse rules and the menu keys.
#include "ui/menu_bar.h"

#include <algorithm>

#include "graphics/surface.h"
#include "platform/platform_event.h"
#include "ui/detail/classic_look.h"

namespace tovik {
namespace {

// Runs the menu in three modes: idle, a title lit without a list, and lists open. lists_ is a
// stack from the outermost list to the innermost sub-menu; keys and Choose act on its back, while
// the mouse searches it from the back and trims it to the list that was hit. Opening a title or
// the pop-up calls the update hook first, and choosing an item closes the menu before the command
// hook runs. title_ is -1 for the pop-up, which keeps it from moving on to neighbouring titles.
constexpr int kIconWidth = 20;  // the window menu's title, pixels
constexpr int kTitlePad = 6;

// Letters fold to lower case and digits stay as they are. Other keys give 0, which callers test
// before they compare with a mnemonic.
char Letter(int32_t key) {
  if (key >= 'A' && key <= 'Z') return static_cast<char>(key - 'A' + 'a');
  if (key >= '0' && key <= '9') return static_cast<char>(key);
  return 0;
}

// A paw print: the window's mark at the left of the strip.
void DrawPaw(Surface& s, int x, int y, const Rect& clip) {
  static constexpr int kPads[4][2] = {{1, 3}, {5, 0}, {9, 0}, {13, 3}};
  for (const auto& p : kPads) ui::FillBox(s, Rect{x + p[0], y + p[1], x + p[0] + 3, y + p[1] + 4}, ui::kNavy, clip);
  ui::FillBox(s, Rect{x + 4, y + 7, x + 13, y + 13}, ui::kNavy, clip);
  ui::FillBox(s, Rect{x + 5, y + 13, x + 12, y + 14}, ui::kNavy, clip);
}

}  // namespace

void MenuBar::SetClientSize(int32_t width, int32_t height) {
  width_ = width;
  height_ = height;
  Changed();
}

Rect MenuBar::TitleRect(int title) const {
  int x = 2;
  for (int i = 0; i < static_cast<int>(titles_.size()); ++i) {
    // Titles stand side by side from x = 2. The window menu covers 2 to 22, so a title 1 with 30
    // pixels of text gets 30 + 12 and covers 22 to 64.
    const int w = i == kWindowMenu ? kIconWidth : ui::TextWidth(titles_[static_cast<size_t>(i)].text) + 2 * kTitlePad;
    if (i == title) return Rect{x, 1, x + w, kHeight - 1};
    x += w;
  }
  return Rect{};
}

int MenuBar::TitleAt(int32_t x) const {
  for (int i = 0; i < static_cast<int>(titles_.size()); ++i) {
    const Rect r = TitleRect(i);
    // The right edge is excluded, so x = 22 in that layout belongs to title 1 alone.
    if (x >= r.left && x < r.right) return i;
  }
  return -1;
}

const std::vector<MenuItem>* MenuBar::OpenItems() const {
  return lists_.empty() ? nullptr : &lists_.back().Items();
}

Rect MenuBar::ListArea() const {
  Rect r{};
  for (const PopupMenu& p : lists_) r = IsEmpty(r) ? p.GetRect() : Union(r, p.GetRect());
  return r;
}

void MenuBar::OpenTitle(int title) {
  if (title < 0 || title >= static_cast<int>(titles_.size())) return;
  // The hook runs before the list is laid out and its first highlight picked, so both use current
  // item states.
  if (hooks_.update) hooks_.update();
  title_ = title;
  lists_.clear();
  PopupMenu list;
  // Lists use client pixels, not strip pixels: y = 0 is the top of the client area, just under the
  // strip.
  list.Open(&titles_[static_cast<size_t>(title)].items, TitleRect(title).left, 0, Rect{0, 0, width_, height_});
  // Starting from -1 and stepping forward gives the keyboard a first item. The mouse handlers set
  // the highlight back to -1 after opening.
  list.highlight = list.Next(-1, 1);
  lists_.push_back(std::move(list));
  mode_ = Mode::kOpen;
  Changed();
}

void MenuBar::OpenPopup(int title, int32_t x, int32_t y) {
  if (title < 0 || title >= static_cast<int>(titles_.size())) return;
  if (hooks_.update) hooks_.update();
  title_ = -1;
  lists_.clear();
  PopupMenu list;
  list.Open(&titles_[static_cast<size_t>(title)].items, x, y, Rect{0, 0, width_, height_});
  lists_.push_back(std::move(list));
  mode_ = Mode::kOpen;
  Changed();
}

void MenuBar::OpenSubMenu() {
  // Needs an open list. `parent` refers into lists_, so everything is read from it before the
  // push_back below, which may move the elements.
  const PopupMenu& parent = lists_.back();
  if (parent.highlight < 0) return;
  const MenuItem& item = parent.Items()[static_cast<size_t>(parent.highlight)];
  if (!item.IsSubMenu() || !item.enabled) return;
  const Rect at = parent.ItemRect(parent.highlight);
  PopupMenu sub;
  // The sub-menu is asked to overlap its parent by 3 pixels and to start 3 above the item: with a
  // right edge of 120 and an item top of 40, it opens at (117, 37).
  sub.Open(&item.items, parent.GetRect().right - 3, at.top - 3, Rect{0, 0, width_, height_});
  sub.highlight = sub.Next(-1, 1);
  lists_.push_back(std::move(sub));
}

void MenuBar::Close() {
  if (mode_ != Mode::kIdle) Changed();
  lists_.clear();
  mode_ = Mode::kIdle;
  title_ = -1;
}

// Greyed items and separators cannot be chosen; the menu stays open.
void MenuBar::Choose(int index) {
  if (lists_.empty() || index < 0) return;
  const MenuItem& item = lists_.back().Items()[static_cast<size_t>(index)];
  if (item.separator || !item.enabled) return;
  // OpenSubMenu takes the item to open from the highlight, so this must be set first.
  lists_.back().highlight = index;
  if (item.IsSubMenu()) {
    OpenSubMenu();
    return;
  }
  // The id is copied before Close drops the lists. The hook runs last, so the command finds the
  // menu idle and may open it again.
  const int32_t id = item.id;
  Close();
  if (hooks_.command) hooks_.command(id);
}

void MenuBar::MoveTitle(int step) {
  const int n = static_cast<int>(titles_.size());
  if (n == 0) return;
  // Adding n keeps the remainder from going negative: from title 0 of 5, a step of -1 gives 4. An
  // unset title counts as 0.
  title_ = ((title_ < 0 ? 0 : title_) + step + n) % n;
  Changed();
}

bool MenuBar::LetterInList(char letter) {
  const int i = lists_.back().ItemWithMnemonic(letter);
  if (i >= 0) Choose(i);
  return true;
}

bool MenuBar::KeyInBar(int32_t key) {
  switch (key) {
    case kKeyLeft: MoveTitle(-1); break;
    case kKeyRight: MoveTitle(1); break;
    case kKeyDown: case kKeyUp: case kKeyReturn: OpenTitle(title_); break;
    case kKeyEscape: Close(); break;
    default:
      for (int i = 0; i < static_cast<int>(titles_.size()); ++i)
        if (Letter(key) && ui::MnemonicOf(titles_[static_cast<size_t>(i)].text) == Letter(key)) OpenTitle(i);
  }
  return true;
}

bool MenuBar::KeyInList(int32_t key) {
  // This reference dies when a case below opens, chooses or pops a list, so each case breaks
  // without touching it again.
  PopupMenu& list = lists_.back();
  switch (key) {
    case kKeyDown: list.highlight = list.Next(list.highlight, 1); break;
    case kKeyUp: list.highlight = list.Next(list.highlight, -1); break;
    case kKeyReturn: Choose(list.highlight); break;
    case kKeyRight:
      // A sub-menu under the highlight takes the key even when greyed, in which case nothing
      // opens. Otherwise the next title opens, unless this is the pop-up.
      if (list.highlight >= 0 && list.Items()[static_cast<size_t>(list.highlight)].IsSubMenu())
        OpenSubMenu();
      else if (title_ >= 0)
        MoveTitle(1), OpenTitle(title_);
      break;
    case kKeyLeft:
      if (lists_.size() > 1)
        lists_.pop_back();
      else if (title_ >= 0)
        MoveTitle(-1), OpenTitle(title_);
      break;
    case kKeyEscape:
      // Escape goes back one stage at a time: sub-menu to parent, drop-down to lit title, and from
      // there KeyInBar closes the menu. The pop-up has no title to fall back on.
      if (lists_.size() > 1) {
        lists_.pop_back();
      } else if (title_ >= 0) {
        lists_.clear();
        mode_ = Mode::kBar;
        Changed();
      } else {
        Close();
      }
      break;
    default:
      if (char c = Letter(key)) LetterInList(c);
  }
  return true;
}

// Alt or F10 pressed and released alone lights the menu bar; Alt with a title's letter opens
// it; Alt+Space opens the window menu.
bool MenuBar::OnKeyDown(int32_t key, bool alt_held) {
  // Both flags are worked out afresh on each key press, so any key pressed between Alt going down
  // and coming up clears alt_alone_, and that release does not light the bar.
  alt_alone_ = key == kKeyAlt;
  f10_alone_ = key == kKeyF10 && !alt_held;
  // These keys act on release; the press is only reported as taken if the menu is already active.
  if (key == kKeyAlt || key == kKeyF10) return mode_ != Mode::kIdle;
  if (mode_ == Mode::kIdle) {
    if (!alt_held) return false;
    if (key == kKeySpace) {
      OpenTitle(kWindowMenu);
      return true;
    }
    for (int i = 0; i < static_cast<int>(titles_.size()); ++i)
      if (Letter(key) && ui::MnemonicOf(titles_[static_cast<size_t>(i)].text) == Letter(key)) {
        OpenTitle(i);
        return true;
      }
    return false;
  }
  return mode_ == Mode::kBar ? KeyInBar(key) : KeyInList(key);
}

bool MenuBar::OnKeyUp(int32_t key) {
  const bool alone = (key == kKeyAlt && alt_alone_) || (key == kKeyF10 && f10_alone_);
  alt_alone_ = f10_alone_ = false;
  // While the menu is active it also takes the releases of other keys, so they do not reach the
  // window.
  if (!alone) return mode_ != Mode::kIdle;
  if (mode_ == Mode::kIdle) {
    mode_ = Mode::kBar;
    // Lights the first title after the window menu; with a single title this gives 0, and with
    // none -1.
    title_ = std::min<int>(1, static_cast<int>(titles_.size()) - 1);
    Changed();
  } else {
    Close();
  }
  return true;
}

void MenuBar::OnStripMouseDown(int32_t x, int32_t) {
  const int t = TitleAt(x);
  // A press beside the titles closes the menu, as does a second press on the open title. A title
  // that is merely lit has no list yet, so pressing it opens it.
  if (t < 0 || (IsOpen() && title_ == t)) {
    Close();
    return;
  }
  OpenTitle(t);
  lists_.back().highlight = -1;
}

void MenuBar::OnStripMouseMove(int32_t x, int32_t) {
  const int t = TitleAt(x);
  if (IsOpen() && title_ >= 0 && t >= 0 && t != title_) {
    OpenTitle(t);
    lists_.back().highlight = -1;
  }
}

bool MenuBar::OnMouseMove(int32_t x, int32_t y) {
  if (!IsOpen()) return false;
  // Innermost first: sub-menus overlap their parents and are drawn later, so the topmost list
  // under the pointer wins.
  for (int i = static_cast<int>(lists_.size()) - 1; i >= 0; --i) {
    PopupMenu& list = lists_[static_cast<size_t>(i)];
    const int item = list.ItemAt(x, y);
    if (item < 0) continue;
    // The pointer is still on the item whose sub-menu is open. Going on would close that list and
    // build it again at every move.
    if (item == list.highlight && i + 1 < static_cast<int>(lists_.size())) return true;
    // Drops the lists deeper than this one. Shrinking does not reallocate, so `list` stays valid
    // until OpenSubMenu adds an element.
    lists_.resize(static_cast<size_t>(i) + 1);
    list.highlight = item;
    // Resting on a sub-menu opens it, as a click would.
    if (list.Items()[static_cast<size_t>(item)].IsSubMenu()) {
      OpenSubMenu();
      lists_.back().highlight = -1;
    }
    return true;
  }
  return true;
}

bool MenuBar::OnMouseDown(int32_t x, int32_t y) {
  if (!IsOpen()) return false;
  // A press inside a list, its border included, is taken without effect because the choice is made
  // on release. A press outside closes the menu and is also taken, so it does not act on the
  // scene.
  for (const PopupMenu& list : lists_)
    if (list.ItemAt(x, y) >= 0 || (x >= list.GetRect().left && x < list.GetRect().right &&
                                   y >= list.GetRect().top && y < list.GetRect().bottom))
      return true;
  Close();
  return true;
}

bool MenuBar::OnMouseUp(int32_t x, int32_t y) {
  if (!IsOpen()) return false;
  for (int i = static_cast<int>(lists_.size()) - 1; i >= 0; --i) {
    const int item = lists_[static_cast<size_t>(i)].ItemAt(x, y);
    if (item < 0) continue;
    // Choose works on the back of lists_, so the list that was hit has to become the innermost
    // one.
    lists_.resize(static_cast<size_t>(i) + 1);
    Choose(item);
    return true;
  }
  return true;
}

bool MenuBar::TakeStripChanged() {
  // Reading clears the flag, so one change is reported to one caller only.
  const bool changed = strip_changed_;
  strip_changed_ = false;
  return changed;
}

void MenuBar::DrawStrip(Surface& s, const Rect& clip) const {
  ui::FillBox(s, Rect{0, 0, s.Width(), kHeight}, ui::kSilver, clip);
  ui::FillBox(s, Rect{0, kHeight - 1, s.Width(), kHeight}, ui::kGray, clip);
  for (int i = 0; i < static_cast<int>(titles_.size()); ++i) {
    const Rect r = TitleRect(i);
    const bool lit = mode_ != Mode::kIdle && title_ == i;
    if (lit) ui::FillBox(s, r, ui::kNavy, clip);
    if (i == kWindowMenu) {
      if (!lit) DrawPaw(s, r.left + 2, r.top + 2, clip);
      else ui::FillBox(s, Rect{r.left + 4, r.top + 8, r.right - 4, r.top + 10}, ui::kWhite, clip);
      continue;
    }
    const int y = r.top + (r.Height() - ui::kLineHeight) / 2 + 1;
    ui::DrawText(s, titles_[static_cast<size_t>(i)].text, r.left + kTitlePad, y, lit ? ui::kWhite : ui::kBlack, clip, true);
  }
}

void MenuBar::DrawLists(Surface& frame, const Rect& clip) const {
  // Outermost first, so that each sub-menu is painted over its parent's edge.
  for (const PopupMenu& list : lists_) list.Draw(frame, clip);
}

}  // namespace tovik
