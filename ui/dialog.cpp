// Dialog: layout from its resource, focus and keys, clicks, and the classic drawing.
#include "ui/dialog.h"

#include <algorithm>

#include "graphics/surface.h"
#include "platform/platform_event.h"
#include "ui/detail/classic_look.h"

namespace tovik {
namespace {

using Kind = DialogControlKind;

// Runs a modal dialog as a list of controls plus three pieces of state: the focused index, the
// button held by the mouse and the ended flag with its result. Load fills the controls, FitMessage
// may then lay out a message, and CenterIn must follow, since it turns the client size into the
// screen rectangle that hit testing and drawing use. Keys and mouse both lead to Activate, which
// asks the button check before End records the result. Control rectangles stay relative to the
// client area and are moved to the screen on each use.
constexpr int kMessageWidth = 360;  // widest line of a message, pixels
constexpr int kMargin = 16;

bool IsButton(Kind k) { return k == Kind::kButton || k == Kind::kDefaultButton; }

// Letters come out in lower case to match what MnemonicOf returns. Zero means no letter, and
// OnKeyDown must not pass it on, because MnemonicOf also gives 0 for unmarked text and the first
// unlabelled control would match.
char LetterOf(int32_t key) {
  if (key >= 'A' && key <= 'Z') return static_cast<char>(key - 'A' + 'a');
  if (key >= '0' && key <= '9') return static_cast<char>(key);
  return 0;
}

}  // namespace

bool Dialog::Load(int resource) {
  const DialogResource* r = FindDialogResource(resource);
  // Looked up before anything is changed, so a failed Load leaves the current contents in place.
  if (!r) return false;
  resource_ = resource;
  caption_ = std::string(r->caption);
  width_ = r->width;
  height_ = r->height;
  controls_.clear();
  for (const DialogResourceControl& c : r->controls) {
    Control control;
    control.kind = c.kind;
    control.id = c.id;
    control.text = std::string(c.text);
    control.rect = Rect{c.x, c.y, c.x + c.width, c.y + c.height};
    controls_.push_back(std::move(control));
  }
  // Starting from -1 makes the first step land on index 0, so the first control that can take the
  // focus gets it. With none, the focus stays -1.
  focus_ = -1;
  MoveFocus(1);
  return true;
}

// Each control with this id is changed, while GetControlText reads the first one. For an edit
// field the text goes into the field itself and the control's own label text stays.
void Dialog::SetControlText(int id, std::string_view text) {
  for (Control& c : controls_) {
    if (c.id != id) continue;
    if (c.kind == Kind::kEdit) c.edit.SetText(text);
    else c.text = std::string(text);
  }
}

void Dialog::SetFieldLimit(int id, size_t max_bytes) {
  for (Control& c : controls_)
    if (c.id == id && c.kind == Kind::kEdit) c.edit.SetMaxBytes(max_bytes);
}

std::string Dialog::GetControlText(int id) const {
  for (const Control& c : controls_)
    if (c.id == id) return c.kind == Kind::kEdit ? c.edit.Text() : c.text;
  return {};
}

bool Dialog::HasButton(int id) const {
  return std::any_of(controls_.begin(), controls_.end(), [id](const Control& c) { return IsButton(c.kind) && c.id == id; });
}

// Call this after the message text is set and before CenterIn, which reads the size computed here.
// The first text control is taken as the message; without one nothing changes.
void Dialog::FitMessage() {
  std::vector<Control*> buttons;
  Control* text = nullptr;
  for (Control& c : controls_) {
    if (IsButton(c.kind)) buttons.push_back(&c);
    else if (c.kind == Kind::kText && !text) text = &c;
  }
  if (!text) return;
  const std::vector<std::string> lines = ui::WrapText(text->text, kMessageWidth);
  int text_w = 0;
  for (const std::string& l : lines) text_w = std::max(text_w, ui::RawTextWidth(l));
  const int text_h = static_cast<int>(lines.size()) * ui::kLineHeight;
  // Buttons are 75 wide with gaps of 10, so two take 160 pixels. With both margins that makes 192,
  // which beats the minimum width of 180, and the first button starts at x = 16.
  const int row_w = static_cast<int>(buttons.size()) * 75 + std::max<int>(0, static_cast<int>(buttons.size()) - 1) * 10;
  width_ = std::max({text_w + 2 * kMargin, row_w + 2 * kMargin, 180});
  text->rect = Rect{kMargin, kMargin, width_ - kMargin, kMargin + text_h};
  const int y = text->rect.bottom + kMargin;
  int x = (width_ - row_w) / 2;
  for (Control* b : buttons) {
    b->rect = Rect{x, y, x + 75, y + 23};
    x += 85;
  }
  // For a one-line message the text ends at 32, the buttons start at 48, and the client height is
  // 48 + 23 + 12 = 83.
  height_ = y + 23 + 12;
}

void Dialog::CenterIn(int32_t client_width, int32_t client_height) {
  const int w = width_ + 2 * kFrame, h = height_ + kCaptionHeight + 2 * kFrame;
  // The lower bound of 0 keeps the caption and top-left corner in view when the client area is
  // smaller than the dialog.
  const int x = std::max((client_width - w) / 2, 0), y = std::max((client_height - h) / 2, 0);
  rect_ = Rect{x, y, x + w, y + h};
}

Rect Dialog::ClientRect() const {
  return Rect{rect_.left + kFrame, rect_.top + kFrame + kCaptionHeight, rect_.right - kFrame, rect_.bottom - kFrame};
}

// Shared by drawing, hit testing and the caret, so a control is clicked exactly where it is drawn.
Rect Dialog::OnScreen(const Rect& r) const {
  const Rect c = ClientRect();
  return Rect{c.left + r.left, c.top + r.top, c.left + r.right, c.top + r.bottom};
}

// Takes any index, including the -1 that ControlAt and focus_ use for none, and one past the last
// control. Callers rely on this range check before they index controls_.
bool Dialog::Focusable(int i) const {
  return i >= 0 && i < static_cast<int>(controls_.size()) && controls_[static_cast<size_t>(i)].kind != Kind::kText;
}

// Walks in steps of 1 or -1 with wraparound until a control can take the focus. The loop is
// bounded by the number of controls, so it ends even when none can, and then the focus stays put.
void Dialog::MoveFocus(int step) {
  const int n = static_cast<int>(controls_.size());
  int i = focus_;
  for (int tries = 0; tries < n; ++tries) {
    // Adding n keeps the remainder non-negative: with 4 controls, going back from 0 gives (0 - 1 +
    // 4) % 4 = 3. Going back from no focus starts at n, which also reaches 3.
    i = ((i < 0 && step < 0 ? n : i) + step + n) % n;
    if (!Focusable(i)) continue;
    focus_ = i;
    if (controls_[static_cast<size_t>(i)].kind == Kind::kEdit) controls_[static_cast<size_t>(i)].edit.SelectAll();
    return;
  }
}

// The pointer goes into controls_, so it is good only until Load rebuilds that list.
EditField* Dialog::FocusedEdit() {
  if (!Focusable(focus_) || controls_[static_cast<size_t>(focus_)].kind != Kind::kEdit) return nullptr;
  return &controls_[static_cast<size_t>(focus_)].edit;
}

// Gives -1 when there is no such button, which Activate ignores. DrawButton asks here too, so the
// black ring follows the focus from button to button.
int Dialog::DefaultButton() const {
  // The focused button answers Enter; else the default one.
  if (Focusable(focus_) && IsButton(controls_[static_cast<size_t>(focus_)].kind)) return focus_;
  for (int i = 0; i < static_cast<int>(controls_.size()); ++i)
    if (controls_[static_cast<size_t>(i)].kind == Kind::kDefaultButton) return i;
  return -1;
}

// Ends the dialog without asking the button check, which is how Escape gets past it. It only
// records the outcome; the owner finds it through Ended and Result.
void Dialog::End(int result) {
  ended_ = true;
  result_ = result;
}

void Dialog::Activate(int index) {
  if (index < 0) return;
  const int id = controls_[static_cast<size_t>(index)].id;
  // The check runs while the dialog is still open, so a refusal needs nothing undone.
  if (!check_ || check_(id)) End(id);
}

bool Dialog::PressButton(int id) {
  for (int i = 0; i < static_cast<int>(controls_.size()); ++i) {
    if (!IsButton(controls_[static_cast<size_t>(i)].kind) || controls_[static_cast<size_t>(i)].id != id) continue;
    Activate(i);
    // True means the button was found, even if the check then kept the dialog open.
    return true;
  }
  return false;
}

// Alt+letter, or the letter alone while a button has the focus: a label's letter focuses the
// field after it, a button's presses it.
bool Dialog::Mnemonic(char letter) {
  for (int i = 0; i < static_cast<int>(controls_.size()); ++i) {
    const Control& c = controls_[static_cast<size_t>(i)];
    // The first control in order wins when two share a letter.
    if (ui::MnemonicOf(c.text) != letter) continue;
    if (IsButton(c.kind)) {
      // The focus moves before the button is activated, so it rests on that button if the check
      // refuses.
      focus_ = i;
      Activate(i);
    } else if (Focusable(i + 1)) {
      focus_ = i + 1;
      if (FocusedEdit()) FocusedEdit()->SelectAll();
    }
    // The letter counts as handled even when the control after a label can't take the focus.
    return true;
  }
  return false;
}

void Dialog::OnKeyDown(int32_t key, bool shift, bool control, bool alt) {
  if (ended_) return;
  EditField* edit = FocusedEdit();
  switch (key) {
    case kKeyTab: MoveFocus(shift ? -1 : 1); return;
    case kKeyReturn: Activate(DefaultButton()); return;
    case kKeyEscape:
      // A box with No but no Cancel answers Escape with kNo; others answer kCancel, even when they
      // have no such button.
      if (cancel_allowed_) End(HasButton(kNo) && !HasButton(kCancel) ? kNo : kCancel);
      return;
    case kKeySpace:
      // In an edit field the key does nothing here, because the space itself arrives as text
      // through OnText.
      if (!edit && Focusable(focus_)) Activate(focus_);
      return;
    default: break;
  }
  // Without Alt, letters are left alone while a field has the focus, so that typing doesn't
  // trigger labels or buttons. Mnemonics go before EditKey, so a match with Alt held is not also
  // an editing key.
  if (char c = LetterOf(key); c && (alt || !edit) && Mnemonic(c)) return;
  if (edit) EditKey(*edit, key, shift, control);
}

void Dialog::EditKey(EditField& edit, int32_t key, bool shift, bool control) {
  switch (key) {
    case kKeyBack: edit.Backspace(); break;
    case kKeyDelete: edit.Delete(); break;
    case kKeyLeft: edit.Left(shift); break;
    case kKeyRight: edit.Right(shift); break;
    case kKeyHome: edit.Home(shift); break;
    case kKeyEnd: edit.End(shift); break;
    default:
      // Other character keys are ignored here, since typed characters come through OnText.
      if (control && key == 'A') edit.SelectAll();
  }
}

void Dialog::OnText(std::string_view utf8) {
  if (EditField* edit = FocusedEdit(); edit && !ended_) edit->Insert(utf8);
}

void Dialog::OnComposition(std::string_view utf8) {
  if (EditField* edit = FocusedEdit()) edit->SetComposition(utf8);
}

// Right and bottom edges are exclusive, and the first control wins where two overlap. Labels are
// returned as well, so callers must filter what they accept.
int Dialog::ControlAt(int32_t x, int32_t y) const {
  for (int i = 0; i < static_cast<int>(controls_.size()); ++i) {
    const Rect r = OnScreen(controls_[static_cast<size_t>(i)].rect);
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return i;
  }
  return -1;
}

void Dialog::OnMouseDown(int32_t x, int32_t y) {
  const int i = ControlAt(x, y);
  if (!Focusable(i)) return;
  focus_ = i;
  Control& c = controls_[static_cast<size_t>(i)];
  if (IsButton(c.kind)) {
    // Pressing only arms the button and gives it the focus; OnMouseUp decides whether it clicks.
    pressed_ = i;
    pointer_on_pressed_ = true;
    return;
  }
  // The caret goes to the character boundary nearest the click.
  const int local = x - OnScreen(c.rect).left - 4;
  size_t at = 0;
  while (at < c.edit.Text().size() && ui::RawTextWidth(c.edit.Text().substr(0, at + 1)) <= local) ++at;
  c.edit.PlaceCaret(at, false);
}

void Dialog::OnMouseMove(int32_t x, int32_t y) {
  // Sliding off a held button lets it spring up and sliding back presses it again, while pressed_
  // still remembers which one is held.
  if (pressed_ >= 0) pointer_on_pressed_ = ControlAt(x, y) == pressed_;
}

// A button clicks when the pointer is let go on it.
void Dialog::OnMouseUp(int32_t x, int32_t y) {
  const int pressed = pressed_;
  // Cleared before Activate so that the button is no longer held while the check runs, and so that
  // letting go elsewhere cancels the press.
  pressed_ = -1;
  if (pressed >= 0 && ControlAt(x, y) == pressed) Activate(pressed);
}

Rect Dialog::CaretRect() const {
  // Repeats the test of FocusedEdit, which can't be called from a const method.
  if (!Focusable(focus_) || controls_[static_cast<size_t>(focus_)].kind != Kind::kEdit) return Rect{};
  const Control& c = controls_[static_cast<size_t>(focus_)];
  const Rect r = OnScreen(c.rect);
  // The inset of 4 must match where DrawEdit starts its text and what OnMouseDown subtracts, or
  // the caret drifts from the characters.
  const int x = r.left + 4 + ui::RawTextWidth(c.edit.Text().substr(0, c.edit.Caret()));
  return Rect{x, r.top + 3, x + 1, r.bottom - 3};
}

void Dialog::Draw(Surface& s, const Rect& clip) const {
  if (IsEmpty(Intersect(clip, rect_))) return;
  ui::FillBox(s, rect_, ui::kSilver, clip);
  ui::DrawBevel(s, rect_, ui::Bevel::kRaised, clip);
  // The bar is 17 pixels high, one less than the caption height, which leaves a silver row between
  // it and the client area.
  const Rect bar{rect_.left + kFrame, rect_.top + kFrame, rect_.right - kFrame, rect_.top + kFrame + kCaptionHeight - 1};
  ui::FillBox(s, bar, ui::kNavy, clip);
  ui::DrawText(s, caption_, bar.left + 4, bar.top + 1, ui::kWhite, clip);
  for (int i = 0; i < static_cast<int>(controls_.size()); ++i) DrawControl(s, i, clip);
}

void Dialog::DrawControl(Surface& s, int i, const Rect& clip) const {
  const Control& c = controls_[static_cast<size_t>(i)];
  const Rect r = OnScreen(c.rect);
  if (c.kind == Kind::kEdit) return DrawEdit(s, c, i == focus_, clip);
  if (IsButton(c.kind)) return DrawButton(s, i, clip);
  // A label is one line; a message wraps to its box.
  int y = r.top;
  for (const std::string& line : ui::WrapText(c.text, r.Width())) {
    ui::DrawText(s, line, r.left, y, ui::kBlack, clip, true);
    y += ui::kLineHeight;
  }
}

void Dialog::DrawEdit(Surface& s, const Control& c, bool focused, const Rect& clip) const {
  const Rect r = OnScreen(c.rect);
  ui::FillBox(s, r, ui::kWhite, clip);
  ui::DrawBevel(s, r, ui::Bevel::kSunken, clip);
  // Clipping to the area inside the two-pixel bevel keeps long text from running over the border.
  const Rect inner = Intersect(clip, Rect{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2});
  const std::string& text = c.edit.Text();
  const int x0 = r.left + 4, y = r.top + (r.Height() - ui::kLineHeight) / 2 + 1;
  const int a = ui::RawTextWidth(text.substr(0, c.edit.SelectionStart()));
  const int b = ui::RawTextWidth(text.substr(0, c.edit.SelectionEnd()));
  ui::DrawText(s, text, x0, y, ui::kBlack, inner);
  if (focused && c.edit.HasSelection()) {
    // Selected text shows white on the selection colour.
    const Rect sel = Intersect(inner, Rect{x0 + a, r.top + 3, x0 + b, r.bottom - 3});
    ui::FillBox(s, sel, ui::kNavy, inner);
    // The whole string is drawn again from the same origin but clipped to the selection, so its
    // characters stay exactly where the black ones were.
    ui::DrawText(s, text, x0, y, ui::kWhite, sel);
  }
  if (!focused) return;
  const int caret = x0 + ui::RawTextWidth(text.substr(0, c.edit.Caret()));
  const std::string& comp = c.edit.Composition();
  if (!comp.empty()) {
    // An unfinished composition shows underlined at the caret.
    const int w = ui::RawTextWidth(comp);
    // The white box hides the text after the caret instead of pushing it aside, as the composition
    // is not yet part of the field's text.
    ui::FillBox(s, Rect{caret, r.top + 3, caret + w, r.bottom - 3}, ui::kWhite, inner);
    ui::DrawText(s, comp, caret, y, ui::kBlack, inner);
    ui::FillBox(s, Rect{caret, y + ui::kFontPixels + 1, caret + w, y + ui::kFontPixels + 2}, ui::kBlack, inner);
  }
  ui::FillBox(s, Rect{caret, r.top + 3, caret + 1, r.bottom - 3}, ui::kBlack, inner);
}

void Dialog::DrawButton(Surface& s, int i, const Rect& clip) const {
  const Control& c = controls_[static_cast<size_t>(i)];
  Rect r = OnScreen(c.rect);
  const bool down = i == pressed_ && pointer_on_pressed_;
  const bool is_default = i == DefaultButton();
  ui::FillBox(s, r, ui::kSilver, clip);
  if (is_default) {
    // The default button wears a black ring outside its bevel.
    ui::DrawBevel(s, r, ui::Bevel::kThinRaised, clip);
    ui::FillBox(s, Rect{r.left, r.top, r.right, r.top + 1}, ui::kBlack, clip);
    ui::FillBox(s, Rect{r.left, r.bottom - 1, r.right, r.bottom}, ui::kBlack, clip);
    ui::FillBox(s, Rect{r.left, r.top, r.left + 1, r.bottom}, ui::kBlack, clip);
    ui::FillBox(s, Rect{r.right - 1, r.top, r.right, r.bottom}, ui::kBlack, clip);
    // Shrinking by one pixel a side puts the bevel inside the ring. The label doesn't move: in a
    // 23-pixel button it starts 4 below the top either way, as 1 + (21 - 16) / 2 + 1 or as (23 -
    // 16) / 2 + 1.
    r = Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
  ui::DrawBevel(s, r, down ? ui::Bevel::kThinSunken : ui::Bevel::kRaised, clip);
  const int d = down ? 1 : 0;
  // TextWidth leaves out the "&" marks, as the label is drawn with mnemonics on; counting them
  // would push it off centre. While held down, the label shifts one pixel right and down.
  const int x = r.left + (r.Width() - ui::TextWidth(c.text)) / 2 + d;
  const int y = r.top + (r.Height() - ui::kLineHeight) / 2 + 1 + d;
  ui::DrawText(s, c.text, x, y, ui::kBlack, clip, true);
  if (i == focus_) ui::DrawFocusRect(s, Rect{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3}, ui::kBlack, clip);
}

}  // namespace tovik
