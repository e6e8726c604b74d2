// WaveSound and Mixer: the start rules, failures and log texts the server relies on.
#include "sound/wave_sound.h"

#include "tests/sound/sound_fixtures.h"

namespace tovik::test {
namespace {

class WaveSoundTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    // A ramp over 4000 frames: a pulled value says where in the sound the stream is.
    Write("Sounds/ramp.wav", MakeWav(44100, 1, 16, 4000, [](int f, int) { return f / 4000.0; }));
  }
};

TEST_F(WaveSoundTest, MixerOpensTheStreamAgainOnASecondInitialize) {
  LogCapture log;
  AudioEngine& engine = AudioEngine::Get();
  int opened = engine.GetOpenCount();
  {
    Mixer mixer;
    EXPECT_EQ(mixer.Initialize(), 0);
    EXPECT_EQ(mixer.Initialize(), 0);
    EXPECT_TRUE(mixer.IsInitialized());
    EXPECT_EQ(engine.GetOpenCount(), opened + 2);
  }
  EXPECT_FALSE(engine.IsOpen());
  EXPECT_TRUE(log.Has("Mixer Created"));
  EXPECT_TRUE(log.Has("Mixier initialized"));
}

TEST_F(WaveSoundTest, WithoutADeviceNothingPlays) {
  SetAudioOutputMaker(nullptr);
  LogCapture log;
  Mixer mixer;
  EXPECT_EQ(mixer.Initialize(), 1);
  EXPECT_TRUE(log.Has("DirectSoundCreate No driver available. Report to Qo"));
  EXPECT_TRUE(log.Has("Can't Initialize Direct Sound"));
  WaveSound s;
  ASSERT_EQ(s.Load("Sounds\\ramp.wav"), 0);
  EXPECT_EQ(s.Initialize(&mixer), 1);
  EXPECT_EQ(s.Initialize(nullptr), 1);
  EXPECT_EQ(s.StartPlayback(0), 1);
  EXPECT_EQ(s.StartPlayback(1), 1);
}

TEST_F(WaveSoundTest, StartPlaybackPlaysOnceAndRestartsOnRequest) {
  Mixer mixer;
  ASSERT_EQ(mixer.Initialize(), 0);
  WaveSound s;
  ASSERT_EQ(s.Load("Sounds\\ramp.wav"), 0);
  ASSERT_EQ(s.Initialize(&mixer), 0);
  EXPECT_NEAR(s.GetBufferDuration(), 4000.0f / 44100, 1e-6);
  EXPECT_EQ(s.StartPlayback(0), 0);
  PullLeft(1000);
  // Already playing: refused, and the sound goes on where it was.
  EXPECT_EQ(s.StartPlayback(0), 1);
  EXPECT_NEAR(PullLeft(1)[0], 0.25, 0.001);
  EXPECT_EQ(s.StartPlayback(1), 0);
  EXPECT_NEAR(PullLeft(1)[0], 0.0, 0.001);
  EXPECT_EQ(s.StartPlayback(7), 1);
  s.Stop();
  EXPECT_EQ(Peak(PullLeft(100)), 0.0f);
  // Ended or stopped, mode 0 starts from the beginning again.
  EXPECT_EQ(s.StartPlayback(0), 0);
  EXPECT_NEAR(PullLeft(1)[0], 0.0, 0.001);
  EXPECT_EQ(s.PlayLoop(), 0);
  PullLeft(9000);
  EXPECT_GT(Peak(PullLeft(4000)), 0.9f);
}

TEST_F(WaveSoundTest, LoadFailuresAreLoggedAndForgetTheOldSound) {
  LogCapture log;
  Mixer mixer;
  ASSERT_EQ(mixer.Initialize(), 0);
  WaveSound s;
  EXPECT_EQ(s.Load(nullptr), 1);
  EXPECT_TRUE(log.Has("WaveSound::Load bad filename"));
  EXPECT_EQ(s.GetPath(), nullptr);
  ASSERT_EQ(s.Load("Sounds\\ramp.wav"), 0);
  ASSERT_EQ(s.Initialize(&mixer), 0);
  // The name is kept; the previous sound is not played under it.
  EXPECT_EQ(s.Load("Sounds\\gone.wav"), 1);
  EXPECT_TRUE(log.Has("Error opening file : Sounds\\gone.wav"));
  EXPECT_STREQ(s.GetPath(), "Sounds\\gone.wav");
  EXPECT_EQ(s.StartPlayback(0), 1);

  // An empty sound has nothing to put in a buffer.
  Write("Sounds/empty.wav", MakeLevelWav(11025, 1, 8, 0, 0));
  ASSERT_EQ(s.Load("Sounds\\empty.wav"), 0);
  EXPECT_EQ(s.Initialize(&mixer), 1);
  EXPECT_TRUE(log.Has("CreateSoundBuffer Invalid parameter. Report to Qo Software"));
}

TEST_F(WaveSoundTest, PlaySoundChannelPlaysOneImageAtATime) {
  MemorySound a;
  ASSERT_EQ(a.LoadFromFile("Sounds\\ramp.wav"), 0);
  EXPECT_EQ(a.Play(), 0);
  EXPECT_TRUE(AudioEngine::Get().IsOpen());
  EXPECT_NEAR(PullLeft(2001)[2000], 0.5, 0.001);
  // A new image replaces the old one; changing a sound's image stops the channel.
  EXPECT_EQ(a.PlayLoop(), 0);
  EXPECT_NEAR(PullLeft(1)[0], 0.0, 0.001);
  a.Allocate(0);
  EXPECT_FALSE(AudioEngine::Get().IsOpen());
  EXPECT_EQ(a.Play(), 1);
}

}  // namespace
}  // namespace tovik::test

namespace tovik::test {
namespace {

// A sound made under a stream that has since closed must not reach into the next stream,
// whose buffers may sit in the same slots.
TEST_F(WaveSoundTest, ASoundOfAClosedStreamLeavesTheNextStreamAlone) {
  LogCapture log;
  auto first = std::make_unique<Mixer>();
  ASSERT_EQ(first->Initialize(), 0);
  auto old = std::make_unique<WaveSound>();
  ASSERT_EQ(old->Load("Sounds\\ramp.wav"), 0);
  ASSERT_EQ(old->Initialize(first.get()), 0);
  first.reset();

  Mixer second;
  ASSERT_EQ(second.Initialize(), 0);
  WaveSound fresh;
  ASSERT_EQ(fresh.Load("Sounds\\ramp.wav"), 0);
  ASSERT_EQ(fresh.Initialize(&second), 0);
  EXPECT_EQ(old->StartPlayback(0), 1);
  EXPECT_TRUE(log.Has("GetStatus: invalid parameter or unknown error"));
  EXPECT_EQ(fresh.StartPlayback(0), 0);
  old->Stop();
  old.reset();
  EXPECT_GT(Peak(PullLeft(2000)), 0.4f);
}

}  // namespace
}  // namespace tovik::test
