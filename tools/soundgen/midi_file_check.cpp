// Standard MIDI file check: chunk walk, event walk with running status, and a tempo map.
#include "tools/soundgen/midi_file_check.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace tovik::soundgen {
namespace {

// A bounds-checked cursor over bytes it does not own. The reading methods return false instead of
// passing the end, so at_ never exceeds n_ and Left() cannot wrap.
class Reader {
 public:
  Reader(const uint8_t* p, size_t n) : p_(p), n_(n) {}
  bool Done() const { return at_ >= n_; }
  size_t Left() const { return n_ - at_; }
  bool Byte(uint32_t& v) {
    if (at_ >= n_) return false;
    v = p_[at_++];
    return true;
  }
  bool Peek(uint32_t& v) const {
    if (at_ >= n_) return false;
    v = p_[at_];
    return true;
  }
  // Variable-length quantity: at most four bytes.
  bool VarLen(uint32_t& v) {
    v = 0;
    for (int i = 0; i < 4; ++i) {
      uint32_t b;
      if (!Byte(b)) return false;
      // Seven bits per byte, high group first: 0x81 0x48 gives (1 << 7) | 0x48 = 200.
      v = (v << 7) | (b & 0x7F);
      if (!(b & 0x80)) return true;
    }
    return false;
  }
  bool Skip(uint32_t n) {
    // Compared with what is left, not as at_ + n, so a huge length cannot overflow the sum.
    if (n > Left()) return false;
    at_ += n;
    return true;
  }
  const uint8_t* Here() const { return p_ + at_; }

 private:
  const uint8_t* p_;
  size_t n_;
  size_t at_ = 0;
};

// Big-endian number of up to four bytes; the caller must know that n bytes are there. 07 A1 20
// gives 500000.
uint32_t Big(const uint8_t* p, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
  return v;
}

// Shared by all tracks of a file, so a tempo set in one track times the others too.
struct Walk {
  MidiFileInfo info;
  std::map<uint64_t, uint32_t> tempo;  // tick -> microseconds per quarter
  // Channel 2, key 60 is slot 316.
  std::map<int, int> held;             // channel * 128 + key -> notes sounding
  uint64_t lastTick = 0;
};

// Expects the 0xFF already consumed. An empty string means success, here and in the other walkers.
std::string Meta(Reader& r, uint64_t tick, Walk& w, bool& end) {
  uint32_t type, len;
  if (!r.Byte(type) || !r.VarLen(len) || len > r.Left()) return "meta event runs past the track";
  const uint8_t* d = r.Here();
  if (type == 0x2F) end = true;
  if (type == 0x51) {
    if (len != 3) return "tempo event is not 3 bytes";
    const uint32_t us = Big(d, 3);
    if (us == 0) return "tempo of zero";
    w.tempo[tick] = us;
  }
  // The first time signature wins; a numerator of 0 means none yet. The denominator is stored as a
  // power of two: 3 means 8.
  if (type == 0x58 && len >= 2 && w.info.meterNumerator == 0) {
    if (d[1] > 6) return "time signature denominator out of range";
    w.info.meterNumerator = d[0];
    w.info.meterDenominator = 1 << d[1];
  }
  // Signed, so flats come out negative: 0xFD is -3.
  if (type == 0x59 && len == 2) w.info.keySharps = static_cast<int8_t>(d[0]);
  r.Skip(len);
  return {};
}

std::string Channel(Reader& r, uint32_t status, uint32_t first, Walk& w) {
  const uint32_t kind = status & 0xF0;
  uint32_t second = 0;
  // Program change and channel pressure carry one data byte, the rest two.
  if (kind != 0xC0 && kind != 0xD0) {
    if (!r.Byte(second)) return "channel event cut short";
    if (second & 0x80) return "data byte with the high bit set";
  }
  const int slot = static_cast<int>((status & 15) * 128 + first);
  // A note-on with velocity 0 falls through to the note-off branch.
  if (kind == 0x90 && second > 0) {
    ++w.info.notes;
    ++w.held[slot];
  } else if (kind == 0x80 || kind == 0x90) {
    if (w.held[slot] > 0) --w.held[slot];
    else ++w.info.unmatched;
  } else if (kind == 0xC0) {
    w.info.programs.insert(static_cast<int>(first));
  }
  return {};
}

std::string Track(Reader& r, Walk& w) {
  uint64_t tick = 0;
  uint32_t running = 0;
  bool end = false;
  while (!r.Done()) {
    if (end) return "events after the end of track";
    uint32_t delta, b;
    // The status is only peeked at: under running status this byte is already data and must stay
    // for the read below.
    if (!r.VarLen(delta) || !r.Peek(b)) return "event time cut short or longer than four bytes";
    tick += delta;
    std::string e;
    if (b == 0xFF) {
      r.Skip(1);
      e = Meta(r, tick, w, end);
    } else if (b == 0xF0 || b == 0xF7) {
      uint32_t len;
      r.Skip(1);
      if (!r.VarLen(len) || !r.Skip(len)) e = "system exclusive runs past the track";
      // System exclusive cancels running status, so the next channel event needs its own status
      // byte.
      running = 0;
    } else if (b >= 0xF1) {
      e = "unexpected system message in a file";
    } else {
      if (b & 0x80) {
        running = b;
        r.Skip(1);
      } else if (!running) {
        return "data byte without a status";
      }
      uint32_t first;
      if (!r.Byte(first)) return "channel event cut short";
      if (first & 0x80) return "data byte with the high bit set";
      e = Channel(r, running, first, w);
    }
    if (!e.empty()) return e;
  }
  if (!end) return "track has no end-of-track event";
  w.lastTick = std::max(w.lastTick, tick);
  return {};
}

// Sums the stretches between tempo changes, starting at the default 500000 (120 beats per minute).
// With division 480, 960 ticks at that tempo last 1 second.
double Seconds(const Walk& w) {
  double s = 0.0;
  uint64_t at = 0;
  uint32_t us = 500000;
  for (const auto& [tick, tempo] : w.tempo) {
    // Changes at or past the end add nothing, and stopping keeps lastTick - at from wrapping.
    if (tick >= w.lastTick) break;
    s += double(tick - at) * us / 1e6 / w.info.division;
    at = tick;
    us = tempo;
  }
  return s + double(w.lastTick - at) * us / 1e6 / w.info.division;
}

}  // namespace

