// InputJournal: the recording's text form, written and read through one table of event kinds.
#include "app/input_journal.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>
#include <string_view>

#include "platform/error_log.h"

namespace tovik {
namespace {

// Some three hours of pointer movement; a hostile file of the shortest lines stays under 200 MB
// in memory. The recorder stops before it, so that what it writes can be replayed.
constexpr uint64_t kMaxRecordingBytes = 16u << 20;
constexpr size_t kMaxLine = 4096;
constexpr size_t kSettingsChunk = 64;  // bytes of the settings file per line, written in hex

// Which fields of an event its line carries, in order.
enum class Fields { kNone, kPointer, kPoint, kKey, kSize, kCaret };

// One row serves both directions: RecordingLine finds it by type, LineReader by name. A new input
// event needs a row here, and a new field layout a case in FieldsOf as well.
struct Kind {
  const char* name;
  EventType type;
  Fields fields;
  bool text = false;  // the event's UTF-8 text comes first, in hex
};

// The names are the file format, so renaming one makes existing recordings unreadable. The table
// also decides what counts as input: PollEvent neither records an event type without a row nor
// drops it during a replay.
constexpr Kind kKinds[] = {
    {"mouse-down", EventType::kMouseDown, Fields::kPointer},
    {"mouse-up", EventType::kMouseUp, Fields::kPointer},
    {"mouse-move", EventType::kMouseMove, Fields::kPointer},
    {"double-click", EventType::kDoubleClick, Fields::kPointer},
    {"context-menu", EventType::kContextMenu, Fields::kPoint},
    {"key-down", EventType::kKeyDown, Fields::kKey},
    {"key-up", EventType::kKeyUp, Fields::kKey},
    {"activate", EventType::kActivate, Fields::kNone},
    {"deactivate", EventType::kDeactivate, Fields::kNone},
    {"close", EventType::kClose, Fields::kNone},
    {"resize", EventType::kResize, Fields::kSize},
    {"text", EventType::kTextInput, Fields::kNone, true},
    {"editing", EventType::kTextEditing, Fields::kCaret, true},
};

const Kind* KindOf(EventType type) {
  for (const Kind& k : kKinds)
    if (k.type == type) return &k;
  return nullptr;
}

const Kind* KindNamed(std::string_view name) {
  for (const Kind& k : kKinds)
    if (name == k.name) return &k;
  return nullptr;
}

// The pointers lead into e, so the same list reads values out for the writer and stores them for
// the reader, in one order. They are valid only while e lives.
std::vector<int32_t*> FieldsOf(PlatformEvent& e, Fields f) {
  switch (f) {
    case Fields::kPointer: return {&e.x, &e.y, reinterpret_cast<int32_t*>(&e.keys)};
    case Fields::kPoint: return {&e.x, &e.y};
    case Fields::kKey: return {&e.key, &e.repeat, &e.flags};
    case Fields::kSize: return {&e.width, &e.height};
    case Fields::kCaret: return {&e.text_cursor};
    case Fields::kNone: break;
  }
  return {};
}

// The words of a line, split at spaces.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    // With trailing spaces i already equals the size here; find then gives npos, j becomes i, and
    // no empty word is added.
    size_t j = s.find(' ', i);
    if (j == std::string_view::npos) j = s.size();
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// The whole word must be the number: for "12x" from_chars stops before the x and the end test
// fails. An out-of-range value fails too, as does a minus sign for an unsigned T. A failed call
// may still have stored the leading digits in *v.
template <class T>
bool Number(std::string_view w, T* v) {
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), *v);
  return ec == std::errc() && end == w.data() + w.size() && !w.empty();
}

// Appends to *out instead of replacing it, which lets several settings lines build up one file.
// "4a6f" adds the two bytes 0x4a and 0x6f.
bool Hex(std::string_view w, std::string* out, size_t max_bytes = kSettingsChunk) {
  if (w.size() % 2 != 0 || w.size() > 2 * max_bytes) return false;
  for (size_t i = 0; i < w.size(); i += 2) {
    unsigned v = 0;
    auto [end, ec] = std::from_chars(w.data() + i, w.data() + i + 2, v, 16);
    // from_chars accepts a single digit and stops, as in "4g", so both characters must have been
    // consumed.
    if (ec != std::errc() || end != w.data() + i + 2) return false;
    out->push_back(static_cast<char>(v));
  }
  return true;
}

// Reads one line into the recording; false with *why saying what was expected.
class LineReader {
 public:
  explicit LineReader(Recording* r) : r_(r) {}

