// The mixer renders into memory: sums, clipping, resampling, loops, restarts, stops, status.
#include "sound/audio_engine.h"

#include "sound/memory_sound.h"
#include "sound/sound_buffer.h"
#include "tests/sound/sound_fixtures.h"

namespace tovik::test {
namespace {

class EngineTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    ASSERT_TRUE(engine().Acquire());
  }
  void TearDown() override {
    for (int s : slots_) engine().DestroyBuffer(s);
    engine().Release();
    SoundTest::TearDown();
  }
  AudioEngine& engine() { return AudioEngine::Get(); }
  // A buffer holding the samples of a canonical WAV image made by the fixtures.
  int Buffer(const std::vector<uint8_t>& wav) {
    PcmFormat format{static_cast<int32_t>(wav[24] | wav[25] << 8 | wav[26] << 16), wav[22],
                     wav[34]};
    int slot = engine().CreateBuffer(format, static_cast<uint32_t>(wav.size() - 44));
    EXPECT_GE(slot, 0);
    std::memcpy(engine().GetBufferData(slot), wav.data() + 44, wav.size() - 44);
    slots_.push_back(slot);
    return slot;
  }
  std::vector<int> slots_;
};

TEST_F(EngineTest, MixesBuffersAndClipsTheSum) {
  struct Case {
    double a, b, expected;
  } cases[] = {{0.25, 0.5, 0.75}, {-0.25, 0.5, 0.25}, {0.75, 0.75, 32767 / 32768.0},
               {-0.75, -0.75, -1.0}};
  for (const Case& c : cases) {
    int a = Buffer(MakeLevelWav(44100, 1, 16, 1000, c.a));
    int b = Buffer(MakeLevelWav(44100, 2, 16, 1000, c.b));
    engine().Play(a, false);
    engine().Play(b, false);
    std::vector<float> left = PullLeft(500);
    EXPECT_NEAR(left[100], c.expected, 1.0 / 16384) << c.a << " + " << c.b;
    engine().Stop(a);
    engine().Stop(b);
  }
}

TEST_F(EngineTest, ResamplesEveryRateAndSampleSizeToTheStreamRate) {
  struct Case {
    int rate, channels, bits;
  } cases[] = {{11025, 1, 8}, {22050, 2, 8}, {44100, 1, 16}, {22050, 2, 16}, {11025, 2, 16}};
  for (const Case& c : cases) {
    const int frames = 441;
    int slot = Buffer(MakeLevelWav(c.rate, c.channels, c.bits, frames, 0.5));
    engine().Play(slot, false);
    std::vector<float> left = PullLeft(44100 / 10 + 2000);
    int sounding = 0;
    for (float v : left) sounding += std::abs(v - 0.5f) < 0.01f;
    // The sound lasts as long at the stream's rate as at its own.
    int expected = frames * 44100 / c.rate;
    EXPECT_NEAR(sounding, expected, 2) << c.rate << " Hz, " << c.bits << " bits";
    EXPECT_FALSE(engine().IsPlaying(slot));
  }
}

TEST_F(EngineTest, LoopsRestartsAndStops) {
  // A ramp shows where in the sound the stream is.
  const int frames = 1000;
  int slot = Buffer(MakeWav(44100, 1, 16, frames, [](int f, int) { return f / 1000.0; }));
  engine().Play(slot, true);
  EXPECT_TRUE(engine().IsLooping(slot));
  std::vector<float> left = PullLeft(2500);
  EXPECT_NEAR(left[999], 0.999, 0.001);
  EXPECT_NEAR(left[1000], 0.0, 0.001);  // wrapped round
  EXPECT_NEAR(left[2400], 0.4, 0.001);
  EXPECT_TRUE(engine().IsPlaying(slot));

  // A restart begins again at the first frame, a stop silences at once.
  engine().Rewind(slot);
  engine().Play(slot, false);
  EXPECT_NEAR(PullLeft(10)[0], 0.0, 0.001);
  engine().Stop(slot);
  EXPECT_FALSE(engine().IsPlaying(slot));
  EXPECT_EQ(Peak(PullLeft(100)), 0.0f);
  // Playing again after a stop goes on from where it stopped.
  engine().Play(slot, false);
  EXPECT_NEAR(PullLeft(1)[0], 0.01, 0.001);
}

