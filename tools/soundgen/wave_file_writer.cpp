// Canonical WAV encoding and the atomic file write the generators share.
#include "tools/soundgen/wave_file_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tovik::soundgen {
namespace {

// Builds a WAV image in memory by appending little-endian fields and then the quantized samples,
// and separately stores a byte image on disk by way of a temporary file. The header is written
// strictly in file order, because the Put helpers only append and no size is patched in later.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

void PutTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> EncodeWave(const SampleBuffer& sound) {
  // Two bytes a sample: 1000 samples give a data size of 2000, a RIFF size of 2036 and an image of
  // 2044 bytes.
  const uint32_t dataSize = static_cast<uint32_t>(sound.Size()) * 2;
  std::vector<uint8_t> b;
  b.reserve(44 + dataSize);
  PutTag(b, "RIFF");
  Put32(b, dataSize + 36);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);                // PCM
  Put16(b, 1);                // mono
  Put32(b, kSampleRate);
  Put32(b, kSampleRate * 2);  // bytes per second
  Put16(b, 2);                // block align
  Put16(b, 16);               // bits per sample
  PutTag(b, "data");
  Put32(b, dataSize);
  for (float v : sound.Data()) {
    // Clamping first keeps the result within int16_t. Full scale maps to 32767 and -32767, so
    // -32768 is not produced; 0.5 becomes 16384.
    const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    Put16(b, static_cast<uint32_t>(static_cast<int16_t>(q)) & 0xFFFF);
  }
  return b;
}

bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string temp = path + ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The close comes first in the test so that the file is closed even after a short write. Its
  // result counts too, since buffered bytes may reach the disk only then.
  if (std::fclose(f) != 0 || !ok) {
    std::remove(temp.c_str());
    return false;
  }
  // Until this rename, whatever was at path is untouched.
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace tovik::soundgen