  bool Started() const { return started_; }

  // The line must hold at least one word, since w[0] is read unchecked; ParseRecording skips blank
  // lines before calling. A first word that is no head keyword is taken as an event's step.
  bool Read(std::string_view line, std::string* why) {
    const std::vector<std::string_view> w = Words(line);
    if (!started_) {
      started_ = w.size() == 2 && w[0] == "tovik-recording" && w[1] == "1";
      return started_ || (*why = "expected \"tovik-recording 1\" first", false);
    }
    if (ended_) return *why = "expected nothing after the end line", false;
    if (w[0] == "seed") return w.size() == 2 && Number(w[1], &r_->seed) ? true : (*why = "expected seed N, N 0 to 4294967295", false);
    if (w[0] == "now") return w.size() == 2 && Number(w[1], &r_->now) ? true : (*why = "expected now SECONDS", false);
    if (w[0] == "size") return Size(w, why);
    if (w[0] == "settings") return Settings(w, why);
    if (w[0] == "end") return End(w, why);
    return Event(w, why);
  }

 private:
  bool Size(const std::vector<std::string_view>& w, std::string* why) {
    if (w.size() == 3 && Number(w[1], &r_->width) && Number(w[2], &r_->height) && r_->width > 0 &&
        r_->height > 0 && r_->width <= 8192 && r_->height <= 8192)
      return true;
    return *why = "expected size WIDTH HEIGHT, each 1 to 8192", false;
  }
  bool Settings(const std::vector<std::string_view>& w, std::string* why) {
    // The assignment is also the answer, true.
    if (w.size() == 2 && w[1] == "none") return r_->no_settings = true;
    if (w.size() == 2 && Hex(w[1], &r_->settings)) return true;
    return *why = "expected settings HEX, at most 64 bytes of the settings file, or settings none", false;
  }
  bool End(const std::vector<std::string_view>& w, std::string* why) {
    // An end equal to the last event's step is accepted: after an event at step 120, "end 120"
    // passes and "end 119" is refused.
    if (w.size() != 2 || !Number(w[1], &r_->end) || r_->end < last_step_)
      return *why = "expected end STEP, not before the last event", false;
    ended_ = true;
    return true;
  }
  bool Event(const std::vector<std::string_view>& w, std::string* why) {
    Recording::Entry e;
    const Kind* kind = w.size() >= 2 ? KindNamed(w[1]) : nullptr;
    if (!Number(w[0], &e.step) || !kind)
      return *why = "expected STEP EVENT with a known event, or a head line", false;
    // Equal steps are allowed, and such events keep their file order, which is also the order they
    // are replayed in.
    if (e.step < last_step_) return *why = "expected the steps in order", false;
    e.event.type = kind->type;
    const std::vector<int32_t*> fields = FieldsOf(e.event, kind->fields);
    // The index of the first number. In "12 mouse-move 10 20 0" the numbers start at word 2; in
    // "40 editing 6869 2" word 2 is the text "hi" and the caret position is word 3.
    const size_t first = kind->text ? 3 : 2;
    bool ok = w.size() == fields.size() + first;
    std::string text;
    // One byte of the text array is left for the terminating zero. A zero inside the text is
    // refused because the writer stops at the first one.
    if (ok && kind->text) ok = Hex(w[2], &text, e.event.text.size() - 1) && text.find('\0') == std::string::npos;
    for (size_t i = 0; ok && i < fields.size(); ++i) ok = Number(w[i + first], fields[i]);
    if (!ok)
      return *why = std::string("expected ") + (kind->text ? "the text in hex (at most 31 bytes) and " : "") +
                    std::to_string(fields.size()) + " numbers after " + kind->name, false;
    std::copy(text.begin(), text.end(), e.event.text.begin());
    // The end moves along with each event, so a recording cut short before its end line still ends
    // at its last event.
    last_step_ = r_->end = e.step;
    r_->events.push_back(e);
    return true;
  }

  Recording* r_;
  bool started_ = false;
  bool ended_ = false;
  uint64_t last_step_ = 0;
};

}  // namespace

