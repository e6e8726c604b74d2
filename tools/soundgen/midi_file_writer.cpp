// MidiFileWriter: delta-time encoding, running order of events and the chunk layout.
#include "tools/soundgen/midi_file_writer.h"

#include <algorithm>
#include <cmath>

namespace tovik::soundgen {
namespace {

// Turns timed calls into a format 1 MIDI image. Each event call packs its message bytes and hands
// them to Add, which stamps tick, order and a running sequence number; Encode then writes the
// header and one length-prefixed chunk per track. AddTrack has to come first, since it answers the
// track index the other calls need. Ticks stay absolute until EncodeTrack sorts them and writes
// differences.
void PutVarLen(std::vector<uint8_t>& b, uint32_t v) {
  uint8_t tmp[5];
  int n = 0;
  do {
    tmp[n++] = static_cast<uint8_t>(v & 0x7F);
    // Groups come out lowest first, so they are pushed in reverse with the top bit set on all but
    // the last: 200 splits into 0x48 and 1 and is written 0x81 0x48.
    v >>= 7;
  } while (v);
  while (n--) b.push_back(static_cast<uint8_t>(tmp[n] | (n ? 0x80 : 0)));
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
}

uint8_t Clamp7(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 127)); }

}  // namespace

int MidiFileWriter::AddTrack(const std::string& name) {
  tracks_.push_back({name, {}});
  return static_cast<int>(tracks_.size()) - 1;
}

void MidiFileWriter::Add(int track, int64_t tick, int order, std::vector<uint8_t> bytes) {
  // at() throws for an index AddTrack never gave; negative ticks move to 0.
  tracks_.at(static_cast<size_t>(track)).events.push_back({std::max<int64_t>(0, tick), order, seq_++, std::move(bytes)});
}

void MidiFileWriter::Tempo(int track, int64_t tick, float bpm) {
  // Microseconds per quarter note: 120 bpm gives 500000, stored as 07 A1 20.
  const uint32_t us = static_cast<uint32_t>(std::lround(60000000.0 / bpm));
  Add(track, tick, 0, {0xFF, 0x51, 0x03, uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)});
}

void MidiFileWriter::TimeSignature(int track, int64_t tick, int numerator, int denominatorPower) {
  Add(track, tick, 0, {0xFF, 0x58, 0x04, uint8_t(numerator), uint8_t(denominatorPower), 24, 8});
}

void MidiFileWriter::KeySignature(int track, int64_t tick, int sharps, bool minor) {
  Add(track, tick, 0, {0xFF, 0x59, 0x02, static_cast<uint8_t>(static_cast<int8_t>(sharps)), uint8_t(minor ? 1 : 0)});
}

void MidiFileWriter::Program(int track, int64_t tick, int channel, int program) {
  Add(track, tick, 0, {uint8_t(0xC0 | (channel & 15)), Clamp7(program)});
}

void MidiFileWriter::Control(int track, int64_t tick, int channel, int controller, int value) {
  Add(track, tick, 0, {uint8_t(0xB0 | (channel & 15)), Clamp7(controller), Clamp7(value)});
}

void MidiFileWriter::Note(int track, int64_t tick, int channel, int key, int velocity, int64_t duration) {
  // A note-on with velocity 0 would read as a release, hence the floor of 1.
  Add(track, tick, 2, {uint8_t(0x90 | (channel & 15)), Clamp7(key), uint8_t(std::clamp(velocity, 1, 127))});
  // At least one tick long, because at an equal tick the release would sort ahead of its own
  // note-on.
  Add(track, tick + std::max<int64_t>(1, duration), 1, {uint8_t(0x80 | (channel & 15)), Clamp7(key), 0x40});
}

std::vector<uint8_t> MidiFileWriter::EncodeTrack(const Track& t) {
  std::vector<Event> ev = t.events;
  std::sort(ev.begin(), ev.end(), [](const Event& a, const Event& b) {
    if (a.tick != b.tick) return a.tick < b.tick;
    // A release ahead of a note-on at the same tick lets a repeated key sound again instead of
    // being cut off.
    if (a.order != b.order) return a.order < b.order;
    return a.seq < b.seq;
  });
  std::vector<uint8_t> body;
  PutVarLen(body, 0);
  body.insert(body.end(), {0xFF, 0x03});
  PutVarLen(body, static_cast<uint32_t>(t.name.size()));
  body.insert(body.end(), t.name.begin(), t.name.end());
  int64_t now = 0;
  for (const Event& e : ev) {
    PutVarLen(body, static_cast<uint32_t>(e.tick - now));
    now = e.tick;
    body.insert(body.end(), e.bytes.begin(), e.bytes.end());
  }
  body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
  std::vector<uint8_t> chunk = {'M', 'T', 'r', 'k'};
  // The length covers the body with its end marker, not the eight header bytes.
  Put32(chunk, static_cast<uint32_t>(body.size()));
  chunk.insert(chunk.end(), body.begin(), body.end());
  return chunk;
}

std::vector<uint8_t> MidiFileWriter::Encode() const {
  std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
  out.push_back(static_cast<uint8_t>(tracks_.size() >> 8));
  out.push_back(static_cast<uint8_t>(tracks_.size()));
  out.push_back(static_cast<uint8_t>(division_ >> 8));
  out.push_back(static_cast<uint8_t>(division_));
  for (const Track& t : tracks_) {
    const std::vector<uint8_t> chunk = EncodeTrack(t);
    out.insert(out.end(), chunk.begin(), chunk.end());
  }
  return out;
}

}  // namespace tovik::soundgen
