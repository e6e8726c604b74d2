// Dialog: a modal window drawn in the frame: caption, texts, edit fields and buttons, with the
// whole keyboard (Tab, Enter, Escape, Alt+letter), the mouse and typed text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/rect.h"
#include "platform/resources.h"
#include "ui/edit_field.h"

namespace tovik {

class Surface;

class Dialog {
 public:
  // Button ids that end a dialog, as the resources number them.
  static constexpr int kOk = 1, kCancel = 2, kYes = 6, kNo = 7;
  static constexpr int kCaptionHeight = 18;  // pixels
  static constexpr int kFrame = 3;

  struct Control {
    DialogControlKind kind = DialogControlKind::kText;
    int id = 0;
    std::string text;
    Rect rect{};  // from the dialog's client top left
    EditField edit;
  };

  // False when there is no such resource.
  bool Load(int resource);
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  const std::string& GetCaption() const { return caption_; }
  void SetControlText(int id, std::string_view text);
  std::string GetControlText(int id) const;
  // The most bytes edit field `id` takes (64 unless set).
  void SetFieldLimit(int id, size_t max_bytes);
  // Sizes a message dialog to its text (wrapped) and spreads its buttons under it.
  void FitMessage();
  // Centres the dialog in the client area.
  void CenterIn(int32_t client_width, int32_t client_height);
  // Escape and the caption's close box end the dialog with kCancel unless refused here.
  void SetCancelAllowed(bool allowed) { cancel_allowed_ = allowed; }
  bool IsCancelAllowed() const { return cancel_allowed_; }
  // Asked when a button would end the dialog; answering false keeps it open.
  void SetButtonCheck(std::function<bool(int id)> check) { check_ = std::move(check); }

  // Input. Keys are KeyCodes; the mouse is in client pixels.
  void OnKeyDown(int32_t key, bool shift, bool control, bool alt);
  void OnText(std::string_view utf8);
  void OnComposition(std::string_view utf8);
  void OnMouseDown(int32_t x, int32_t y);
  void OnMouseMove(int32_t x, int32_t y);
  void OnMouseUp(int32_t x, int32_t y);
  // Presses button `id` as a click would; false when the dialog has no such button.
  bool PressButton(int id);
  void End(int result);

  bool Ended() const { return ended_; }
  int Result() const { return result_; }
  // The dialog on screen, frame and caption included.
  const Rect& GetRect() const { return rect_; }
  const std::vector<Control>& Controls() const { return controls_; }
  // The focused edit field's caret on screen, or empty when no field has the focus.
  Rect CaretRect() const;
  EditField* FocusedEdit();
  int Resource() const { return resource_; }
  bool HasButton(int id) const;
  void Draw(Surface& surface, const Rect& clip) const;

 private:
  Rect OnScreen(const Rect& r) const;
  Rect ClientRect() const;
  void MoveFocus(int step);
  bool Focusable(int index) const;
  void Activate(int index);
  int DefaultButton() const;
  int ControlAt(int32_t x, int32_t y) const;
  bool Mnemonic(char letter);
  void EditKey(EditField& edit, int32_t key, bool shift, bool control);
  void DrawControl(Surface& s, int index, const Rect& clip) const;
  void DrawEdit(Surface& s, const Control& c, bool focused, const Rect& clip) const;
  void DrawButton(Surface& s, int index, const Rect& clip) const;

  int resource_ = 0;
  std::string caption_;
  int32_t width_ = 0, height_ = 0;  // client size
  Rect rect_{};
  std::vector<Control> controls_;
  int focus_ = -1;
  int pressed_ = -1;   // a button held by the mouse
  bool pointer_on_pressed_ = false;
  bool cancel_allowed_ = true;
  std::function<bool(int)> check_;
  bool ended_ = false;
  int result_ = 0;
};

}  // namespace tovik
