// Fuzz harness: standard MIDI file images through the check that guards the synthesiser.
#include <cstddef>
#include <cstdint>
#include <span>

#include "sound/midi_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tovik::CheckMidiFile(std::span<const uint8_t>(data, size), "fuzz.mid");
  return 0;
}
