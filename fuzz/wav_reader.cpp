// Fuzz harness: WAV images through the header check and into a MemorySound, from memory and
// from a data file; both ways must accept the same images and hold the same samples.
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>

#include "platform/data_files.h"
#include "sound/memory_sound.h"
#include "sound/wave_header.h"

namespace {

// A data folder of its own holding one sound, "fuzz.wav"; removed when the process ends.
struct SoundFolder {
  SoundFolder() {
    const char* tmp = std::getenv("TMPDIR");
    root = std::filesystem::path(tmp ? tmp : "/tmp") / ("tovik_fuzz_wav_" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    tovik::SetDataRoot(root);
  }
  ~SoundFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  bool Write(const uint8_t* data, size_t size) const {
    std::FILE* f = std::fopen((root / "fuzz.wav").c_str(), "wb");
    if (!f) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
  }
  std::filesystem::path root;
};

bool SameSound(const tovik::MemorySound& a, const tovik::MemorySound& b) {
  return a.GetSampleCount() == b.GetSampleCount() && a.GetSampleRate() == b.GetSampleRate() &&
         a.GetBlockAlign() == b.GetBlockAlign() && a.GetBits() == b.GetBits() &&
         a.GetSampleBytes() == b.GetSampleBytes() &&
         (a.GetSampleBytes() == 0 || std::memcmp(a.GetSamples(), b.GetSamples(), a.GetSampleBytes()) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SoundFolder folder;
  std::span<const uint8_t> bytes(data, size);
  // As a file: the header alone, with the file's length standing behind it.
  tovik::WaveHeader header;
  if (size >= tovik::WaveHeader::kSize)
    tovik::ReadWaveHeader(bytes.first(tovik::WaveHeader::kSize), size - tovik::WaveHeader::kSize,
                          "fuzz.wav", &header);
  // As a resource: the whole image is read and copied.
  tovik::RegisterWaveResource("fuzz.wav", bytes);
  tovik::MemorySound sound;
  const int32_t from_memory = sound.LoadFromResource("fuzz.wav");
  if (from_memory == 0 && sound.GetSampleCount() > 0) {
    // Touch the first and last sample bytes so a short copy shows.
    volatile uint8_t first = sound.GetSamples()[0];
    volatile uint8_t last = sound.GetSamples()[sound.GetSampleBytes() - 1];
    (void)first;
    (void)last;
  }
  tovik::RegisterWaveResource("fuzz.wav", {});
  // As a data file, read through the streaming path.
  if (!folder.Write(data, size)) return 0;
  tovik::MemorySound streamed;
  const int32_t from_file = streamed.LoadFromFile("Fuzz.WAV");
  if (from_file != from_memory || (from_file == 0 && !SameSound(sound, streamed))) std::abort();
  return 0;
}
