// MenuBar: the strip of menu titles above the scene, its drop-down lists and the pop-up menu,
// with the mouse and the whole keyboard.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "graphics/rect.h"
#include "ui/menu.h"
#include "ui/popup_menu.h"

namespace tovik {

class Surface;

class MenuBar {
 public:
  static constexpr int32_t kHeight = 20;  // pixels of the strip
  // Title 0 is the window menu (drawn as the window's icon), title 1 on the menu resource's.
  static constexpr int kWindowMenu = 0;

  struct Hooks {
    std::function<void()> update;            // sets enable states and checks before opening
    std::function<void(int32_t id)> command; // an enabled item was chosen
  };

  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
  void SetTitles(std::vector<MenuItem> titles) { titles_ = std::move(titles); }
  std::vector<MenuItem>& Titles() { return titles_; }
  // Client size in pixels: the strip's width, and where lists may open.
  void SetClientSize(int32_t width, int32_t height);

  // The pointer in the strip: x and y in strip pixels (0 at the strip's top).
  void OnStripMouseDown(int32_t x, int32_t y);
  void OnStripMouseMove(int32_t x, int32_t y);
  // The pointer in the client area while a list is open; false when no list is open (the
  // event then belongs to the window).
  bool OnMouseDown(int32_t x, int32_t y);
  bool OnMouseMove(int32_t x, int32_t y);
  bool OnMouseUp(int32_t x, int32_t y);
  // Keys while the menu is active (true: taken), and the keys that activate it.
  bool OnKeyDown(int32_t key, bool alt_held);
  bool OnKeyUp(int32_t key);

  // The pop-up menu of the titles' first menu at client (x, y).
  void OpenPopup(int title, int32_t x, int32_t y);
  void Close();
  // Keyboard mode without a list (the title lit), or a list open.
  bool IsActive() const { return mode_ != Mode::kIdle; }
  bool IsOpen() const { return !lists_.empty(); }
  // The items of the innermost open list, or null.
  const std::vector<MenuItem>* OpenItems() const;
  Rect OpenRect() const { return lists_.empty() ? Rect{} : lists_.back().GetRect(); }
  int OpenHighlight() const { return lists_.empty() ? -1 : lists_.back().highlight; }
  // What the open lists cover, client pixels (empty when none).
  Rect ListArea() const;
  Rect TitleRect(int title) const;

  void DrawStrip(Surface& strip, const Rect& clip) const;
  void DrawLists(Surface& frame, const Rect& clip) const;
  // Whether the strip changed since the last call.
  bool TakeStripChanged();

 private:
  enum class Mode { kIdle, kBar, kOpen };
  void OpenTitle(int title);
  void OpenSubMenu();
  void Choose(int index);
  bool KeyInList(int32_t key);
  bool KeyInBar(int32_t key);
  void MoveTitle(int step);
  bool LetterInList(char letter);
  int TitleAt(int32_t x) const;
  void Changed() { strip_changed_ = true; }

  Hooks hooks_;
  std::vector<MenuItem> titles_;
  std::vector<PopupMenu> lists_;
  Mode mode_ = Mode::kIdle;
  int title_ = -1;           // the lit or open title; -1 for the pop-up
  bool alt_alone_ = false;   // Alt went down and nothing else since
  bool f10_alone_ = false;
  bool strip_changed_ = true;
  int32_t width_ = 640, height_ = 480;
};

}  // namespace tovik
