// The SDL stream: effects and a song play to their end on SDL's own audio thread.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/sdl/sdl_audio_output.h"
#include "sound/sound_server.h"
#include "tests/sound/sound_fixtures.h"

namespace tovik::test {
namespace {

class SdlAudioTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    // The dummy driver keeps a device's pace without making a sound.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    InstallSdlAudio();
  }
  void TearDown() override {
    HeadlessAudio::Get().Install();
    SoundTest::TearDown();
  }
  template <typename Done>
  static bool WaitFor(Done done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
};

TEST_F(SdlAudioTest, EffectsAndSongsRunToTheirEnd) {
  Write("Sounds/short.wav", MakeLevelWav(22050, 2, 16, 2205, 0.3));  // 0.1 s
  Write("Sounds/midi1.mid", MakeMidiSong(1));                         // 0.5 s
  SoundServer server;
  server.CreateWindow();
  ASSERT_EQ(server.PlayWAV("Sounds\\short.wav", 1), 0);
  ASSERT_TRUE(AudioEngine::Get().IsOpen());
  EXPECT_GT(AudioEngine::Get().GetRate(), 0);
  EXPECT_EQ(server.PlayWAV("Sounds\\short.wav", 1), 1);
  WaveSound* s = server.FindSound("Sounds\\short.wav");
  ASSERT_NE(s, nullptr);
  // Once the effect has ended on the audio thread, mode 0 starts it again.
  EXPECT_TRUE(WaitFor([&] { return s->StartPlayback(0) == 0; }));
  if (std::filesystem::exists(GetSoundFontPath())) {
    ASSERT_EQ(server.PlayMidiFile("Sounds\\midi1.mid"), 0);
    EXPECT_TRUE(WaitFor([&] {
      server.Tick(1.0f / 24);
      return !server.IsMidiPlaying();
    }));
  }
}

}  // namespace
}  // namespace tovik::test
