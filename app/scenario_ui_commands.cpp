// The interface's scenario commands (the right button, menu commands, dialog answers, typed
// text) and the tool bar, menu, panel and dialog in the state object.
#include "app/scenario_ui_commands.h"

#include <charconv>
#include <cstdio>

#include "ui/panel.h"
#include "ui/tool_bar.h"

namespace tovik {
namespace {

// Turns script lines into the input and application calls a user would cause, and reports the
// interface as JSON. A handler checks its arguments, writes the reason to error and returns false
// when they do not fit, then acts through the platform's event queue or the app. Where an effect
// needs handling by the loop, the handler runs one pass before it returns, so the next command
// sees the result. The JSON half reads the tool bar, the open menu, panel, dialog and party, and
// writes null for those that are not open; InterfaceStateJson joins the pieces for SceneStateJson.
bool ParseNumber(std::string_view s, int32_t* v) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *v);
  // The end check turns down trailing text: "12a" reads 12 but stops before the a. Empty text, a
  // leading blank or plus sign and a number beyond 32 bits fail as well.
  return ec == std::errc() && end == s.data() + s.size();
}

bool RightClick(ScenarioRun& run, std::string_view args, std::string* error) {
  const size_t space = args.find(' ');
  int32_t x = 0, y = 0;
  if (space == std::string_view::npos || !ParseNumber(args.substr(0, space), &x) ||
      !ParseNumber(args.substr(args.find_first_not_of(' ', space)), &y)) {
    *error = "expected X Y, client pixels";
    return false;
  }
  // The context menu message carries screen pixels.
  int32_t ox = 0, oy = 0;
  // The screen's origin in client coordinates is the negated client offset, hence the subtraction
  // below. With the client area at screen (100, 50) this gives (-100, -50), and client pixel (10,
  // 20) is sent as (110, 70).
  run.platform.ScreenToClient(&ox, &oy);
  PlatformEvent e;
  e.type = EventType::kContextMenu;
  e.x = x - ox;
  e.y = y - oy;
  run.platform.Inject(e);
  run.loop.Pass();
  return true;
}

// Greyed when the item or the sub-menu holding it is greyed.
bool Greyed(const std::vector<MenuItem>& items, int32_t id) {
  // Walks down level by level: a greyed item on the way decides at once, and an enabled one hands
  // the question to its own sub-items. An enabled command inside a greyed sub-menu therefore
  // counts as greyed.
  for (const MenuItem& m : items) {
    if (!m.separator && m.id == id) return !m.enabled;
    if (FindMenuItem(m.items, id)) return !m.enabled || Greyed(m.items, id);
  }
  // An id found nowhere is answered as not greyed, so Menu has to look the item up before it asks.
  return false;
}

bool Menu(ScenarioRun& run, std::string_view args, std::string* error) {
  int32_t id = 0;
  if (!ParseNumber(args, &id)) {
    *error = "expected a command id such as 40014";
    return false;
  }
  // Has to run before the titles are read, so that the lookup and the greyed check see the menu as
  // UpdateMenu leaves it.
  run.app.UpdateMenu();
  const std::vector<MenuItem>& titles = run.app.GetMenuBar().Titles();
  const MenuItem* item = FindMenuItem(titles, id);
  if (!item) {
    *error = "the menu has no command " + std::to_string(id);
    return false;
  }
  if (Greyed(titles, id)) {
    *error = "menu item " + std::to_string(id) + " \"" + item->text + "\" is greyed";
    return false;
  }
  run.app.OnCommand(id);
  run.loop.Pass();
  return true;
}

bool Answer(ScenarioRun& run, std::string_view args, std::string* error) {
  static constexpr std::pair<std::string_view, int> kAnswers[] = {
      {"ok", Dialog::kOk}, {"cancel", Dialog::kCancel}, {"yes", Dialog::kYes}, {"no", Dialog::kNo}};
  // The words are matched exactly, in lower case. AnswerDialog fills in the error itself when it
  // refuses, and the loop pass runs just for an accepted answer.
  for (const auto& [word, id] : kAnswers) {
    if (args != word) continue;
    if (!run.app.AnswerDialog(id, error)) return false;
    run.loop.Pass();
    return true;
  }
  *error = "expected ok, cancel, yes or no";
  return false;
}

