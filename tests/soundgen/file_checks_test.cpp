// The WAV and MIDI checkers the sound tests rely on: they must refuse what is damaged.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tools/soundgen/midi_file_check.h"
#include "tools/soundgen/midi_file_writer.h"
#include "tools/soundgen/wave_file_check.h"
#include "tools/soundgen/wave_file_writer.h"

namespace tovik::soundgen {
namespace {

// Tests two checkers from both sides: good files must give an empty message and the right details,
// and files spoiled in one respect must be refused. A WAV refusal may carry any message, while a
// MIDI refusal must also contain the expected reason. Good files come from the writers, or from
// FileWithTrack where a test needs exact control of the raw track bytes. The setters patch WAV
// header fields low byte first, in bytes that must already exist.
void Set16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
// The low half goes first, so 0x12345678 is stored as 78 56 34 12.
void Set32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  Set16(b, at, v & 0xFFFF);
  Set16(b, at + 2, v >> 16);
}

TEST(WaveFileCheck, AcceptsTheWritersFilesAndRefusesLyingHeaders) {
  SampleBuffer s(0.01f);
  // A sawtooth from -0.5 up to 0.45, repeating every 20 samples. Sample 5 is 0.5 * -5 / 10 =
  // -0.25, away from zero, so a wrong sign or scale shows up in the comparison below.
  for (int i = 0; i < s.Size(); ++i) s[i] = 0.5f * ((i % 20) - 10) / 10.0f;
  const std::vector<uint8_t> good = EncodeWave(s);
  WaveFileInfo info;
  ASSERT_EQ(CheckCanonicalWave(good.data(), good.size(), &info), "");
  ASSERT_EQ(info.samples.size(), static_cast<size_t>(s.Size()));
  // One step of a 16-bit sample is about 0.00003, so the tolerance covers rounding and little
  // more.
  EXPECT_NEAR(info.samples[5], s[5], 1e-4f);

  // The offsets are those of a 44-byte header: 4 RIFF size, 16 fmt size, 20 format, 24 rate, 32
  // block align, 40 data size. A RIFF size of 36 would suit a file with no samples. The odd-size
  // case adds a byte and then corrects both sizes, so oddness is the only thing left to refuse.
  const struct {
    const char* what;
    void (*damage)(std::vector<uint8_t>&);
  } kCases[] = {
      {"data size beyond the file", [](std::vector<uint8_t>& b) { Set32(b, 40, 1u << 30); }},
      {"block align 0", [](std::vector<uint8_t>& b) { Set16(b, 32, 0); }},
      {"rate 0", [](std::vector<uint8_t>& b) { Set32(b, 24, 0); }},
      {"rate of billions", [](std::vector<uint8_t>& b) { Set32(b, 24, 4000000000u); }},
      {"fmt of 18 bytes", [](std::vector<uint8_t>& b) { Set32(b, 16, 18); }},
      {"float samples", [](std::vector<uint8_t>& b) { Set16(b, 20, 3); }},
      {"not RIFF", [](std::vector<uint8_t>& b) { std::memcpy(b.data(), "RIFX", 4); }},
      {"RIFF size off", [](std::vector<uint8_t>& b) { Set32(b, 4, 36); }},
      {"truncated header", [](std::vector<uint8_t>& b) { b.resize(43); }},
      {"odd data size", [](std::vector<uint8_t>& b) { b.push_back(0); Set32(b, 40, uint32_t(b.size() - 44)); Set32(b, 4, uint32_t(b.size() - 8)); }},
  };
  for (const auto& c : kCases) {
    // A fresh copy for each case keeps one kind of damage from hiding another.
    std::vector<uint8_t> b = good;
    c.damage(b);
    EXPECT_NE(CheckCanonicalWave(b.data(), b.size(), nullptr), "") << c.what;
  }
}

std::vector<uint8_t> SmallSong() {
  MidiFileWriter w(480);
  const int t0 = w.AddTrack("Tempo");
  w.Tempo(t0, 0, 120.0f);
  w.TimeSignature(t0, 0, 3, 2);
  const int t1 = w.AddTrack("Tune");
  w.Program(t1, 0, 0, 40);
  w.Note(t1, 0, 0, 60, 90, 480);
  w.Note(t1, 480, 0, 60, 90, 480);  // same key again: its off and the next on share a tick
  // Tempo sits on the first track and the notes on the second, so the reader has to line both up
  // by tick to time the last note.
  w.Tempo(t0, 960, 60.0f);
  w.Note(t1, 960, 0, 64, 90, 480);
  return w.Encode();
}

TEST(MidiFileCheck, ReadsTheWritersSongsThroughTheTempoMap) {
  const std::vector<uint8_t> song = SmallSong();
  MidiFileInfo info;
  ASSERT_EQ(CheckStandardMidi(song.data(), song.size(), &info), "");
  EXPECT_EQ(info.format, 1);
  EXPECT_EQ(info.tracks, 2);
  EXPECT_EQ(info.notes, 3);
  // The repeated key at tick 480 must still pair up as two separate notes.
  EXPECT_EQ(info.unmatched, 0);
  EXPECT_EQ(info.meterNumerator, 3);
  EXPECT_EQ(info.programs, std::set<int>{40});
  EXPECT_NEAR(info.seconds, 0.5 + 0.5 + 1.0, 1e-9);  // two quarters at 120, one at 60
}

// A format 0 file around one raw track body, with every length right.
std::vector<uint8_t> FileWithTrack(std::vector<uint8_t> body) {
  // The division bytes 0x01E0 make 480 ticks a quarter. Only the lowest byte of the track length
  // is filled in, so a body must stay under 256 bytes; the longest here has 12.
  std::vector<uint8_t> b = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0,
                            static_cast<uint8_t>(body.size())};
  for (uint8_t x : body) b.push_back(x);
  return b;
}

