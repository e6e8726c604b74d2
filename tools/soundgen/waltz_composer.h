// WaltzComposer: writes a waltz in 3/4 from a style: key, tempo, instruments, harmony and form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovik::soundgen {

struct WaltzStyle {
  std::string title;
  int tonic;            // MIDI note of the tonic in the melody's octave (60..71)
  bool minor;
  float bpm;            // quarter notes per minute
  int melody;           // General MIDI programs (0-based); -1 leaves a part out
  int chords;
  int bass;
  int pad;
  int counter;          // doubles the melody an octave up in the last return of the theme
  std::vector<int> progressionA;  // 8 bars of scale degrees (0 = tonic) for the theme
  std::vector<int> progressionB;  // 8 bars for the middle section
  int keyShiftB;        // semitones from the home key to the middle section's key
  bool minorB;
  bool trio;            // adds a third, contrasting section in the subdominant
  uint64_t seed;
  int volume = 100;     // percent of the usual channel volumes; evens out soft instruments
};

// The whole song as a standard MIDI file image (format 1: a tempo track and one per part).
std::vector<uint8_t> ComposeWaltz(const WaltzStyle& style);

}  // namespace tovik::soundgen
