// MidiFileWriter: collects timed events on tracks and encodes a standard MIDI file (format 1).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovik::soundgen {

class MidiFileWriter {
 public:
  explicit MidiFileWriter(int ticksPerQuarter) : division_(ticksPerQuarter) {}

  // Adds a track (the first one carries tempo and metre) and answers its index.
  int AddTrack(const std::string& name);
  // Tempo in quarter notes per minute from tick on.
  void Tempo(int track, int64_t tick, float bpm);
  // Metre numerator / 2^denominatorPower, e.g. (3, 2) for 3/4.
  void TimeSignature(int track, int64_t tick, int numerator, int denominatorPower);
  // sharps < 0 are flats.
  void KeySignature(int track, int64_t tick, int sharps, bool minor);
  void Program(int track, int64_t tick, int channel, int program);
  void Control(int track, int64_t tick, int channel, int controller, int value);
  // A note of duration ticks; key and velocity 0..127.
  void Note(int track, int64_t tick, int channel, int key, int velocity, int64_t duration);

  std::vector<uint8_t> Encode() const;

 private:
  struct Event {
    int64_t tick;
    int order;  // at one tick: meta and set-up first, then note-offs, then note-ons
    int seq;    // insertion order, so sorting is stable and the file deterministic
    std::vector<uint8_t> bytes;
  };
  struct Track {
    std::string name;
    std::vector<Event> events;
  };
  void Add(int track, int64_t tick, int order, std::vector<uint8_t> bytes);
  static std::vector<uint8_t> EncodeTrack(const Track& t);

  int division_;
  int seq_ = 0;
  std::vector<Track> tracks_;
};

}  // namespace tovik::soundgen
