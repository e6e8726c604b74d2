// Checking that a file image is a canonical PCM WAV file, the only layout the program reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tovik::soundgen {

struct WaveFileInfo {
  int channels = 0;
  int sampleRate = 0;  // frames per second
  int bits = 0;        // 8 or 16
  std::vector<float> samples;  // interleaved, full scale 1
};

// Empty when the image is a canonical file (44-byte header: "fmt " of 16 bytes, then "data"
// holding exactly the rest of the file); otherwise what is wrong. Fills info when given.
std::string CheckCanonicalWave(const uint8_t* data, size_t size, WaveFileInfo* info);

}  // namespace tovik::soundgen
