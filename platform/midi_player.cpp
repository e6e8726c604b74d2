// The installed MIDI player maker and the soundfont path.
#include "platform/midi_player.h"

#include <cstdlib>

namespace tovik {
namespace {

// Keeps the maker and the path in function-local statics, built on first use, so the setters work
// even during another file's static initialisation. Without a maker, MakeMidiPlayer answers null.
MidiPlayerMaker& Maker() {
  static MidiPlayerMaker maker;
  return maker;
}

std::string& SettingPath() {
  static std::string path;
  return path;
}

}  // namespace

void SetSoundFontPath(const std::string& path) { SettingPath() = path; }

std::string GetSoundFontPath() {
  // An empty variable counts as unset.
  if (const char* env = std::getenv("TOVIK_SOUNDFONT"); env && *env) return env;
  if (!SettingPath().empty()) return SettingPath();
  return "/usr/share/sounds/sf2/default-GM.sf2";
}

void SetMidiPlayerMaker(MidiPlayerMaker maker) { Maker() = std::move(maker); }

std::unique_ptr<MidiPlayer> MakeMidiPlayer(int rate) {
  return Maker() ? Maker()(rate) : nullptr;
}

}  // namespace tovik
