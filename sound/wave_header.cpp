// WaveHeader: every field a file may lie about is checked before anything is allocated.
#include "sound/wave_header.h"

#include <cstring>

#include "platform/error_log.h"

namespace tovik {
namespace {

// Checks a WAVE header at fixed offsets and fills the caller's struct only after the last check
// has passed. Le32 and Le16 build the little-endian fields from single bytes, so host byte order
// and alignment do not matter. A failed check leaves through Refuse, whose false becomes the
// answer of ReadWaveHeader. The length test has to stay first, because the later reads rely on
// those 44 bytes.
uint32_t Le32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool Refuse(std::string_view name, const char* expected) {
  LogError("sound file %.*s: expected %s", static_cast<int>(name.size()), name.data(), expected);
  return false;
}

}  // namespace

bool ReadWaveHeader(std::span<const uint8_t> image, uint64_t bytes_after_header,
                    std::string_view name, WaveHeader* header) {
  if (image.size() < WaveHeader::kSize) return Refuse(name, "a 44-byte WAVE header");
  const uint8_t* h = image.data();
  if (std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WAVE", 4) != 0)
    return Refuse(name, "\"RIFF\" and \"WAVE\" at offsets 0 and 8");
  // A longer "fmt " chunk would move "data" away from offset 36, where it is looked for below.
  if (std::memcmp(h + 12, "fmt ", 4) != 0 || Le32(h + 16) != 16)
    return Refuse(name, "a 16-byte \"fmt \" chunk first (canonical PCM layout)");
  if (Le16(h + 20) != 1) return Refuse(name, "PCM samples (format 1)");
  if (std::memcmp(h + 36, "data", 4) != 0)
    return Refuse(name, "the \"data\" chunk directly after \"fmt \"");
  WaveHeader w;
  w.channels = Le16(h + 22);
  w.sample_rate = static_cast<int32_t>(Le32(h + 24));
  w.block_align = Le16(h + 32);
  w.bits = Le16(h + 34);
  w.data_size = Le32(h + 40);
  if (w.channels != 1 && w.channels != 2) return Refuse(name, "1 or 2 channels");
  if (w.bits != 8 && w.bits != 16) return Refuse(name, "8 or 16 bits per sample");
  // 16-bit stereo gives 2 * 16 / 8 = 4. With the two checks above, this also keeps the divisor of
  // the partial-frame step from being zero.
  if (w.block_align != w.channels * w.bits / 8)
    return Refuse(name, "a block align of channels x bytes per sample");
  // The raw field is compared unsigned, since 0xFFFFFFFF would already be -1 in sample_rate.
  if (Le32(h + 24) < WaveHeader::kMinRate || Le32(h + 24) > WaveHeader::kMaxRate)
    return Refuse(name, "a sample rate from 1000 to 192000 Hz");
  if (w.data_size > WaveHeader::kMaxData) return Refuse(name, "at most 64 MB of samples");
  if (w.data_size > bytes_after_header) return Refuse(name, "as many sample bytes as the header says");
  // 36 is the header without its first 8 bytes, so 1000 sample bytes need at least 1036. The 64 MB
  // limit above keeps the sum from wrapping, and a larger RIFF size passes.
  if (Le32(h + 4) < w.data_size + 36) return Refuse(name, "a RIFF size that covers the samples");
  // A trailing partial frame is dropped rather than read past the last whole frame.
  w.data_size -= w.data_size % static_cast<uint32_t>(w.block_align);
  *header = w;
  return true;
}

}  // namespace tovik
