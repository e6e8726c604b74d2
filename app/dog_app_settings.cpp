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
#include "ui/menu_bar.h"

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

// One side of the placement: `size` at least `least`, cut to the display's extent [lo, hi) when
// larger (but never below `least`), with its start moved inside the display. A display smaller
// than the least size shows the window's left or top edge, where its title bar and menu are.
// 64-bit arithmetic, so that no stored value can overflow it.
void PlaceSpan(int64_t start, int64_t size, int64_t least, int64_t lo, int64_t hi, int32_t* out_start,
               int32_t* out_end) {
  size = std::max(size, least);
  size = std::min(size, std::max(hi - lo, least));
  start = std::max(std::min(start, hi - size), lo);
  start = std::min(start, int64_t{INT32_MAX} - size);  // the far end stays a 32-bit value
  *out_start = static_cast<int32_t>(start);
  *out_end = static_cast<int32_t>(start + size);
}

}  // namespace

Rect CorrectWindowPlacement(const Rect& stored, const std::vector<Rect>& displays, int32_t least_width,
                            int32_t least_height) {
  Rect d = displays.empty() ? Rect{0, 0, 640, 480} : displays.front();
  int64_t best = 0;
  for (const Rect& candidate : displays)
    if (const int64_t o = Overlap(stored, candidate); o > best) best = o, d = candidate;
  // No window is made wider or higher than this, whatever the platform says its least size is.
  constexpr int64_t kMostLeast = 1 << 20;
  const int64_t lw = std::clamp<int64_t>(least_width, 640, kMostLeast);
  const int64_t lh = std::clamp<int64_t>(least_height, 480, kMostLeast);
  Rect r;
  PlaceSpan(stored.left, int64_t{stored.right} - stored.left, lw, d.left, d.right, &r.left, &r.right);
  PlaceSpan(stored.top, int64_t{stored.bottom} - stored.top, lh, d.top, d.bottom, &r.top, &r.bottom);
  return r;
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
  // The placement is the whole window: its frame and menu bar strip come out of it, and the
  // least client size with them must still fit on the display.
  WindowParams least;
  least.outer_frame = true;
  least.menu_height = GetMenuName() != 0 ? MenuBar::kHeight : 0;
  int32_t least_width = least.min_width, least_height = least.min_height;
  if (instance_) instance_->GetLeastWindowFrame(least, &least_width, &least_height);
  const Rect stored = ReadSettingPlacement(settings_->File(), "WindowPlacement").value_or(displays.front());
  return CorrectWindowPlacement(stored, displays, least_width, least_height);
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