TEST_F(EngineTest, StatusFollowsTheStreamAndAnEndedSoundStaysEnded) {
  int slot = Buffer(MakeLevelWav(44100, 1, 16, 300, 0.5));
  engine().Play(slot, false);
  // Before the stream has taken the request, the request is the answer.
  EXPECT_TRUE(engine().IsPlaying(slot));
  PullLeft(200);
  EXPECT_TRUE(engine().IsPlaying(slot));
  PullLeft(200);
  EXPECT_FALSE(engine().IsPlaying(slot));
  // A change of gain after the end does not bring the sound back.
  engine().SetGains(slot, 0.5f, 0.5f);
  EXPECT_FALSE(engine().IsPlaying(slot));
  EXPECT_EQ(Peak(PullLeft(300)), 0.0f);
  EXPECT_FALSE(engine().IsPlaying(slot));
}

// Blocks nobody hears are skipped, not mixed: afterwards every buffer is where mixing would
// have left it, so what follows is the same to the sample, ended and looping sounds alike.
TEST_F(EngineTest, SkippedBlocksLeaveEverySoundWhereMixingWould) {
  auto start = [&] {
    for (int s : slots_) engine().DestroyBuffer(s);
    slots_.clear();
    int ends = Buffer(MakeWav(11025, 1, 8, 700, [](int f, int) { return (f % 50) / 60.0; }));
    int loops = Buffer(MakeWav(22050, 2, 16, 333, [](int f, int c) { return (f % 97) / (c ? 120.0 : 99.0); }));
    int odd = Buffer(MakeWav(8000, 1, 16, 17, [](int f, int) { return f / 20.0 - 0.4; }));
    engine().Play(ends, false);
    engine().Play(loops, true);
    engine().Play(odd, true);
    return std::vector<int>{ends, loops, odd};
  };
  const int kBlock = HeadlessAudio::kBufferFrames;
  std::vector<int16_t> heard(2 * kBlock);
  for (int skipped : {1, 2, 5}) {
    std::vector<int> a = start();
    HeadlessAudio::Get().Pull(skipped * kBlock);
    std::span<const int16_t> mixed = HeadlessAudio::Get().Pull(kBlock);
    std::vector<int16_t> want(mixed.begin(), mixed.end());
    std::vector<bool> playing_want;
    for (int s : a) playing_want.push_back(engine().IsPlaying(s));
    std::vector<int> b = start();
    for (int i = 0; i < skipped; ++i) engine().SkipAudio(kBlock);
    engine().RenderAudio(heard.data(), kBlock);
    EXPECT_EQ(heard, want) << skipped << " blocks skipped";
    for (size_t i = 0; i < b.size(); ++i)
      EXPECT_EQ(engine().IsPlaying(b[i]), playing_want[i]) << skipped << " blocks, sound " << i;
  }
  EXPECT_FALSE(engine().IsPlaying(slots_[0]));  // the short one ended while skipped
}

// A quiet stream pauses its device once a whole silent block followed the last change, and
// any change wakes it before the next block.
TEST_F(EngineTest, TheDevicePausesWhileNothingSoundsAndWakesForTheNextSound) {
  int slot = Buffer(MakeLevelWav(44100, 1, 16, 600, 0.5));
  engine().PauseIfSilent();
  EXPECT_FALSE(engine().IsPaused());  // no block rendered since the buffer came
  PullLeft(512);
  engine().PauseIfSilent();
  EXPECT_TRUE(engine().IsPaused());
  engine().Play(slot, false);
  EXPECT_FALSE(engine().IsPaused());
  PullLeft(512);
  engine().PauseIfSilent();
  EXPECT_FALSE(engine().IsPaused());  // still sounding
  PullLeft(512);                       // ends inside this block: not a silent one
  engine().PauseIfSilent();
  EXPECT_FALSE(engine().IsPaused());
  PullLeft(512);
  engine().PauseIfSilent();
  EXPECT_TRUE(engine().IsPaused());
}