TEST(MidiFileCheck, RefusesDamagedTracksWithTheReason) {
  const std::vector<uint8_t> end = {0x00, 0xFF, 0x2F, 0x00};
  // Adds the end marker unless the case is about a track that stops early.
  auto with = [&](std::vector<uint8_t> events, bool ended = true) {
    if (ended) events.insert(events.end(), end.begin(), end.end());
    return FileWithTrack(events);
  };
  // Running status carries the note-off (a note-on of velocity 0) of the good track.
  const std::vector<uint8_t> good = with({0x00, 0x90, 60, 100, 0x60, 60, 0});
  MidiFileInfo info;
  ASSERT_EQ(CheckStandardMidi(good.data(), good.size(), &info), "");
  EXPECT_EQ(info.notes, 1);
  EXPECT_EQ(info.unmatched, 0);

  // The cut-short case must go without the end marker: its leading zero would be read as the
  // missing velocity. In the four-byte case the delta time has four continuation bytes and then a
  // fifth byte.
  const struct {
    std::vector<uint8_t> file;
    const char* reason;
  } kCases[] = {
      {with({0x00, 60, 100}), "without a status"},
      {with({0x00, 0x90, 0x90, 100}), "high bit"},
      {with({0x80, 0x80, 0x80, 0x80, 0x00, 0x90, 60, 100}), "four bytes"},
      {with({0x00, 0xFF, 0x01, 0x7F, 'a'}, false), "past the track"},
      {with({0x00, 0x90, 60, 100}, false), "no end-of-track"},
      {FileWithTrack({0x00, 0xFF, 0x2F, 0x00, 0x00, 0x90, 60, 100}), "after the end"},
      {with({0x00, 0xFF, 0x51, 0x03, 0, 0, 0}), "tempo of zero"},
      {with({0x00, 0x90, 60}, false), "cut short"},
  };
  for (const auto& c : kCases) {
    // Matching part of the message proves the file was refused for this damage and not for some
    // other slip in the test bytes.
    EXPECT_NE(CheckStandardMidi(c.file.data(), c.file.size(), nullptr).find(c.reason), std::string::npos) << c.reason;
  }
}

TEST(MidiFileCheck, RefusesDamagedHeadersAndChunks) {
  const std::vector<uint8_t> good = SmallSong();
  // The file header takes bytes 0 to 13 and the first track's length starts at 18. So b[18] makes
  // that length about two billion, b[11] promises three tracks where two exist, and the high bit
  // in b[12] turns the division into a time-code format.
  const struct {
    const char* reason;
    void (*damage)(std::vector<uint8_t>&);
  } kCases[] = {
      {"runs past the file", [](std::vector<uint8_t>& b) { b[18] = 0x7F; }},
      {"another MTrk", [](std::vector<uint8_t>& b) { b[11] = 3; }},
      {"format 0 or 1", [](std::vector<uint8_t>& b) { b[9] = 2; }},
      {"ticks per quarter", [](std::vector<uint8_t>& b) { b[12] = 0xE7; }},
      {"after the last track", [](std::vector<uint8_t>& b) { b.push_back(0); }},
      {"MThd", [](std::vector<uint8_t>& b) { b.resize(10); }},
  };
  for (const auto& c : kCases) {
    std::vector<uint8_t> b = good;
    c.damage(b);
    EXPECT_NE(CheckStandardMidi(b.data(), b.size(), nullptr).find(c.reason), std::string::npos) << c.reason;
  }
}

}  // namespace
}  // namespace tovik::soundgen
