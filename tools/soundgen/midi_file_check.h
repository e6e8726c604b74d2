// Checking that a file image is a well-formed standard MIDI file, and summarising what it plays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

namespace tovik::soundgen {

struct MidiFileInfo {
  int format = -1;
  int tracks = 0;
  int division = 0;           // ticks per quarter note
  int notes = 0;              // note-ons with a velocity
  int unmatched = 0;          // note-ons never released plus note-offs of silent keys
  double seconds = 0.0;       // time of the last event, through the tempo map
  double firstBpm = 120.0;    // tempo at tick 0
  int meterNumerator = 0;     // of the first time signature, 0 if none
  int meterDenominator = 0;
  int keySharps = 0;
  std::set<int> programs;     // General MIDI programs chosen
};

// Empty when the image is a format 0 or 1 file with metrical time whose every chunk and event
// is complete and ends where it says; otherwise what is wrong. Fills info when given.
std::string CheckStandardMidi(const uint8_t* data, size_t size, MidiFileInfo* info);

}  // namespace tovik::soundgen