// An oversized text is refused before *recording is touched. Any later failure leaves it partly
// filled, so its contents count only when the answer is true.
bool ParseRecording(std::string_view s, std::string_view name, Recording* recording, std::string* why) {
  if (s.size() > kMaxRecordingBytes)
    return *why = "recording " + std::string(name) + ": expected at most 16 MB", false;
  *recording = Recording{};
  LineReader reader(recording);
  int number = 0;
  for (size_t pos = 0; pos < s.size();) {
    size_t end = s.find('\n', pos);
    if (end == std::string_view::npos) end = s.size();
    std::string_view line = s.substr(pos, end - pos);
    pos = end + 1;
    // Blank and comment lines are counted too, so the number in a message matches what a text
    // editor shows.
    ++number;
    // Accepts files with CR LF line ends; otherwise the CR would stick to the last word and its
    // number would fail to parse.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string reason;
    if (line.size() > kMaxLine || line.find('\0') != std::string_view::npos)
      reason = "expected a text line of at most 4096 bytes";
    else if (Words(line).empty() || line.front() == '#')
      continue;
    else if (reader.Read(line, &reason))
      continue;
    *why = "recording " + std::string(name) + " line " + std::to_string(number) + ": " + reason;
    return false;
  }
  if (!reader.Started())
    return *why = "recording " + std::string(name) + ": expected \"tovik-recording 1\", found nothing", false;
  return true;
}

bool ReadRecording(const std::string& path, Recording* recording, std::string* why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return *why = "recording " + path + ": cannot open the file", false;
  std::ostringstream text;
  text << in.rdbuf();
  return ParseRecording(text.str(), path, recording, why);
}

std::string RecordingHead(const Recording& head) {
  std::string out = "tovik-recording 1\n# replay with: tovik --replay FILE (or tovik --headless --replay FILE)\n";
  out += "seed " + std::to_string(head.seed) + "\nnow " + std::to_string(head.now) + "\n";
  static const char kDigits[] = "0123456789abcdef";
  if (head.no_settings) out += "settings none\n";
  // 150 bytes of settings become three lines of 64, 64 and 22 bytes. Empty settings write no line,
  // and the reader then leaves the string empty.
  for (size_t i = 0; i < head.settings.size(); i += kSettingsChunk) {
    out += "settings ";
    for (size_t k = i; k < std::min(head.settings.size(), i + kSettingsChunk); ++k) {
      // Where char is signed, a byte from 0x80 up would be negative and c >> 4 would index before
      // the digits.
      const unsigned char c = static_cast<unsigned char>(head.settings[k]);
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    }
    out += '\n';
  }
  return out;
}

std::string RecordingLine(uint64_t step, const PlatformEvent& event) {
  const Kind* kind = KindOf(event.type);
  if (!kind) return {};
  // FieldsOf needs an event it may point into for writing, hence the copy of the const one.
  PlatformEvent e = event;
  std::string out = std::to_string(step) + ' ' + kind->name;
  if (kind->text) {
    char hex[3];
    out += ' ';
    for (size_t i = 0; i + 1 < e.text.size() && e.text[i]; ++i) {
      std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(e.text[i]));
      out += hex;
    }
  }
  for (int32_t* v : FieldsOf(e, kind->fields)) out += ' ' + std::to_string(*v);
  return out + '\n';
}

// Finish asks app_ for the step count, so the application must outlive a journal that is still
// recording.
InputJournal::~InputJournal() { Finish(); }

// Call this before CreateMainWindow, which writes the size line only if the file is already open.
// An existing file at the path is overwritten.
bool InputJournal::Record(const std::string& path, const Recording& head, std::string* why) {
  out_ = std::fopen(path.c_str(), "w");
  if (!out_) return *why = "cannot write the recording " + path, false;
  Put(RecordingHead(head));
  return true;
}

void InputJournal::Put(const std::string& text) {
  if (full_) return;
  // Room is kept for the end line.
  if (written_ + text.size() + 32 > kMaxRecordingBytes) {
    full_ = true;
    end_ = app_.GetStepCount();
    LogError("recording: full at 16 MB; input from step %llu on is not recorded",
             static_cast<unsigned long long>(end_));
    return;
  }
  std::fputs(text.c_str(), out_);
  std::fflush(out_);
  written_ += text.size();
}

void InputJournal::Replay(Recording recording) {
  replay_ = std::move(recording);
  replaying_ = true;
  next_ = 0;
  // Sets the limit at once; otherwise the program could step past the first event before its first
  // PollEvent.
  Hold();
}

bool InputJournal::ReplayDone() const {
  // Handing out the last event is not enough: with that event at step 100 and the end at 150, live
  // input stays blocked until step 150.
  return !replaying_ || (next_ >= replay_.events.size() && app_.GetStepCount() >= replay_.end);
}