// A snapshot, its save dialog confirmed with the path (a question it asks stays open).
bool Photo(ScenarioRun& run, std::string_view args, std::string* error) {
  if (args.empty()) {
    *error = "expected the path to save the photograph as";
    return false;
  }
  // The snapshot comes first because the confirmation on the next line answers the dialog it
  // brings up. ConfirmPhotoDialog supplies the error text on failure.
  run.app.TakeSnapshot();
  if (!run.app.ConfirmPhotoDialog(std::string(args), error)) return false;
  run.loop.Pass();
  return true;
}

// Typed text arrives as the window gets it: in pieces of whole characters.
bool Type(ScenarioRun& run, std::string_view args, std::string* error) {
  Dialog* d = run.app.GetOpenDialog();
  if (!d || !d->FocusedEdit()) {
    *error = "no text field has the focus";
    return false;
  }
  // Checked before the first piece is injected, so bad text is refused whole instead of being half
  // typed. The splitting below also relies on it to find character boundaries.
  if (!EditField::IsValidUtf8(args)) {
    *error = "expected UTF-8 text";
    return false;
  }
  size_t i = 0;
  while (i < args.size()) {
    // A piece holds at most 31 bytes and shrinks while the next byte is a continuation byte
    // (10xxxxxx). With 30 letters followed by a two-byte character, byte 31 is the second half, so
    // n drops to 30 and the character opens the next piece. Valid UTF-8 has at most three
    // continuation bytes in a row, so n stays at 28 or more here and the loop moves on.
    size_t n = std::min<size_t>(args.size() - i, 31);
    while (n > 0 && i + n < args.size() && (static_cast<unsigned char>(args[i + n]) & 0xC0) == 0x80) --n;
    PlatformEvent e;
    e.type = EventType::kTextInput;
    args.substr(i, n).copy(e.text.data(), n);
    run.platform.Inject(e);
    i += n;
  }
  run.loop.Pass();
  return true;
}

std::string Quote(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
      continue;
    }
    out += c;
  }
  return out + "\"";
}

std::string RectJson(const Rect& r) {
  return "[" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) +
         ", " + std::to_string(r.bottom) + "]";
}

std::string ToolBarJson() {
  const ToolBar& bar = GetToolBar();
  std::string s = "{\"shown\": " + std::string(bar.IsShown() ? "true" : "false") + ", \"buttons\": [";
  bool first = true;
  // The separator depends on a flag that is cleared after the first button; with no shown buttons
  // the array stays empty.
  for (const ToolButton* b : bar.ShownButtons()) {
    s += (first ? "" : ", ") + std::string("{\"number\": ") + std::to_string(b->GetNumber()) +
         ", \"rect\": " + RectJson(b->GetRect()) + ", \"state\": " + std::to_string(b->GetState()) + "}";
    first = false;
  }
  return s + "]}";
}

std::string MenuJson(const DogApp& app) {
  const std::vector<MenuItem>* items = app.GetMenuBar().OpenItems();
  if (!items) return "null";
  std::string s = "{\"items\": [";
  bool first = true;
  for (const MenuItem& m : *items) {
    // Separators are left out, so an item's place in this array can differ from its place in the
    // menu. That is also why a flag, not an index, decides the comma.
    if (m.separator) continue;
    s += (first ? "" : ", ") + std::string("{\"id\": ") + std::to_string(m.id) + ", \"text\": " +
         Quote(m.text) + ", \"enabled\": " + (m.enabled ? "true" : "false") +
         ", \"checked\": " + (m.checked ? "true" : "false") + "}";
    first = false;
  }
  return s + "], \"highlight\": " + std::to_string(app.GetMenuBar().OpenHighlight()) +
         ", \"rect\": " + RectJson(app.GetMenuBar().OpenRect()) + "}";
}

