// Fuzz harness: WAV images through the header check and into a MemorySound.
#include <cstddef>
#include <cstdint>
#include <span>

#include "sound/memory_sound.h"
#include "sound/wave_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  // As a file: the header alone, with the file's length standing behind it.
  tovik::WaveHeader header;
  if (size >= tovik::WaveHeader::kSize)
    tovik::ReadWaveHeader(bytes.first(tovik::WaveHeader::kSize), size - tovik::WaveHeader::kSize,
                          "fuzz.wav", &header);
  // As a resource: the whole image is read and copied.
  tovik::RegisterWaveResource("fuzz.wav", bytes);
  tovik::MemorySound sound;
  if (sound.LoadFromResource("fuzz.wav") == 0 && sound.GetSampleCount() > 0) {
    // Touch the first and last sample bytes so a short copy shows.
    volatile uint8_t first = sound.GetSamples()[0];
    volatile uint8_t last = sound.GetSamples()[sound.GetSampleBytes() - 1];
    (void)first;
    (void)last;
  }
  tovik::RegisterWaveResource("fuzz.wav", {});
  return 0;
}