TEST_F(EngineTest, DestroyingAPlayingBufferSilencesItSafely) {
  int slot = Buffer(MakeLevelWav(22050, 2, 16, 20000, 0.5));
  engine().Play(slot, true);
  PullLeft(100);
  engine().DestroyBuffer(slot);
  slots_.clear();
  EXPECT_EQ(Peak(PullLeft(1000)), 0.0f);
  // The slot is free for the next buffer, which starts clean.
  int again = Buffer(MakeLevelWav(44100, 1, 8, 100, -0.5));
  EXPECT_EQ(again, slot);
  EXPECT_FALSE(engine().IsPlaying(again));
}

TEST_F(EngineTest, VolumeAndPanAttenuateInDecibels) {
  struct Case {
    int32_t volume, pan;
    float left, right;
  } cases[] = {{0, 0, 0.5f, 0.5f},       {-600, 0, 0.25f, 0.25f}, {0, 10000, 0.0f, 0.5f},
               {0, -2000, 0.5f, 0.05f},  {-10000, 0, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    std::unique_ptr<SoundBuffer> b;
    ASSERT_EQ(SoundBuffer::Create(engine(), {44100, 1, 16}, 2000, &b), kSoundOk);
    uint8_t *first, *second;
    uint32_t first_bytes, second_bytes;
    ASSERT_EQ(b->Lock(&first, &first_bytes, &second, &second_bytes), kSoundOk);
    EXPECT_EQ(first_bytes, 2000u);
    EXPECT_EQ(second, nullptr);
    auto* data = reinterpret_cast<int16_t*>(first);
    for (int i = 0; i < 1000; ++i) data[i] = 16384;
    b->SetVolume(c.volume);
    b->SetPan(c.pan);
    b->Play(0);
    std::span<const int16_t> s = HeadlessAudio::Get().Pull(100);
    EXPECT_NEAR(s[100] / 32768.0f, c.left, 0.003f) << c.volume << " " << c.pan;
    EXPECT_NEAR(s[101] / 32768.0f, c.right, 0.003f) << c.volume << " " << c.pan;
  }
}

TEST_F(EngineTest, RefusesBuffersItCannotHold) {
  std::unique_ptr<SoundBuffer> b;
  EXPECT_EQ(SoundBuffer::Create(engine(), {44100, 3, 16}, 600, &b), kSoundBadFormat);
  EXPECT_EQ(SoundBuffer::Create(engine(), {44100, 1, 16}, 1, &b), kSoundInvalidArgument);
  std::vector<std::unique_ptr<SoundBuffer>> all(AudioEngine::kMaxBuffers);
  for (auto& one : all) ASSERT_EQ(SoundBuffer::Create(engine(), {11025, 1, 8}, 4, &one), kSoundOk);
  EXPECT_EQ(SoundBuffer::Create(engine(), {11025, 1, 8}, 4, &b), kSoundAllocated);
}

}  // namespace
}  // namespace tovik::test

namespace tovik::test {
namespace {

TEST_F(EngineTest, HeadlessRecordingIsACanonicalWavOfWhatWasPulled) {
  int slot = Buffer(MakeLevelWav(11025, 1, 16, 2205, 0.5));  // 0.2 s
  engine().Play(slot, false);
  ASSERT_TRUE(HeadlessAudio::Get().SetOutputFile(root_ / "Sounds" / "rec.wav"));
  for (int step = 0; step < 12; ++step) HeadlessAudio::Get().Advance(1.0 / 24);  // 0.5 s
  HeadlessAudio::Get().CloseOutputFile();
  MemorySound rec;
  ASSERT_EQ(rec.LoadFromFile("Sounds\\rec.wav"), 0);
  EXPECT_EQ(rec.GetSampleRate(), 44100);
  EXPECT_EQ(rec.IsStereo(), 1);
  EXPECT_EQ(rec.GetBits(), 16);
  EXPECT_EQ(rec.GetSampleCount(), 22050);
  auto* s = reinterpret_cast<const int16_t*>(rec.GetSamples());
  EXPECT_NEAR(s[2 * 100] / 32768.0, 0.5, 0.001);
  EXPECT_NEAR(s[2 * 8819] / 32768.0, 0.5, 0.001);  // the last frame of the effect
  EXPECT_EQ(s[2 * 8820], 0);
}

}  // namespace
}  // namespace tovik::test
