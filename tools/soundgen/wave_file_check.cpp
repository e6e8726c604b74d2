// Canonical WAV check: every header field against the others and against the file's size.
#include "tools/soundgen/wave_file_check.h"

#include <cstring>

namespace tovik::soundgen {
namespace {

// Accepts or rejects a WAV image by assembling its header fields byte by byte in little-endian
// order, so alignment and the host's byte order don't matter. The first failed check gives the
// message, and later checks lean on earlier ones: the size test comes first because it makes the
// fixed header offsets readable. Samples are decoded after the last check, so a rejected image
// leaves info untouched.
uint32_t Read16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Read32(const uint8_t* p) { return Read16(p) | Read16(p + 2) << 16; }
bool Tag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

}  // namespace

std::string CheckCanonicalWave(const uint8_t* data, size_t size, WaveFileInfo* info) {
  if (size < 44) return "shorter than the 44-byte header";
  if (!Tag(data, "RIFF") || !Tag(data + 8, "WAVE")) return "expected RIFF WAVE";
  if (!Tag(data + 12, "fmt ") || Read32(data + 16) != 16) return "expected a 16-byte fmt chunk first";
  if (!Tag(data + 36, "data")) return "expected the data chunk right after fmt";
  const uint32_t format = Read16(data + 20), channels = Read16(data + 22), rate = Read32(data + 24);
  const uint32_t byteRate = Read32(data + 28), align = Read16(data + 32), bits = Read16(data + 34);
  // Held in 64 bits so that adding 36 below can't wrap for sizes near 4 GiB.
  const uint64_t dataSize = Read32(data + 40);
  if (format != 1) return "expected PCM (format 1)";
  if (channels != 1 && channels != 2) return "expected 1 or 2 channels";
  if (rate != 11025 && rate != 22050 && rate != 44100) return "expected 11025, 22050 or 44100 Hz";
  if (bits != 8 && bits != 16) return "expected 8 or 16 bits";
  // Channels and bits are already limited here, so align can be 1, 2 or 4 and the modulo below
  // can't divide by zero.
  if (align != channels * bits / 8) return "block align does not match channels and bits";
  if (byteRate != align * rate) return "bytes per second do not match block align and rate";
  if (dataSize != size - 44) return "data size does not match the file";
  // With 1000 data bytes the file is 1044 bytes long and this field must hold 1036, the file less
  // its first 8 bytes.
  if (Read32(data + 4) != dataSize + 36) return "RIFF size does not match the data size";
  if (dataSize % align != 0) return "data size is not a whole number of frames";
  if (info) {
    info->channels = static_cast<int>(channels);
    info->sampleRate = static_cast<int>(rate);
    info->bits = static_cast<int>(bits);
    info->samples.clear();
    info->samples.reserve(static_cast<size_t>(dataSize * 8 / bits));
    for (size_t i = 44; i + bits / 8 <= size; i += bits / 8) {
      // 16-bit samples are signed, so -32768 becomes -1. 8-bit samples are unsigned around 128, so
      // 0 becomes -1 and 255 about 0.992.
      info->samples.push_back(bits == 16 ? static_cast<int16_t>(Read16(data + i)) / 32768.0f
                                         : (static_cast<int>(data[i]) - 128) / 128.0f);
    }
  }
  return {};
}

}  // namespace tovik::soundgen
