// FluidMidiPlayer: standard MIDI files through FluidSynth and a General MIDI soundfont.
#pragma once

#include <memory>

#include "platform/midi_player.h"

namespace tovik {

// A FluidSynth player at `rate` frames per second with the soundfont of GetSoundFontPath().
// Null, with one logged line per run, when the soundfont cannot be loaded.
std::unique_ptr<MidiPlayer> MakeFluidMidiPlayer(int rate);

}  // namespace tovik
