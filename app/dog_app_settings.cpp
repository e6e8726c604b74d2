// DogApp and the settings: what start-up reads, what every save writes, the window's place, and
// saving after each stored change and every five minutes.
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "app/dog_app.h"
#include "app/settings_store.h"
#include "app/settings_values.h"
#include "dog/dog.h"
#include "platform/calendar_clock.h"
#include "platform/error_log.h"
#include "platform/resources.h"

namespace tovik {
namespace {

constexpr float kDogTimeScale = 4096.0f;  // stored units a day

struct BreedNames {
  const char* name_value;
  const char* tag_value;
  const char* user_value;
  const char* dog_value;
  int name_string;  // string table entries of the defaults, and the texts when they are missing
  const char* name;
  int tag_string;
  const char* tag;
};

constexpr BreedNames kBreedNames[3] = {
    {"DoggyName1", "DoggyTag1", "User1", "Dog1", 3, "Rover", 4, "R"},
    {"DoggyName2", "DoggyTag2", "User2", "Dog2", 10, "Bogey", 11, "B"},
    {"DoggyName3", "DoggyTag3", "User3", "Dog3", 12, "Puffy", 13, "P"},
};

// A number in [lo, hi], else nothing: a stored value out of its range is outside input that
// would break the program (a breed with no dog), so the default applies as for a wrong type.
std::optional<uint32_t> NumberIn(const SettingsFile& f, const char* name, uint32_t lo, uint32_t hi) {
  const std::optional<uint32_t> v = ReadSettingNumber(f, name);
  if (!v || *v < lo || *v > hi) return std::nullopt;
  return v;
}

bool SameMinute(const std::tm& a, const std::tm& b) {
  return a.tm_min == b.tm_min && a.tm_hour == b.tm_hour && a.tm_mday == b.tm_mday &&
         a.tm_year == b.tm_year;
}

int64_t Overlap(const Rect& a, const Rect& b) { return Area(Intersect(a, b)); }

// Screen rectangles in 64 bits, so that no stored value can overflow the arithmetic.
struct WideRect {
  int64_t left, top, right, bottom;
};

void Shift(WideRect* r, int64_t dx, int64_t dy) {
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
}

}  // namespace

Rect CorrectWindowPlacement(const Rect& stored, const std::vector<Rect>& displays) {
  Rect d = displays.empty() ? Rect{0, 0, 640, 480} : displays.front();
  int64_t best = 0;
  for (const Rect& candidate : displays)
    if (const int64_t o = Overlap(stored, candidate); o > best) best = o, d = candidate;
  WideRect r{stored.left, stored.top, stored.right, stored.bottom};
  r.right = std::max(r.right, r.left + 640);
  r.bottom = std::max(r.bottom, r.top + 480);
  if (r.left < d.left) Shift(&r, d.left - r.left, 0);
  if (r.top < d.top) Shift(&r, 0, d.top - r.top);
  if (r.right > d.right) Shift(&r, d.right - r.right, 0);
  if (r.bottom > d.bottom) Shift(&r, 0, d.bottom - r.bottom);
  const int64_t dw = int64_t{d.right} - d.left, dh = int64_t{d.bottom} - d.top;
  if (r.right - r.left > dw) r.left = r.right - dw;
  if (r.bottom - r.top > dh) r.top = r.bottom - dh;
  return Rect{static_cast<int32_t>(r.left), static_cast<int32_t>(r.top),
              static_cast<int32_t>(r.right), static_cast<int32_t>(r.bottom)};
}

int DogApp::OpenSettings() {
  if (options_.config_folder.empty()) return 1;
  if (!settings_) {
    settings_ = std::make_unique<SettingsStore>();
    settings_->Open(options_.config_folder);
  }
  return settings_->IsOpen() ? 0 : 1;
}

// The stored place, or the whole screen, is the whole window; a size asked for, or the
// framework's middle half when there are no settings, is the client area.
int DogApp::PlacesOuterFrame() {
  const bool sized = options_.width > 0 && options_.height > 0;
  return !sized && OpenSettings() == 0 ? 1 : 0;
}

Rect DogApp::GetInitialWindowRect(const Rect& screen) {
  if (!PlacesOuterFrame()) return ClientPlacement(screen);
  std::vector<Rect> displays;
  if (instance_)
    for (const PlatformRect& p : instance_->GetDisplayRects())
      displays.push_back(Rect{p.left, p.top, p.right, p.bottom});
  if (displays.empty()) displays.push_back(screen);
  if (auto stored = ReadSettingPlacement(settings_->File(), "WindowPlacement"))
    return CorrectWindowPlacement(*stored, displays);
  return displays.front();
}

Rect DogApp::ClientPlacement(const Rect& screen) {
  Rect r = TimedApplication::GetInitialWindowRect(screen);
  if (options_.width > 0 && options_.height > 0) {
    r.left = screen.left + (screen.Width() - options_.width) / 2;
    r.top = screen.top + (screen.Height() - options_.height) / 2;
    r.right = r.left + options_.width;
    r.bottom = r.top + options_.height;
  }
  r.right = std::max(r.right, r.left + 640);
  r.bottom = std::max(r.bottom, r.top + 480);
  return r;
}

void DogApp::SetDefaultBreedStrings() {
  for (int i = 0; i < 3; ++i) ResetBreedStrings(i);
}

void DogApp::ResetBreedStrings(int i) {
  if (i < 0 || i >= 3) return;
  const BreedNames& b = kBreedNames[i];
  SetDogName(LoadResourceString(b.name_string).value_or(b.name).c_str(), i);
  SetDogTag(LoadResourceString(b.tag_string).value_or(b.tag).c_str(), i);
}

int DogApp::LoadSettings() {
  if (OpenSettings() != 0) return 1;
  const SettingsFile& f = settings_->File();
  LoadSwitches(f);
  LoadBreedNames(f);
  LoadDates(f);
  LoadChoices(f);
  LoadCertificates(f);
  SetWindowTitle(GetTitle().c_str());
  // A new dog's start date is saved at the first step, so that no crash can lose it.
  saved_choices_ = ReadSettingDate(f, "BeginTime") ? StoredChoices() : std::string();
  return 0;
}

void DogApp::LoadSwitches(const SettingsFile& f) {
  ProgramState& s = GetProgramState();
  if (auto v = NumberIn(f, "DogTime", 0, 4095)) s.dog_time = static_cast<float>(*v) / kDogTimeScale;
  sound_value_ = ReadSettingNumber(f, "Sound").value_or(1) % 3;
  s.gadget = static_cast<int32_t>(ReadSettingNumber(f, "Gadget").value_or(1) & 1);
  playfulness_value_ = ReadSettingNumber(f, "Playfulness").value_or(0) % 3;
  SetVolumePercent(static_cast<int>(NumberIn(f, "Volume", 0, 100).value_or(100)));
  SetSizeChoice(static_cast<int>(NumberIn(f, "Scale", 0, 3).value_or(0)));
}

void DogApp::LoadBreedNames(const SettingsFile& f) {
  for (int i = 0; i < 3; ++i) {
    const BreedNames& b = kBreedNames[i];
    if (auto name = ReadSettingText(f, b.name_value)) SetDogName(name->c_str(), i);
    if (auto tag = ReadSettingText(f, b.tag_value)) SetDogTag(tag->c_str(), i);
  }
}

// A missing start date makes this a new dog, starting now; the last training day is the start
// date until a day is counted.
void DogApp::LoadDates(const SettingsFile& f) {
  ProgramState& s = GetProgramState();
  tzset();
  const std::tm now = CalendarClock::Get().LocalNow();
  const std::optional<std::tm> begin = ReadSettingDate(f, "BeginTime");
  s.new_dog = begin ? 0 : 1;
  s.start_date = begin.value_or(now);
  s.today = now;
  s.last_training_date = ReadSettingDate(f, "LastTime").value_or(s.start_date);
}

void DogApp::LoadChoices(const SettingsFile& f) {
  ProgramState& s = GetProgramState();
  const std::optional<uint32_t> breed = NumberIn(f, "DoggyType", 0, 3);
  if (breed) s.breed = static_cast<Breed>(*breed);
  if (!breed || *breed == 0) s.new_dog = 1;
  s.age_level = static_cast<AgeLevel>(NumberIn(f, "DoggyAge", 1, 3).value_or(1));
  s.background = static_cast<SceneKind>(NumberIn(f, "Background", 1, 3).value_or(1));
  s.day = static_cast<int32_t>(NumberIn(f, "Day", 0, 0x7FFFFFFF).value_or(0));
}

// The owner's name is read first; the dog's name alone decides whether names were stored.
void DogApp::LoadCertificates(const SettingsFile& f) {
  for (int i = 0; i < 3; ++i) {
    const BreedNames& b = kBreedNames[i];
    SetOwnerName(ReadSettingText(f, b.user_value).value_or("").c_str(), i);
    const std::optional<std::string> dog = ReadSettingText(f, b.dog_value);
    SetCertificateDogName(dog.value_or("").c_str(), i);
    SetCertificateState(i, dog ? 2 : 0);
  }
}

void DogApp::WriteSwitches(SettingsFile& f) const {
  const float t = std::clamp(GetProgramState().dog_time, 0.0f, 1.0f);
  WriteSettingNumber(f, "DogTime", std::min(static_cast<uint32_t>(t * kDogTimeScale), 4095u));
  WriteSettingNumber(f, "Sound", sound_value_ & 1);
  WriteSettingNumber(f, "Gadget", static_cast<uint32_t>(GetProgramState().gadget) & 1);
  WriteSettingNumber(f, "Playfulness", playfulness_value_ & 1);
  WriteSettingNumber(f, "Volume", static_cast<uint32_t>(volume_percent_));
  WriteSettingNumber(f, "Scale", static_cast<uint32_t>(size_choice_));
}

// An empty name is not written, so what was stored comes back. A text is cut between
// characters to fit.
void DogApp::WriteBreedNames(SettingsFile& f) const {
  for (size_t i = 0; i < 3; ++i) {
    const BreedStrings& b = breeds_[i];
    if (!b.dog_name.empty())
      WriteSettingText(f, kBreedNames[i].name_value, Utf8Prefix(b.dog_name, kMaxSettingText));
    if (!b.dog_tag.empty())
      WriteSettingText(f, kBreedNames[i].tag_value, Utf8Prefix(b.dog_tag, kMaxSettingText));
  }
}

// The start date is written when it was set in this run (a new dog) and replaced by today when
// the dog reached its next age; a counted training day stores now as the last one. Saving
// again in the same run writes the same dates.
void DogApp::WriteDates(SettingsFile& f) const {
  const ProgramState& s = GetProgramState();
  const std::tm start = s.start_date;
  const std::tm today = s.today;
  const std::tm now = CalendarClock::Get().LocalNow();
  if (SameMinute(start, today)) WriteSettingDate(f, "BeginTime", start);
  if (s.age_advanced) WriteSettingDate(f, "BeginTime", today);
  if (s.training_day_done) WriteSettingDate(f, "LastTime", now);
}

void DogApp::WriteChoices(SettingsFile& f) const {
  const ProgramState& s = GetProgramState();
  WriteSettingNumber(f, "DoggyType", static_cast<uint32_t>(Number(s.breed)));
  WriteSettingNumber(f, "DoggyAge", static_cast<uint32_t>(Number(s.age_level)));
  WriteSettingNumber(f, "Background", static_cast<uint32_t>(Number(s.background)));
  WriteSettingNumber(f, "Day", static_cast<uint32_t>(s.day));
}

void DogApp::WriteCertificates(SettingsFile& f) const {
  for (size_t i = 0; i < 3; ++i) {
    const BreedStrings& b = breeds_[i];
    if (b.certificate_state < 1) continue;
    WriteSettingText(f, kBreedNames[i].user_value, Utf8Prefix(b.owner_name, kMaxSettingText));
    WriteSettingText(f, kBreedNames[i].dog_value, Utf8Prefix(b.certificate_dog_name, kMaxSettingText));
  }
}

SettingsFile DogApp::SettingsAsSaved() const {
  SettingsFile f = settings_ ? settings_->File() : SettingsFile();
  WriteSwitches(f);
  PlatformRect frame;
  if (window_ && window_->GetWindowFrame(&frame))
    WriteSettingPlacement(f, "WindowPlacement", Rect{frame.left, frame.top, frame.right, frame.bottom});
  WriteBreedNames(f);
  WriteDates(f);
  WriteChoices(f);
  WriteCertificates(f);
  char cwd[4096];
  if (::getcwd(cwd, sizeof cwd)) WriteSettingText(f, "ExecPath", Utf8Prefix(std::string(cwd) + "/", 4096));
  return f;
}

int DogApp::SaveSettings() {
  if (!settings_ || !settings_->IsOpen()) return 1;
  settings_->File() = SettingsAsSaved();
  saved_choices_ = StoredChoices();
  since_save_ = 0;
  std::string why;
  if (settings_->Save(&why) == 0) {
    last_save_error_.clear();
    return 0;
  }
  // A full disk would fail every save the same way; one line says so.
  if (why != last_save_error_)
    LogError("settings: cannot save %s: %s", settings_->Path().c_str(), why.c_str());
  last_save_error_ = why;
  return 1;
}

std::string DogApp::StoredChoices() const {
  const ProgramState& s = GetProgramState();
  std::string out;
  for (int32_t v : {Number(s.breed), Number(s.age_level), Number(s.background), s.day, s.gadget,
                    s.age_advanced, s.training_day_done, volume_percent_, size_choice_})
    out += std::to_string(v) + ',';
  out += std::to_string(s.start_date.tm_year) + '-' + std::to_string(s.start_date.tm_yday) + ',';
  for (const BreedStrings& b : breeds_)
    out += b.dog_name + '\x1f' + b.dog_tag + '\x1f' + b.owner_name + '\x1f' +
           b.certificate_dog_name + '\x1f' + std::to_string(b.certificate_state) + '\x1e';
  return out;
}

void DogApp::SaveWhenDue(float step_seconds) {
  if (!settings_ || !settings_->IsOpen()) return;
  since_save_ += step_seconds;
  if (since_save_ >= kSaveSeconds || StoredChoices() != saved_choices_) SaveSettings();
}

int DogApp::GetCertificateState(int i) const {
  return i >= 0 && i < 3 ? breeds_[static_cast<size_t>(i)].certificate_state : 0;
}

void DogApp::SetCertificateState(int i, int state) {
  if (BreedStrings* b = StringsOf(i)) b->certificate_state = std::clamp(state, 0, 2);
}

}  // namespace tovik
