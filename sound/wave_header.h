// WaveHeader: the canonical 44-byte PCM WAVE header, read and checked.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tovik {

struct WaveHeader {
  static constexpr int kSize = 44;               // bytes before the first sample
  static constexpr int32_t kMinRate = 1000;      // frames per second
  static constexpr int32_t kMaxRate = 192000;    // frames per second
  static constexpr uint32_t kMaxData = 64u << 20;  // bytes: over six minutes of CD-quality stereo

  int32_t sample_rate = 0;  // frames per second
  int32_t channels = 0;     // 1 or 2
  int32_t bits = 0;         // 8 or 16
  int32_t block_align = 0;  // bytes per frame
  uint32_t data_size = 0;   // bytes of samples, a whole number of frames
};

// Reads the header at the front of `image` (a file's first bytes, or a whole resource);
// `bytes_after_header` is how many bytes follow the header in the file. Only the canonical
// layout is accepted: "RIFF", "WAVE", a 16-byte PCM "fmt " chunk, then the "data" chunk. On a
// refusal, answers false and logs why, naming `name`.
bool ReadWaveHeader(std::span<const uint8_t> image, uint64_t bytes_after_header,
                    std::string_view name, WaveHeader* header);

}  // namespace tovik