// Returns an empty string if the file passes, else the first fault found. info may be null and is
// written only on success.
std::string CheckStandardMidi(const uint8_t* data, size_t size, MidiFileInfo* info) {
  if (size < 14 || std::memcmp(data, "MThd", 4) != 0 || Big(data + 4, 4) != 6) return "expected a 6-byte MThd header";
  Walk w;
  w.info.format = static_cast<int>(Big(data + 8, 2));
  const uint32_t count = Big(data + 10, 2), division = Big(data + 12, 2);
  if (w.info.format > 1) return "expected format 0 or 1";
  if (count == 0 || (w.info.format == 0 && count != 1)) return "track count does not fit the format";
  // The high bit marks SMPTE time, which Seconds() cannot convert.
  if (division == 0 || (division & 0x8000)) return "expected ticks per quarter note";
  w.info.division = static_cast<int>(division);
  size_t at = 14;
  for (uint32_t t = 0; t < count; ++t) {
    // at never passes size, thanks to the length check below, so the subtraction is sound.
    if (size - at < 8 || std::memcmp(data + at, "MTrk", 4) != 0) return "expected another MTrk chunk";
    const uint32_t len = Big(data + at + 4, 4);
    if (len > size - at - 8) return "track chunk runs past the file";
    Reader r(data + at + 8, len);
    const std::string e = Track(r, w);
    if (!e.empty()) return "track " + std::to_string(t) + ": " + e;
    at += 8 + len;
    ++w.info.tracks;
  }
  if (at != size) return "bytes after the last track";
  // Notes still sounding after the last track count as unmatched too.
  for (const auto& [slot, n] : w.held) w.info.unmatched += n;
  auto first = w.tempo.find(0);
  if (first != w.tempo.end()) w.info.firstBpm = 60e6 / first->second;
  w.info.seconds = Seconds(w);
  if (info) *info = w.info;
  return {};
}

}  // namespace tovik::soundgen
