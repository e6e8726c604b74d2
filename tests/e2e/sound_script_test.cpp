// End to end: effects and songs played from a scenario script, recorded with --audio-out.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/data_files.h"
#include "platform/midi_player.h"
#include "sound/memory_sound.h"
#include "tests/sound/sound_fixtures.h"

namespace tovik::test {
namespace {

namespace fs = std::filesystem;

// The recording is written under data, the same folder the test later makes its own data root, so
// MemorySound can load it by bare name.
class SoundScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tovik_e2e_sound_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "data" / "Sounds");
    fs::create_directories(dir_ / "run");
    ::chmod((dir_ / "run").c_str(), 0700);
    // 11025 frames at 22050 Hz, mono, 16 bits, at a constant level of 0.5 that the test can
    // recognise in the recording.
    Write("data/Sounds/tone.wav", MakeLevelWav(22050, 1, 16, 11025, 0.5));  // half a second
    Write("data/Sounds/song.mid", MakeMidiSong(2));
    // A dog chosen before: no first-run Kennel stops the sounds.
    std::ofstream(dir_ / "run" / "settings.ini")
        << "[Software\\Telmuri Interactive\\Tovik\\1.0]\nDoggyType = DWORD 1\n"
           "BeginTime = BYTES 00000000 00000000 0a000000 01000000 02000000 7e000000 00000000 3b000000 00000000\n";
  }
  void TearDown() override {
    // The data root outlives a test within this process, so it is put back before the folder it
    // may point to is deleted.
    SetDataRoot(".");
    fs::remove_all(dir_);
  }
  // An ofstream creates no folders, so SetUp must make them before calling this.
  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) {
    std::ofstream(dir_ / relative, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  int Run(const std::string& script) {
    std::ofstream(dir_ / "script.txt") << script;
    // The run folder serves as both runtime directory and --config, which is how the settings.ini
    // written in SetUp reaches the program.
    std::string cmd = "cd " + dir_.string() + " && env XDG_RUNTIME_DIR=" + (dir_ / "run").string() +
                      " " TOVIK_BINARY_DIR "/tovik --headless --script script.txt --data data" +
                      " --config run --audio-out data/out.wav >/dev/null 2>stderr.txt";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path dir_;
};

TEST_F(SoundScriptTest, RecordsEffectsAndMusicInStepWithVirtualTime) {
  ASSERT_EQ(Run("sound Sounds\\tone.wav\nsteps 24\nmusic Sounds\\song.mid\nseconds 2\nquit\n"), 0);
  SetDataRoot(dir_ / "data");
  MemorySound out;
  ASSERT_EQ(out.LoadFromFile("out.wav"), 0);
  EXPECT_EQ(out.GetSampleRate(), 44100);
  EXPECT_EQ(out.IsStereo(), 1);
  // One second of steps and two of waiting: the recording is at least as long.
  EXPECT_GE(out.GetSampleCount(), 3 * 44100);
  // Stereo samples are interleaved, so s[2 * f] is the left channel of frame f.
  auto* s = reinterpret_cast<const int16_t*>(out.GetSamples());
  int effect = 0;
  // Counts frames within 0.01 of the tone's level, that is, values from 16057 to 16711 around
  // 16384. The tone's 11025 frames become 22050 at 44100 Hz; the 2048 allowed either way is about
  // 46 ms.
  for (int f = 0; f < 44100; ++f) effect += std::abs(s[2 * f] / 32768.0 - 0.5) < 0.01;
  EXPECT_NEAR(effect, 22050, 2048);  // the half-second tone, wherever in the first second
  // The song is checked only where a sound font is installed.
  if (fs::exists(GetSoundFontPath())) {
    int peak = 0;
    // Starts 0.1 s (4410 frames) into the second second, leaving the music time to begin.
    for (int f = 44100 + 4410; f < 2 * 44100; ++f) peak = std::max(peak, std::abs(int{s[2 * f]}));
    EXPECT_GT(peak, 300) << "the song is silent";
  }
}

TEST_F(SoundScriptTest, ANameThatIsNoDataFileStopsTheRun) {
  // The quit that follows would end a run that ignored the missing name, so the nonzero code must
  // come from the sound line.
  EXPECT_NE(Run("sound Sounds\\nothing.wav\nquit\n"), 0);
  std::ifstream in(dir_ / "stderr.txt");
  std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(err.find("no data file Sounds\\nothing.wav"), std::string::npos) << err;
}

}  // namespace
}  // namespace tovik::test
