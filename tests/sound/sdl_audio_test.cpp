// The SDL stream: effects and a song play to their end on SDL's own audio thread.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <SDL.h>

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

// Paused, the device's thread sleeps: no callback at all; resumed, the next block comes within
// a block's time.
TEST_F(SdlAudioTest, APausedDeviceCallsNothingUntilResumed) {
  struct Counter : AudioSource {
    std::atomic<int> calls{0};
    void RenderAudio(int16_t* out, int frames) override {
      std::memset(out, 0, static_cast<size_t>(frames) * 4);
      ++calls;
    }
  } counter;
  SdlAudioOutput out;
  ASSERT_TRUE(out.Open(&counter));
  ASSERT_TRUE(WaitFor([&] { return counter.calls > 2; }));
  out.SetPaused(true);
  const int paused_at = counter.calls;
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(counter.calls, paused_at);
  out.SetPaused(false);
  EXPECT_TRUE(WaitFor([&] { return counter.calls > paused_at; }));
  // What SDL's shut-down needs first: a parked thread let go.
  out.SetPaused(true);
  const int parked_at = counter.calls;
  ReleaseParkedAudio();
  EXPECT_TRUE(WaitFor([&] { return counter.calls > parked_at; }));
  out.SetPaused(true);
  out.Close();  // closing a paused device lets its thread go first
  EXPECT_FALSE(out.IsOpen());
}

// The engine pauses the device between sounds and wakes it for each new one, over and over,
// while SDL's thread mixes: the wake never waits on the device while holding what the
// device's thread needs.
TEST_F(SdlAudioTest, TheDeviceSleepsBetweenSoundsAndWakesForEach) {
  AudioEngine& engine = AudioEngine::Get();
  ASSERT_TRUE(engine.Acquire());
  PcmFormat format{44100, 1, 16};
  const int slot = engine.CreateBuffer(format, 2 * 300);
  ASSERT_GE(slot, 0);
  std::memset(engine.GetBufferData(slot), 0, 2 * 300);
  int paused = 0;
  for (int round = 0; round < 30; ++round) {
    engine.Rewind(slot);
    engine.Play(slot, false);
    EXPECT_FALSE(engine.IsPaused());
    if (WaitFor([&] {
          engine.PauseIfSilent();
          return engine.IsPaused();
        }))
      ++paused;
  }
  EXPECT_EQ(paused, 30);
  engine.DestroyBuffer(slot);
  engine.Release();
}

// Buffers made, played and dropped while SDL's thread mixes them: a sample freed too early
// shows under the address sanitizer, a missed hand-over under the thread sanitizer.
TEST_F(SdlAudioTest, BuffersComeAndGoWhileTheStreamMixes) {
  AudioEngine& engine = AudioEngine::Get();
  ASSERT_TRUE(engine.Acquire());
  std::vector<int> live;
  uint32_t seed = 3;
  auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  for (int round = 0; round < 400; ++round) {
    if (live.size() < 40 && next() % 3 != 0) {
      PcmFormat format{next() % 2 ? 11025 : 44100, 1 + static_cast<int>(next() % 2), next() % 2 ? 8 : 16};
      uint32_t bytes = static_cast<uint32_t>(format.BlockAlign()) * (16 + next() % 2000);
      int slot = engine.CreateBuffer(format, bytes);
      ASSERT_GE(slot, 0);
      std::memset(engine.GetBufferData(slot), 0x40, bytes);
      engine.Play(slot, next() % 2 == 0);
      live.push_back(slot);
    } else if (!live.empty()) {
      size_t i = next() % live.size();
      if (next() % 2) engine.Rewind(live[i]);
      engine.DestroyBuffer(live[i]);
      live.erase(live.begin() + static_cast<long>(i));
    }
    if (round % 8 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (int slot : live) engine.DestroyBuffer(slot);
  engine.Release();
  EXPECT_FALSE(engine.IsOpen());
}

// Without a sound device the stream runs silently on the main thread: no frame passes until a
// step lets the time go by, then as many as that time holds; paused, none; effects still end.
TEST_F(SdlAudioTest, WithoutADeviceTheFramesPassOnTheMainThread) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);  // an earlier test may have left the dummy driver up
  struct Counter : AudioSource {
    int rendered = 0;
    int64_t skipped = 0;
    void RenderAudio(int16_t*, int) override { ++rendered; }
    void SkipAudio(int frames) override { skipped += frames; }
  } counter;
  SdlAudioOutput out;
  ASSERT_TRUE(out.Open(&counter));
  EXPECT_TRUE(out.IsSilent());
  EXPECT_EQ(out.GetRate(), SdlAudioOutput::kWantedRate);
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  EXPECT_EQ(counter.skipped, 0);
  out.Service();
  // 120 ms and more at 44100 frames a second, give or take the counter's millisecond.
  EXPECT_GE(counter.skipped, 44100 * 119 / 1000);
  EXPECT_LT(counter.skipped, 44100 * 5);
  out.SetPaused(true);
  const int64_t paused_at = counter.skipped;
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  out.Service();
  EXPECT_EQ(counter.skipped, paused_at);
  out.SetPaused(false);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  out.Service();
  EXPECT_GT(counter.skipped, paused_at);
  EXPECT_LT(counter.skipped - paused_at, 44100 * 60 / 1000);  // the paused time did not pass
  EXPECT_EQ(counter.rendered, 0);
  out.Close();
  EXPECT_FALSE(out.IsOpen());

  Write("Sounds/short.wav", MakeLevelWav(22050, 2, 16, 2205, 0.3));  // 0.1 s
  SoundServer server;
  server.CreateWindow();
  ASSERT_EQ(server.PlayWAV("Sounds\\short.wav", 1), 0);
  EXPECT_EQ(server.PlayWAV("Sounds\\short.wav", 1), 1);
  WaveSound* s = server.FindSound("Sounds\\short.wav");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(WaitFor([&] {
    server.Tick(1.0f / 24);
    return s->StartPlayback(0) == 0;
  }));
}

}  // namespace
}  // namespace tovik::test
