// DogApp on the desktop: the master volume, the size the frame is shown at, and starting with
// the desktop session; the commands of their menu items.
#include <algorithm>
#include <array>

#include "app/autostart_entry.h"
#include "app/dog_app.h"
#include "platform/error_log.h"
#include "sound/audio_engine.h"

namespace tovik {
namespace {

// Turns menu commands into settings through two small tables: a size for the frame and a
// percentage for the master volume, with starting alongside the desktop handled as a toggle.
// DesktopCommand carries out a command and DesktopItemChecked looks in the same tables to say
// whether its item is checked, so the two stay in step. Both also tell the caller when a command
// is not theirs.
struct Choice {
  int command;
  int value;
};

constexpr std::array<Choice, 4> kSizeChoices{{{kCommandSizeAuto, 0}, {kCommandSize1x, 1},
                                             {kCommandSize2x, 2}, {kCommandSize3x, 3}}};
constexpr std::array<Choice, 5> kVolumeChoices{{{kCommandVolumeMute, 0}, {kCommandVolume25, 25},
                                               {kCommandVolume50, 50}, {kCommandVolume75, 75},
                                               {kCommandVolume100, 100}}};

template <size_t N>
const Choice* Find(const std::array<Choice, N>& choices, int command) {
  for (const Choice& c : choices)
    if (c.command == command) return &c;
  return nullptr;
}

}  // namespace

// Out-of-range values are pulled in before use: 150 is stored as 100 and gives a gain of 1.0,
// while 25 gives 0.25.
void DogApp::SetVolumePercent(int percent) {
  volume_percent_ = std::clamp(percent, 0, 100);
  AudioEngine::Get().SetMasterVolume(static_cast<float>(volume_percent_) / 100.0f);
}

void DogApp::SetSizeChoice(int factor) {
  size_choice_ = std::clamp(factor, 0, 3);
  // The choice is kept even when there is no instance to scale yet.
  if (instance_) instance_->SetScale(size_choice_);
}

AutostartEntry DogApp::Autostart() const {
  return AutostartEntry(options_.autostart_folder, options_.executable);
}

bool DogApp::StartsWithDesktop() const { return Autostart().IsPresent(); }

bool DogApp::SetStartWithDesktop(bool on) {
  std::string why;
  const AutostartEntry entry = Autostart();
  if (on ? entry.Write(&why) : entry.Remove(&why)) return true;
  LogError("start with the desktop: %s", why.c_str());
  return false;
}

bool DogApp::DesktopCommand(int command) {
  if (const Choice* c = Find(kSizeChoices, command)) return SetSizeChoice(c->value), true;
  if (const Choice* c = Find(kVolumeChoices, command)) return SetVolumePercent(c->value), true;
  if (command != kCommandStartWithDesktop) return false;
  // The present state is read from the autostart entry itself, so no stored flag can disagree with
  // it.
  SetStartWithDesktop(!StartsWithDesktop());
  return true;
}

std::optional<bool> DogApp::DesktopItemChecked(int command) const {
  if (const Choice* c = Find(kSizeChoices, command)) return c->value == size_choice_;
  // A volume between the steps, such as 60, leaves all five items unchecked.
  if (const Choice* c = Find(kVolumeChoices, command)) return c->value == volume_percent_;
  if (command == kCommandStartWithDesktop) return StartsWithDesktop();
  return std::nullopt;
}

}  // namespace tovik
