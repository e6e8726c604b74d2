// DogApp and its interface: the menu bar and pop-up, the menu commands, the modal dialogs,
// the panels' opening and closing, and the strip painted above the scene.
#include <algorithm>

#include "app/dog_app.h"
#include "dog/activity_clock.h"
#include "dog/scene.h"
#include "graphics/surface.h"
#include "platform/cursor_shape.h"
#include "platform/error_log.h"
#include "platform/message_box.h"
#include "platform/resources.h"
#include "resources/builtin_resources.h"
#include "sound/sound_server.h"
#include "ui/panel.h"
#include "ui/tool_bar.h"
#include "ui/window_hooks.h"

namespace tovik {
namespace {

// Routes input, commands and painting for the menu bar and a stack of modal dialogs that lie over
// the scene. PreviewEvent offers an event to the top dialog if there is one, otherwise to the
// party and then the menu, whose choices reach OnCommand through a hook. OpenDialog returns at
// once; AfterDialogInput later pops the ended dialog and runs its continuation, so code that needs
// an answer belongs in that callback. The timer stands still from the first dialog on the stack to
// the last. PrepareOverlays marks the area that lists and dialogs cover, and DrawOverlays paints
// them there.
constexpr int32_t kCommandClose = 61536;  // the window menu's Close

// Commands greyed while the menu is not available; Exit and Close never are.
constexpr int32_t kRuledCommands[] = {40013, 40014, 40011, 40021, 40022, 40023,
                                      40024, 40002, 40007, 40025, kMenuAbout,
                                      kCommandStartWithDesktop};

constexpr int32_t kDesktopCommands[] = {
    kCommandSizeAuto, kCommandSize1x,   kCommandSize2x,   kCommandSize3x,   kCommandVolumeMute,
    kCommandVolume25, kCommandVolume50, kCommandVolume75, kCommandVolume100, kCommandStartWithDesktop};

MenuItem Item(int32_t id, std::string text) {
  MenuItem m;
  m.id = id;
  m.text = std::move(text);
  return m;
}

MenuItem Separator() {
  MenuItem m;
  m.separator = true;
  return m;
}

}  // namespace

void DogApp::StartMenuBar() {
  std::vector<MenuItem> titles;
  // The window menu takes index 0, so the menus of the resource start at index 1; OnContextMenu
  // counts on this order.
  MenuItem window_menu = Item(0, "");
  window_menu.items = {Item(kMenuAbout, LoadResourceString(2).value_or("About")), Separator(),
                       Item(kCommandClose, "&Close")};
  titles.push_back(std::move(window_menu));
  for (MenuItem& t : LoadMenuResource(GetMenuName())) titles.push_back(std::move(t));
  menu_bar_.SetTitles(std::move(titles));
  menu_bar_.SetClientSize(client_rect_.Width(), client_rect_.Height());
  MenuBar::Hooks hooks;
  hooks.update = [this] { UpdateMenu(); };
  hooks.command = [this](int32_t id) { OnCommand(id); };
  menu_bar_.SetHooks(std::move(hooks));
  // Messages from deep inside the program (a behavior or a song that cannot be read) show as
  // our OK dialog.
  SetMessageBoxHandler([this](std::string_view title, std::string_view text) {
    MessageBox(std::string(text), std::string(title), 0);
  });
}

// Nothing process-wide may keep calling an application object that has gone.
void DogApp::DetachInterface() {
  SetMessageBoxHandler(nullptr);
  ui::SetInvalidateWholeWindow(nullptr);
  GetToolBar().SetHooks({});
  // The panels outlive this object and their buttons' actions capture it, so they are emptied here
  // as well.
  for (int i = 0; i < kPanelCount; ++i) GetPanel(i) = Panel();
}

bool DogApp::MenuAvailable() const {
  return GetProgramState().breed != Breed::kNone && GetProgramState().panel_mode == 0 &&
         !dog_id_open_ && dialogs_.empty();
}

int DogApp::UpdateMenu() {
  std::vector<MenuItem>& titles = menu_bar_.Titles();
  const bool available = MenuAvailable();
  for (int32_t id : kRuledCommands)
    if (MenuItem* m = FindMenuItem(titles, id)) m->enabled = available;
  for (MenuItem& t : titles)
    for (MenuItem& m : t.items)
      if (m.IsSubMenu()) m.enabled = available;
  const ProgramState& s = GetProgramState();
  auto check = [&](int32_t id, bool on) {
    if (MenuItem* m = FindMenuItem(titles, id)) m->checked = on;
  };
  // One value drives both marks: gadget 1 checks 40013 and clears 40014, and 0 does the reverse.
  check(40013, s.gadget == 1);
  check(40014, s.gadget == 0);
  check(40025, GetToolBar().IsShown());
  check(40007, SoundServer::Get().IsEnabled() != 0);
  // An item for which DesktopItemChecked gives no value keeps the mark it had.
  for (int32_t id : kDesktopCommands)
    if (std::optional<bool> on = DesktopItemChecked(id)) check(id, *on);
  return 1;
}

int DogApp::OnContextMenu(Platform* window, int x, int y) {
  if (!window || menu_bar_.Titles().size() < 2) return 0;
  int32_t cx = x, cy = y;
  window->ScreenToClient(&cx, &cy);
  if (cy < 0) return 1;  // a right-click on the menu bar itself
  // Index 1 is the first menu of the resource, as 0 is the window menu; hence the test for at
  // least two titles above.
  menu_bar_.OpenPopup(1, cx, cy);
  RequestFrame();
  return 1;
}

int DogApp::OnCommand(int32_t id) {
  ProgramState& s = GetProgramState();
  switch (id) {
    // The comma drops the 0 that ShowPapers returns and answers 1 instead.
    case 40002: case kMenuAbout: return ShowPapers(), 1;
    case 40007: SoundServer::Get().SetEnabled(SoundServer::Get().IsEnabled() ? 0 : 1); return 0;
    case 40010: GetActivityClock().Rewind(); return 0;
    case 40011: ShowDogId(); return 1;
    case 40013: s.gadget = 1; return 0;
    case 40014: s.gadget = 0; return 0;
    case 40021: return ShowKennel(), 1;
    case 40022: return ShowScene(), 1;
    case 40023: ShowGrowthChart(); return 0;
    case 40024: ShowCertificate(); return 0;
    case 40025: {
      ToolBar& bar = GetToolBar();
      bar.SetShown(!bar.IsShown());
      // Hiding the bar also ends the camera's automatic mode; the scene is touched only once it
      // has started.
      if (!bar.IsShown() && scene_started_) GetScene().GetSceneCamera().SetAuto(0);
      InvalidateAll();
      return 0;
    }
    case 40026: case kCommandClose: OnClose(); return 0;
    default: DesktopCommand(id); return 0;
  }
}

// Lists the panels on show with the backdrop ahead of the panel it lies behind: mode 3 gives {6,
// 3}, mode 5 gives {5}, and help page 8 gives {6, 8} only while help_backdrop is set. Mode 0 or
// one out of range gives an empty list.
std::vector<int> DogApp::ShownPanels() const {
  const ProgramState& s = GetProgramState();
  const int mode = s.panel_mode;
  if (mode <= 0 || mode >= kPanelCount) return {};
  const bool backdrop = mode == 2 || mode == 3 || (mode >= 7 && s.help_backdrop);
  return backdrop ? std::vector<int>{6, mode} : std::vector<int>{mode};
}

// --- modal dialogs -------------------------------------------------------------------------

void DogApp::OpenDialog(std::unique_ptr<Dialog> dialog, std::function<void(Dialog&)> on_close) {
  // Must come before the push below: only the first dialog suspends the timer, and
  // AfterDialogInput resumes it when the stack is empty again.
  if (dialogs_.empty()) SuspendTimer();
  menu_bar_.Close();
  dialog->CenterIn(client_rect_.Width(), client_rect_.Height());
  // One line a dialog, whatever breaks its text (a message on two lines, a typed file name).
  std::string text = dialog->GetControlText(1073);
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  LogError("dialog \"%s\" opened: %s", dialog->GetCaption().c_str(), text.c_str());
  dialogs_.push_back({std::move(dialog), std::move(on_close)});
  // An answer the script gave before the dialog opened is its answer now.
  if (!queued_answers_.empty()) {
    const int answer = queued_answers_.front();
    // The answer leaves the queue before it is used, because closing this dialog may open another
    // from its continuation, which enters OpenDialog again and must find the next answer. One that
    // the dialog refuses is used up too.
    queued_answers_.erase(queued_answers_.begin());
    std::string ignored;
    AnswerDialog(answer, &ignored);
  }
  UpdateTextInput();
  RequestFrame();
}

void DogApp::MessageBox(std::string text, std::string caption, int kind,
                        std::function<void(int)> answered) {
  auto dialog = std::make_unique<Dialog>();
  if (!dialog->Load(kind == 4 ? kDialogMessageYesNo : kDialogMessageOk)) {
    LogError("message not shown (no dialog resource): %s", text.c_str());
    // Without the dialog resource the question counts as answered No, so the caller's continuation
    // still runs; KennelOk, for one, then keeps the old dog and closes its panel.
    if (answered) answered(0);
    return;
  }
  dialog->SetCaption(std::move(caption));
  dialog->SetControlText(1073, text);
  dialog->FitMessage();
  OpenDialog(std::move(dialog), [answered](Dialog& d) {
    if (answered) answered(d.Result() == Dialog::kOk || d.Result() == Dialog::kYes ? 1 : 0);
  });
}

bool DogApp::AnswerDialog(int button, std::string* error) {
  Dialog* d = GetOpenDialog();
  if (!d) {
    // With no dialog open, true means only that the answer was queued; OpenDialog uses it on the
    // next dialog.
    queued_answers_.push_back(button);
    return true;
  }
  // Cancel on a dialog without such a button is played as the Escape key, provided the dialog
  // allows cancelling.
  if (button == Dialog::kCancel && !d->HasButton(Dialog::kCancel)) {
    if (!d->IsCancelAllowed()) {
      *error = "the open dialog cannot be cancelled";
      return false;
    }
    d->OnKeyDown(kKeyEscape, false, false, false);
  } else if (!d->PressButton(button)) {
    *error = "the open dialog has no such button";
    return false;
  }
  AfterDialogInput();
  return true;
}

// Ended dialogs leave from the top; each one's continuation may open the next.
void DogApp::AfterDialogInput() {
  while (!dialogs_.empty() && dialogs_.back().dialog->Ended()) {
    // The entry is moved out and popped before its continuation runs: the continuation may push a
    // new dialog, which could move the vector's elements, and the local entry keeps the ended
    // dialog alive for the call.
    OpenDialogEntry entry = std::move(dialogs_.back());
    dialogs_.pop_back();
    LogError("dialog \"%s\" answered %d", entry.dialog->GetCaption().c_str(), entry.dialog->Result());
    // Resumed before the continuation, so that a dialog opened there finds an empty stack and
    // suspends the timer again.
    if (dialogs_.empty()) ResumeTimer();
    if (entry.on_close) entry.on_close(*entry.dialog);
  }
  UpdateTextInput();
  RequestFrame();
}

void DogApp::UpdateTextInput() {
  Dialog* d = GetOpenDialog();
  const Rect caret = d ? d->CaretRect() : Rect{};
  const bool want = d && !IsEmpty(caret);
  if (!window_) return;
  // Called again on each update while there is a caret, so the platform's text area follows it;
  // stopping is done only if input was on.
  if (want)
    window_->StartTextInput(PlatformRect{caret.left, caret.top, caret.right, caret.bottom});
  else if (text_input_on_)
    window_->StopTextInput();
  text_input_on_ = want;
}

void DogApp::ShowDogId() {
  auto dialog = std::make_unique<Dialog>();
  if (!dialog->Load(kDialogDogId)) return;
  const int breed = Number(GetProgramState().breed) - 1;
  char buffer[65];
  if (GetDogName(buffer, sizeof buffer, breed) > 0) dialog->SetControlText(1002, buffer);
  if (GetDogTag(buffer, sizeof buffer, breed) > 0) dialog->SetControlText(1003, buffer);
  dog_id_open_ = true;
  // The breed is captured at opening, so the name and tag go to the dog whose data filled the
  // dialog. An empty field leaves the stored value as it was.
  OpenDialog(std::move(dialog), [this, breed](Dialog& d) {
    dog_id_open_ = false;
    if (d.Result() == Dialog::kOk) {
      const std::string name = d.GetControlText(1002);
      if (!name.empty()) {
        SetDogName(name.c_str(), breed);
        SetWindowTitle(name.c_str());
      }
      // The tag is one letter, whatever script it is written in.
      EditField tag_field;
      tag_field.SetText(d.GetControlText(1003));
      const std::string tag = tag_field.FirstCharacter();
      if (!tag.empty()) SetDogTag(tag.c_str(), breed);
    }
    if (scene_started_) GetScene().GetSceneCamera().CloseUp();
    InvalidateAll();
  });
}

// --- input the menu and dialogs take first --------------------------------------------------

bool DogApp::PreviewEvent(const PlatformEvent& e) {
  if (!dialogs_.empty()) return PreviewDialog(e);
  if (PreviewParty(e)) return true;
  return PreviewMenu(e);
}

bool DogApp::PreviewDialog(const PlatformEvent& e) {
  // This reference must not be used after AfterDialogInput, which may destroy the dialog.
  Dialog& d = *dialogs_.back().dialog;
  const bool shift = window_ && window_->IsKeyDown(kKeyShift);
  const bool control = window_ && window_->IsKeyDown(kKeyControl);
  const bool alt = window_ && window_->IsKeyDown(kKeyAlt);
  switch (e.type) {
    case EventType::kKeyDown: d.OnKeyDown(e.key, shift, control, alt); break;
    case EventType::kTextInput: d.OnText(e.text.data()); break;
    case EventType::kTextEditing: d.OnComposition(e.text.data()); break;
    case EventType::kMouseDown: d.OnMouseDown(e.x, e.y); break;
    case EventType::kMouseMove:
      d.OnMouseMove(e.x, e.y);
      SetCursorShape(static_cast<int>(CursorShape::kArrow));
      break;
    case EventType::kMouseUp: d.OnMouseUp(e.x, e.y); break;
    default: return true;  // the window under a modal dialog hears nothing
  }
  AfterDialogInput();
  return true;
}

bool DogApp::PreviewMenu(const PlatformEvent& e) {
  // The strip lies above the client area, so its y is negative; adding kHeight turns -1 into
  // kHeight - 1, the strip's bottom row.
  const bool in_strip = e.y < 0;
  bool taken = false;
  switch (e.type) {
    case EventType::kMouseDown:
      if (in_strip) menu_bar_.OnStripMouseDown(e.x, e.y + MenuBar::kHeight), taken = true;
      else taken = menu_bar_.OnMouseDown(e.x, e.y);
      break;
    case EventType::kMouseMove:
      if (in_strip) menu_bar_.OnStripMouseMove(e.x, e.y + MenuBar::kHeight), taken = true;
      else taken = menu_bar_.OnMouseMove(e.x, e.y);
      break;
    case EventType::kMouseUp: taken = in_strip || menu_bar_.OnMouseUp(e.x, e.y); break;
    case EventType::kKeyDown:
      // An idle menu bar lets keys pass here; DefaultKey offers them without this test, so a key
      // can still wake it.
      taken = menu_bar_.IsActive() && menu_bar_.OnKeyDown(e.key, window_ && window_->IsKeyDown(kKeyAlt));
      break;
    case EventType::kKeyUp: taken = menu_bar_.IsActive() && menu_bar_.OnKeyUp(e.key); break;
    case EventType::kContextMenu: {
      // The right button chooses in an open list, as the left one does.
      int32_t x = e.x, y = e.y;
      // This event brings screen coordinates, unlike the mouse events above, so it is converted
      // before the test against the list.
      if (window_) window_->ScreenToClient(&x, &y);
      const Rect area = menu_bar_.ListArea();
      if (menu_bar_.IsOpen() && x >= area.left && x < area.right && y >= area.top && y < area.bottom)
        taken = menu_bar_.OnMouseUp(x, y);
      break;
    }
    default: break;
  }
  if (taken) RequestFrame();
  // The menu bar and its lists show the arrow, as the window's frame does.
  if (taken && e.type == EventType::kMouseMove) SetCursorShape(static_cast<int>(CursorShape::kArrow));
  return taken;
}

void DogApp::DefaultKey(const PlatformEvent& e) {
  const bool alt = window_ && window_->IsKeyDown(kKeyAlt);
  // Whatever is not a key press is treated as a release, so the caller must pass key events only.
  const bool taken = e.type == EventType::kKeyDown ? menu_bar_.OnKeyDown(e.key, alt) : menu_bar_.OnKeyUp(e.key);
  if (taken) RequestFrame();
}

// --- painting -------------------------------------------------------------------------------

void DogApp::RequestFrame() {
  full_redraw_ = 1;
  // The area of the last frame is included, so a list or dialog that has just closed is painted
  // over; with nothing to cover, the whole client area is invalidated.
  const Rect area = Union(overlay_area_, Union(menu_bar_.ListArea(), GetOpenDialog() ? GetOpenDialog()->GetRect() : Rect{}));
  if (!IsEmpty(area)) {
    previous_.Add(area);
    repaint_.Add(area);
    InvalidateWindow(&area);
  } else {
    InvalidateWindow(&client_rect_);
  }
}

void DogApp::PrepareOverlays() {
  Rect area = menu_bar_.ListArea();
  for (const OpenDialogEntry& d : dialogs_) area = Union(area, d.dialog->GetRect());
  // What an overlay covered is shown again once after it went.
  const Rect both = Union(area, overlay_area_);
  if (!IsEmpty(both)) {
    previous_.Add(both);
    repaint_.Add(both);
  }
  // Stored after the union above, for the next frame: when a list closes, one frame repaints its
  // old area, and the following one finds both areas empty.
  overlay_area_ = area;
}

void DogApp::DrawOverlays(Surface& surface, const RectList& repaint) {
  for (int i = 0; i < repaint.Count(); ++i) {
    const Rect clip = repaint.Item(i);
    // Dialogs are drawn from the bottom of the stack up, so the newest covers the others, and the
    // menu lists come last, on top of them.
    for (const OpenDialogEntry& d : dialogs_) d.dialog->Draw(surface, clip);
    menu_bar_.DrawLists(surface, clip);
  }
}

int DogApp::OnPaint() {
  // Read before the base class paints, since the update region need not be the same afterwards.
  const bool whole = update_region_.IsAll();
  TimedApplication::OnPaint();
  if (whole || menu_bar_.TakeStripChanged()) PaintMenuStrip();
  return 0;
}

void DogApp::PaintMenuStrip() {
  if (!window_ || !surface_) return;
  // At least 1, so a client area without width still gives a surface with a row to point at.
  const int w = std::max(client_rect_.Width(), 1);
  if (!strip_) strip_ = std::make_unique<Surface>();
  if (strip_->Width() != w) strip_->Resize(w, MenuBar::kHeight);
  if (!strip_->HasPixels()) strip_->CreatePixels(w, MenuBar::kHeight);
  strip_->SetColors(palette_.data(), 0, 256);
  const Rect all{0, 0, w, MenuBar::kHeight};
  menu_bar_.SetClientSize(client_rect_.Width(), client_rect_.Height());
  // When the whole window is painted, OnPaint skips its own call to this, so the mark is cleared
  // here; otherwise the strip would be painted again on the next frame.
  menu_bar_.TakeStripChanged();
  menu_bar_.DrawStrip(*strip_, all);
  // The view only points into the strip's pixels and color table, so the strip must stay unchanged
  // until PresentMenuBar returns.
  FrameView frame{strip_->RowPointer(0), strip_->Pitch(), strip_->Width(), strip_->Height(),
                  reinterpret_cast<const uint8_t*>(strip_->ColorTable().data())};
  const PlatformRect rect{0, 0, w, MenuBar::kHeight};
  window_->PresentMenuBar(frame, std::span<const PlatformRect>(&rect, 1));
}

}  // namespace tovik