void InputJournal::Finish() {
  // Makes a second call harmless, such as the destructor's after an explicit Finish.
  if (!out_) return;
  std::fprintf(out_, "end %llu\n", static_cast<unsigned long long>(full_ ? end_ : app_.GetStepCount()));
  std::fclose(out_);
  out_ = nullptr;
}

bool InputJournal::CreateMainWindow(const WindowParams& params) {
  if (!inner_.CreateMainWindow(params)) return false;
  if (out_) {
    // The real client size is known only once the window exists, so this line follows the rest of
    // the head.
    int32_t w = 0, h = 0;
    inner_.GetClientSize(&w, &h);
    Put("size " + std::to_string(w) + " " + std::to_string(h) + "\n");
  }
  return true;
}

void InputJournal::GetClientSize(int32_t* width, int32_t* height) {
  // The program is told the recorded size whatever the real window measures; Note updates it on
  // each resize handed out.
  if (!replaying_) return inner_.GetClientSize(width, height);
  *width = replay_.width;
  *height = replay_.height;
}

// The recording's events come at their steps, before any live ones; while it lasts, live
// input is dropped, but not a close, which the user must always be able to ask for.
bool InputJournal::PollEvent(PlatformEvent* event) {
  if (NextRecorded(event)) return true;
  while (inner_.PollEvent(event)) {
    const bool input = KindOf(event->type) != nullptr;
    if (input && replaying_ && !ReplayDone() && event->type != EventType::kClose) continue;
    if (input) Note(*event);
    if (input && out_) Write(*event);
    return true;
  }
  return false;
}

bool InputJournal::NextRecorded(PlatformEvent* event) {
  if (!replaying_) return false;
  // One event is handed out per call. With events at steps 10, 10 and 25, two calls at step 10
  // each return one and the limit then moves to 25; the third call finds nothing due.
  const bool due = next_ < replay_.events.size() && replay_.events[next_].step <= app_.GetStepCount();
  if (due) {
    *event = replay_.events[next_++].event;
    Note(*event);
    if (out_) Write(*event);
  }
  Hold();
  return due;
}

// The program may not step past the next recorded event's step before it was handed out.
void InputJournal::Hold() {
  // After the last event the limit becomes the largest 64-bit value, which in practice is none.
  app_.HoldStepsAt(replaying_ && next_ < replay_.events.size() ? replay_.events[next_].step
                                                               : std::numeric_limits<uint64_t>::max());
}

void InputJournal::WaitEvent(uint32_t timeout_ms) {
  // A tick may have just reached the next event's step. That event is not in the platform's queue,
  // so waiting there could sleep without end while the window is inactive.
  if (replaying_ && next_ < replay_.events.size() && replay_.events[next_].step <= app_.GetStepCount())
    return;
  inner_.WaitEvent(timeout_ms);
}

void InputJournal::DestroyMainWindow() {
  // The exchange empties the hook before running it, so it runs once even if it leads back here.
  // Note does the same for a close request, and whichever comes first uses it up.
  if (on_close_) std::exchange(on_close_, nullptr)();
  inner_.DestroyMainWindow();
}

void InputJournal::Note(const PlatformEvent& e) {
  if (e.type == EventType::kClose && on_close_) std::exchange(on_close_, nullptr)();
  // A set, so the repeated key-downs of a held key need just one key-up to clear.
  if (e.type == EventType::kKeyDown) keys_down_.insert(e.key);
  if (e.type == EventType::kKeyUp) keys_down_.erase(e.key);
  if (e.type == EventType::kResize && replaying_) replay_.width = e.width, replay_.height = e.height;
}

bool InputJournal::IsKeyDown(int32_t key) {
  if (!replaying_ && !out_) return inner_.IsKeyDown(key);
  // DogApp::OnKeyDown asks here whether Alt is held when F5 arrives; the real keyboard would
  // answer differently in a replay. A key pressed before the first event handed out counts as up.
  return keys_down_.count(key) != 0;
}

// A context menu is written at its client position, which a replay in another place of the
// screen hands the program as it was.
void InputJournal::Write(const PlatformEvent& event) {
  PlatformEvent e = event;
  if (e.type == EventType::kContextMenu) inner_.ScreenToClient(&e.x, &e.y);
  // PollEvent gets here before the program handles the event, so the step written is the count at
  // hand-out, the same count NextRecorded compares with.
  Put(RecordingLine(app_.GetStepCount(), e));
}

void InputJournal::ScreenToClient(int32_t* x, int32_t* y) {
  if (!replaying_ || ReplayDone()) inner_.ScreenToClient(x, y);
}

}  // namespace tovik
