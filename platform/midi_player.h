// MidiPlayer: a synthesiser that plays one standard MIDI file at a time into the audio stream.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace tovik {

class MidiPlayer {
 public:
  virtual ~MidiPlayer() = default;
  // Takes a copy of a standard MIDI file image as the current song, stopped, replacing any
  // other. Answers false when the synthesiser refuses it.
  virtual bool Load(std::span<const uint8_t> file_image) = 0;
  // Starts the loaded song from its beginning; false when there is none or it cannot start.
  virtual bool Play() = 0;
  // Stops and forgets the song; its notes are released and ring out for a moment.
  virtual void Stop() = 0;
  // True once the song has reached its last tick (or failed inside the synthesiser).
  virtual bool IsFinished() = 0;
  // Audio thread: whether Render would add anything (a song, or the tail of one).
  virtual bool IsSounding() const = 0;
  // Audio thread: adds `frames` frames of interleaved stereo music (full scale 1.0) into `mix`.
  // The song advances only as it is rendered.
  virtual void Render(float* mix, int frames) = 0;
};

// The soundfont: the environment variable TOVIK_SOUNDFONT, else the path given here (from the
// settings), else Debian's General MIDI soundfont "/usr/share/sounds/sf2/default-GM.sf2".
void SetSoundFontPath(const std::string& path);
std::string GetSoundFontPath();

// How players are made (FluidSynth in both backends). `rate` is the stream's frames per second.
// A maker answers null, having logged why once, when it cannot make one (no soundfont).
using MidiPlayerMaker = std::function<std::unique_ptr<MidiPlayer>(int rate)>;
void SetMidiPlayerMaker(MidiPlayerMaker maker);
std::unique_ptr<MidiPlayer> MakeMidiPlayer(int rate);

}  // namespace tovik
