// Writing generated sounds as canonical PCM WAV files (44-byte header, 16-bit mono).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/soundgen/sample_buffer.h"

namespace tovik::soundgen {

// The file image: "RIFF" header, a 16-byte "fmt " chunk, then the "data" chunk, nothing else.
std::vector<uint8_t> EncodeWave(const SampleBuffer& sound);
// Writes bytes to path through a temporary file renamed over it; false on any failure.
bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace tovik::soundgen
