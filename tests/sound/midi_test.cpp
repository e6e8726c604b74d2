// Songs: the file check, the sequencer's result codes, music in the stream and its end notice.
#include <cstdlib>

#include "sound/midi_file_check.h"
#include "sound/sound_server.h"
#include "tests/sound/sound_fixtures.h"

namespace tovik::test {
namespace {

TEST(MidiFileCheck, AcceptsSongsAndRefusesDamagedOnes) {
  // The header chunk takes 14 bytes, with format at 8, track count at 10 and division at 12. The
  // track's tag is at 14, its length at 18 and 34 bytes of events from 22, 56 in all. Numbers are
  // big-endian, unlike those in a WAV.
  const std::vector<uint8_t> good = MakeMidiSong(3);
  EXPECT_TRUE(CheckMidiFile(good, "good.mid"));
  struct Case {
    const char* what;
    int offset;  // < 0: cut that many bytes from the end
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"not a song", 0, {'R', 'I', 'F', 'F'}, "\"MThd\""},
      {"header of 2 bytes", 4, {0, 0, 0, 2}, "at least 6 bytes"},
      {"header past the end", 4, {0x7F, 0, 0, 0}, "at least 6 bytes"},
      {"format 3", 8, {0, 3}, "format 0, 1 or 2"},
      {"no tracks", 10, {0, 0}, "one track"},
      {"format 0 with two tracks", 10, {0, 2}, "one track"},
      {"division 0", 12, {0, 0}, "time division"},
      {"track past the end", 18, {0x7F, 0xFF, 0xFF, 0xFF}, "end inside the file"},
      {"track cut short", -3, {}, "end inside the file"},
      {"no track chunk", -1000, {}, "\"MThd\""},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bad = good;
    // A cut longer than the file gives an empty one: -1000 leaves 0 bytes, while -3 leaves 53 of
    // 56 and the track's stated length runs past the end.
    if (c.offset < 0) bad.resize(bad.size() > size_t(-c.offset) ? bad.size() + c.offset : 0);
    else std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + c.offset);
    LogCapture log;
    EXPECT_FALSE(CheckMidiFile(bad, "bad.mid")) << c.what;
    EXPECT_TRUE(log.Has(c.reason) && log.Has("bad.mid")) << c.what;
  }
  // The header alone is sound and announces one track, but no track chunk follows it.
  std::vector<uint8_t> header_only(good.begin(), good.begin() + 14);
  EXPECT_FALSE(CheckMidiFile(header_only, "short.mid"));
}

class MidiTest : public SoundTest {
 protected:
  // The base runs first because Write needs its folder. Without a soundfont the skip returns from
  // here, and the test body does not run.
  void SetUp() override {
    SoundTest::SetUp();
    if (!std::filesystem::exists(GetSoundFontPath())) GTEST_SKIP() << "no soundfont";
    Write("Sounds/midi1.mid", MakeMidiSong(2));  // two beats at 120 a minute: one second
    Write("Sounds/midi2.mid", MakeMidiSong(1));
    std::vector<uint8_t> broken = MakeMidiSong(2);
    // Twenty bytes keep the header whole and end halfway through the track's length field, at 18
    // to 21.
    broken.resize(20);
    Write("Sounds/broken.mid", broken);
  }
};

