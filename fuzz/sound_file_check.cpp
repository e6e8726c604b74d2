// Fuzz harness: the WAV and MIDI checkers on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "tools/soundgen/midi_file_check.h"
#include "tools/soundgen/wave_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tovik::soundgen::WaveFileInfo wave;
  tovik::soundgen::CheckCanonicalWave(data, size, &wave);
  tovik::soundgen::MidiFileInfo midi;
  tovik::soundgen::CheckStandardMidi(data, size, &midi);
  return 0;
}
