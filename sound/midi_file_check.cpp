// CheckMidiFile: chunk walk over a standard MIDI file image.
#include "sound/midi_file_check.h"

#include <cstring>

#include "platform/error_log.h"

namespace tovik {
namespace {

// Walks a MIDI file image from chunk to chunk without looking at the events inside. CheckMidiFile
// tests the total size, then the header fields, then each chunk's length until enough tracks are
// found. Be32 and Be16 decode big-endian numbers without a bounds check, so a size test has to
// come before each read. A broken rule goes through Refuse, which logs it and supplies the false
// answer.
uint32_t Be32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

bool Refuse(std::string_view name, const char* expected) {
  LogError("song file %.*s: expected %s", static_cast<int>(name.size()), name.data(), expected);
  return false;
}

}  // namespace

bool CheckMidiFile(std::span<const uint8_t> image, std::string_view name) {
  const uint8_t* p = image.data();
  const uint64_t size = image.size();
  if (size > kMaxMidiFileBytes) return Refuse(name, "a song file of at most 4 MB");
  if (size < 14 || std::memcmp(p, "MThd", 4) != 0) return Refuse(name, "an \"MThd\" header chunk");
  uint32_t header_length = Be32(p + 4);
  if (header_length < 6 || header_length > size - 8)
    return Refuse(name, "a header chunk of at least 6 bytes inside the file");
  uint16_t format = Be16(p + 8);
  uint16_t tracks = Be16(p + 10);
  if (format > 2) return Refuse(name, "format 0, 1 or 2");
  if (tracks == 0 || (format == 0 && tracks != 1))
    return Refuse(name, "one track (format 0) or at least one (formats 1 and 2)");
  if (Be16(p + 12) == 0) return Refuse(name, "a non-zero time division");
  // A chunk's length leaves out its 8-byte tag and length field, so a 6-byte header puts the next
  // chunk at 14.
  uint64_t at = 8 + static_cast<uint64_t>(header_length);
  uint32_t found = 0;
  // Chunks of other kinds are allowed and skipped, as the file format says.
  while (at + 8 <= size && found < tracks) {
    uint64_t length = Be32(p + at + 4);
    // Subtracting from size cannot wrap, since the loop condition has just shown that at + 8 fits.
    if (length > size - at - 8) return Refuse(name, "every chunk to end inside the file");
    if (std::memcmp(p + at, "MTrk", 4) == 0) ++found;
    at += 8 + length;
  }
  if (found < tracks) return Refuse(name, "as many \"MTrk\" chunks as the header names");
  return true;
}

}  // namespace tovik