TEST_F(MidiTest, ResultCodes) {
  LogCapture log;
  SoundServer server;
  // The window is checked before the file: this song is good, yet the answer is about the window.
  EXPECT_EQ(server.PlayMidiFile("Sounds\\midi1.mid"), SoundServerWindow::kMidiNoWindow);
  ASSERT_EQ(server.CreateWindow(), 0);
  EXPECT_EQ(server.GetFlags() & SoundServerWindow::kWindowExists, 1);
  EXPECT_EQ(server.PlayMidiFile(nullptr), SoundServerWindow::kMidiNullPath);
  EXPECT_EQ(server.PlayMidiFile("Sounds\\nothere.mid"), SoundServerWindow::kMidiCannotOpen);
  EXPECT_EQ(server.PlayMidiFile("Sounds\\broken.mid"), SoundServerWindow::kMidiCannotOpen);
  EXPECT_EQ(server.PlayMidiFile("..\\outside.mid"), SoundServerWindow::kMidiCannotOpen);
  EXPECT_FALSE(server.IsMidiPlaying());
  // The failed attempts above must leave neither a sequencer device nor the audio stream open.
  EXPECT_EQ(server.GetOpenDeviceCount(), 0);
  EXPECT_FALSE(AudioEngine::Get().IsOpen());

  ASSERT_EQ(server.PlayMidiFile("Sounds\\midi1.mid"), SoundServerWindow::kMidiStarted);
  EXPECT_TRUE(server.IsMidiPlaying());
  EXPECT_EQ(server.PlayMidiFile("Sounds\\midi2.mid"), SoundServerWindow::kMidiAlreadyPlaying);
  EXPECT_EQ(server.GetOpenDeviceCount(), 1);
  server.SetMidiEnabled(0);
  // With music switched off the answer is kMidiStarted even while a song plays, and the device
  // count shows that no second one was opened.
  EXPECT_EQ(server.PlayMidi("Sounds\\midi2.mid"), SoundServerWindow::kMidiStarted);
  EXPECT_EQ(server.GetOpenDeviceCount(), 1);
}

TEST_F(MidiTest, SongSoundsInTheStreamAndItsEndIsNoticed) {
  SoundServer server;
  server.CreateWindow();
  ASSERT_EQ(server.PlayMidiFile("Sounds\\midi1.mid"), 0);
  int32_t first = server.GetSequencerId();
  // A notice for another device closes nothing and leaves the song playing.
  {
    LogCapture log;
    // The id is offset so that it cannot match the open device.
    server.OnMciNotify(first + 100);
    EXPECT_TRUE(log.Has("MCI Callback Error"));
  }
  EXPECT_TRUE(server.IsMidiPlaying());

  float peak = 0;
  int steps = 0;
  // Stepped at 24 a second, as the program does; a one-second song ends within two.
  while (server.IsMidiPlaying() && steps < 48) {
    // The stream moves on first, then Tick gives the server its chance to notice that the song has
    // ended.
    HeadlessAudio::Get().Advance(1.0 / 24);
    server.Tick(1.0f / 24);
    ++steps;
    // Step 12 is half a second in, where the second note begins. The pull takes extra frames from
    // the stream, so the song can end slightly before step 24.
    if (steps == 12) peak = Peak(PullLeft(2048));
  }
  EXPECT_GT(peak, 0.01f);
  EXPECT_FALSE(server.IsMidiPlaying());
  // Twenty steps are about 0.83 s: a song cut off early fails here, with some room left for the
  // extra pull.
  EXPECT_GE(steps, 20);
  EXPECT_EQ(server.GetOpenDeviceCount(), 0);
  // The next song starts, under a new device id.
  ASSERT_EQ(server.PlayMidiFile("Sounds\\midi2.mid"), 0);
  // With a new id, a late notice for the old song cannot match the new one.
  EXPECT_NE(server.GetSequencerId(), first);
}

// The variable is set in the body, after SetUp has looked for the real soundfont; set earlier, it
// would make SetUp skip the test.
TEST_F(MidiTest, WithoutASoundfontSongsAreRefusedWithOneLine) {
  ::setenv("TOVIK_SOUNDFONT", (root_ / "none.sf2").c_str(), 1);
  LogCapture log;
  SoundServer server;
  server.CreateWindow();
  EXPECT_EQ(server.PlayMidiFile("Sounds\\midi1.mid"), SoundServerWindow::kMidiCannotOpen);
  // Asked twice, so that a line logged on each attempt would show in the count below.
  EXPECT_EQ(server.PlayMidiFile("Sounds\\midi1.mid"), SoundServerWindow::kMidiCannotOpen);
  ::unsetenv("TOVIK_SOUNDFONT");
  int lines = 0;
  // Each line adds 1 if it mentions the soundfont, however often it does so.
  for (const std::string& l : log.lines) lines += l.find("soundfont") != std::string::npos;
  EXPECT_LE(lines, 1);
  EXPECT_FALSE(server.IsMidiPlaying());
  // Effects are not affected.
  Write("Sounds/a.wav", MakeLevelWav(11025, 1, 8, 100, 0.5));
  EXPECT_EQ(server.PlayWAV("Sounds\\a.wav", 1), 0);
}

}  // namespace
}  // namespace tovik::test