std::string PanelJson(const DogApp& app) {
  const int mode = GetProgramState().panel_mode;
  // Modes from 1 to kPanelCount - 1 name a panel; the check keeps other values away from GetPanel.
  if (mode <= 0 || mode >= kPanelCount) return "null";
  const Panel& p = GetPanel(mode);
  // Modes 2 and 3 take their choice from the app; the other panels report 0.
  const int32_t choice = mode == 2 ? app.KennelChoice() : mode == 3 ? app.SceneChoice() : 0;
  std::string texts;
  for (const Panel::TextLine& t : p.Texts())
    texts += (texts.empty() ? "" : ", ") + std::string("{\"text\": ") + Quote(t.text) + ", \"x\": " +
             std::to_string(t.x) + ", \"y\": " + std::to_string(t.y) + "}";
  std::string s = "{\"id\": " + std::to_string(mode) + ", \"rect\": " + RectJson(p.GetScreenRect()) +
                  ", \"background\": " + Quote(p.BackgroundName()) + ", \"overlay\": " + Quote(p.OverlayName()) +
                  ", \"backdrop\": " + (GetPanel(6).IsShown() ? "true" : "false") +
                  ", \"choice\": " + std::to_string(choice) + ", \"texts\": [" + texts + "], \"buttons\": [";
  // A button's id here is its index in Items(), so it changes if the panel's items are reordered.
  for (size_t i = 0; i < p.Items().size(); ++i) {
    const PanelButton& b = *p.Items()[i];
    s += (i ? ", " : "") + std::string("{\"id\": ") + std::to_string(i) + ", \"rect\": " + RectJson(b.GetRect()) +
         ", \"state\": " + std::to_string(b.GetState()) + "}";
  }
  return s + "]}";
}

std::string DialogJson(const DogApp& app) {
  const Dialog* d = app.GetOpenDialog();
  if (!d) return "null";
  std::string buttons, fields;
  // One walk over the controls fills both lists; kinds other than the two buttons and the edit
  // field are skipped.
  for (const Dialog::Control& c : d->Controls()) {
    if (c.kind == DialogControlKind::kButton || c.kind == DialogControlKind::kDefaultButton)
      buttons += (buttons.empty() ? "" : ", ") + std::string("{\"id\": ") + std::to_string(c.id) + ", \"text\": " + Quote(c.text) + "}";
    if (c.kind == DialogControlKind::kEdit)
      fields += (fields.empty() ? "" : ", ") + std::string("{\"id\": ") + std::to_string(c.id) + ", \"text\": " + Quote(c.edit.Text()) + "}";
  }
  return "{\"resource\": " + std::to_string(d->Resource()) + ", \"caption\": " + Quote(d->GetCaption()) +
         ", \"text\": " + Quote(d->GetControlText(1073)) + ", \"rect\": " + RectJson(d->GetRect()) +
         ", \"buttons\": [" + buttons + "], \"fields\": [" + fields + "]}";
}

// The birthday party as a grown-up dog's first start begins it.
bool Party(ScenarioRun& run, std::string_view args, std::string* error) {
  if (!args.empty()) {
    *error = "expected no arguments";
    return false;
  }
  // Zero means started. No loop pass follows, so the party is still at its beginning when the next
  // command runs.
  if (run.app.StartParty() != 0) {
    *error = "the party could not start (one runs already, or Bday.flc cannot be played)";
    return false;
  }
  return true;
}

std::string PartyJson(const DogApp& app) {
  const PartyWindow* p = app.GetPartyWindow();
  if (!p) return "null";
  return "{\"frame\": " + std::to_string(p->Frame()) + ", \"frames\": " + std::to_string(p->FrameCount()) +
         ", \"at_end\": " + (p->AtEnd() ? "true" : "false") + ", \"hold\": " + std::to_string(p->Hold()) +
         ", \"rect\": " + RectJson(p->Area()) + "}";
}

}  // namespace

void AddInterfaceScenarioCommands(ScenarioCommandTable& table) {
  table.Add("party", Party);
  table.Add("right-click", RightClick);
  table.Add("menu", Menu);
  table.Add("answer", Answer);
  table.Add("type", Type);
  table.Add("photo", Photo);
}

// The result has no braces around it and is valid JSON only inside an object; SceneStateJson
// splices it in before its own closing brace.
std::string InterfaceStateJson(const DogApp& app) {
  return "\"toolbar\": " + ToolBarJson() + ", \"menu\": " + MenuJson(app) + ", \"panel\": " + PanelJson(app) +
         ", \"dialog\": " + DialogJson(app) + ", \"party\": " + PartyJson(app);
}

}  // namespace tovik
