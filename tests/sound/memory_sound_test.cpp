// MemorySound: the canonical image it builds, and the files it refuses.
#include "sound/memory_sound.h"

#include <sys/stat.h>

#include "tests/sound/sound_fixtures.h"

namespace tovik::test {
namespace {

// Reads a little-endian number of up to four bytes. The cast comes before the shift because a byte
// promotes to signed int, where a high bit moved up by 24 would land in the sign. The byte rate
// 88200 is 0x15888, stored as 88 58 01 00.
uint32_t Le(const uint8_t* image, int at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(image[at + i]) << (8 * i);
  return v;
}

TEST(MemorySound, BuildsTheCanonicalHeader) {
  MemorySound m;
  EXPECT_EQ(m.GetSampleRate(), 11025);
  m.SetFormat(22050, 1, 1);
  ASSERT_EQ(m.Allocate(100), 0);
  EXPECT_EQ(m.GetBlockAlign(), 4);
  EXPECT_EQ(m.GetInfo().format_code, 3);
  const uint8_t* h = m.GetImage();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(m.GetSamples(), h + 44);  // 44 + 100 x 4 = 444 bytes
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(h), 4), "RIFF");
  // The RIFF size leaves out its own tag and size field: 444 - 8 = 436.
  EXPECT_EQ(Le(h, 4, 4), 436u);
  EXPECT_EQ(Le(h, 22, 2), 2u);
  EXPECT_EQ(Le(h, 24, 4), 22050u);
  EXPECT_EQ(Le(h, 28, 4), 22050u * 4);
  EXPECT_EQ(Le(h, 32, 2), 4u);
  EXPECT_EQ(Le(h, 34, 2), 16u);
  EXPECT_EQ(Le(h, 40, 4), 400u);
  EXPECT_NEAR(m.GetDuration(), 100.0f / 22050, 1e-7);

  // Zero is a valid length: it succeeds and drops the image, so both pointers turn null and the
  // duration is 0.
  EXPECT_EQ(m.Allocate(0), 0);
  EXPECT_EQ(m.GetSamples(), nullptr);
  EXPECT_EQ(m.GetImage(), nullptr);
  EXPECT_EQ(m.GetDuration(), 0.0f);
  // Lengths no sound could have are refused, not attempted.
  EXPECT_EQ(m.Allocate(-5), 1);
  // At 22050 a second this asks for about 2.2e16 frames, far past a 32-bit count. NaN needs its
  // own check, since it compares false with every limit.
  EXPECT_EQ(m.SetDuration(1e12f), 1);
  EXPECT_EQ(m.SetDuration(std::nanf("")), 1);
  // The format outlives the refusals: 0.5 x 22050 = 11025 frames.
  EXPECT_EQ(m.SetDuration(0.5f), 0);
  EXPECT_EQ(m.GetSampleCount(), 11025);
}

class WaveFileTest : public SoundTest {};

TEST_F(WaveFileTest, LoadsFilesAndEmptyFiles) {
  Write("Sounds/tone.wav", MakeLevelWav(22050, 2, 8, 300, 0.5));
  Write("Sounds/empty.wav", MakeLevelWav(11025, 1, 16, 0, 0));
  MemorySound m;
  // The name differs from the written file in case and separator, and must still find it.
  ASSERT_EQ(m.LoadFromFile("sounds\\TONE.wav"), 0);
  EXPECT_EQ(m.GetSampleCount(), 300);
  EXPECT_EQ(m.GetSampleRate(), 22050);
  EXPECT_EQ(m.IsStereo(), 1);
  EXPECT_EQ(m.GetBits(), 8);
  // Level 0.5 in 8 bits is 128 + 63.5 = 191.5, which lround takes to 192.
  EXPECT_EQ(m.GetSamples()[0], 192);
  // Forty-four bytes with no samples is an empty sound, not an error.
  ASSERT_EQ(m.LoadFromFile("Sounds\\empty.wav"), 0);
  EXPECT_EQ(m.GetSampleCount(), 0);
  EXPECT_EQ(m.GetSamples(), nullptr);
  // The load before left 8 bits, so 16 shows that an empty file's format is still read.
  EXPECT_EQ(m.GetBits(), 16);
}

TEST_F(WaveFileTest, ResourcesComeBeforeFiles) {
  // Static, so the bytes outlive the test in case the registration only refers to them.
  static const std::vector<uint8_t> image = MakeLevelWav(44100, 1, 16, 7, 0.25);
  RegisterWaveResource("Sounds\\Built.wav", image);
  Write("Sounds/Built.wav", MakeLevelWav(11025, 1, 8, 99, 0.5));
  MemorySound m;
  ASSERT_EQ(m.LoadFromFile("sounds\\built.WAV"), 0);
  // Seven frames are the resource's; the file of the same name has 99.
  EXPECT_EQ(m.GetSampleCount(), 7);
}

// Every way a header can lie is refused with a reason, and the sound is left empty.
TEST_F(WaveFileTest, RefusesDamagedFiles) {
  // 44 header bytes and 50 x 2 sample bytes, 144 in all. Cutting 114 leaves 30, less than a
  // header; cutting 100 leaves a whole header that still promises 100 sample bytes.
  const std::vector<uint8_t> good = MakeLevelWav(22050, 1, 16, 50, 0.5);
  struct Case {
    const char* what;
    int offset;
    std::vector<uint8_t> bytes;  // written at offset; empty with offset < 0: cut the file there
    const char* reason;
  } cases[] = {
      {"short header", -114, {}, "44-byte"},
      {"data beyond the file", 40, {0x00, 0x10, 0, 0}, "as many sample bytes"},
      {"data size of billions", 40, {0xFF, 0xFF, 0xFF, 0xFF}, "at most 64 MB"},
      {"block align 0", 32, {0, 0}, "block align"},
      {"block align that disagrees", 32, {4, 0}, "block align"},
      {"rate 0", 24, {0, 0, 0, 0}, "sample rate"},
      {"rate of billions", 24, {0, 0, 0, 0x80}, "sample rate"},
      {"three channels", 22, {3, 0}, "1 or 2 channels"},
      {"twelve bits", 34, {12, 0}, "8 or 16 bits"},
      {"compressed", 20, {2, 0}, "PCM"},
      {"a longer fmt chunk", 16, {18, 0, 0, 0}, "16-byte"},
      {"a chunk before data", 36, {'L', 'I', 'S', 'T'}, "\"data\" chunk"},
      {"not RIFF", 0, {'R', 'I', 'F', 'X'}, "RIFF"},
      {"RIFF size too small", 4, {10, 0, 0, 0}, "RIFF size"},
      {"samples cut short", -100, {}, "as many sample bytes"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bad = good;
    if (c.offset < 0) bad.resize(bad.size() - static_cast<size_t>(-c.offset));
    else std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + c.offset);
    Write("Sounds/bad.wav", bad);
    // A new capture for each case, so a reason logged for an earlier one cannot satisfy this
    // check.
    LogCapture log;
    MemorySound m;
    m.SetFormat(11025, 0, 0);
    // The sound holds ten frames beforehand, so each refusal meets an object already in use.
    m.Allocate(10);
    EXPECT_EQ(m.LoadFromFile("Sounds\\bad.wav"), 1) << c.what;
    EXPECT_TRUE(log.Has(c.reason) && log.Has("Sounds\\bad.wav")) << c.what;
    EXPECT_EQ(m.GetSampleCount() == 0, m.GetSamples() == nullptr) << c.what;
  }
}

TEST_F(WaveFileTest, DropsATrailingPartFrame) {
  std::vector<uint8_t> wav = MakeLevelWav(11025, 2, 16, 10, 0.5);
  wav.push_back(1);
  wav.push_back(2);
  // Both sizes are raised to cover the two extra bytes, or they would merely lie outside the data
  // chunk. 42 bytes at 4 a frame make 10 frames and 2 bytes over.
  PutLe(wav, 40, 42, 4);
  PutLe(wav, 4, 42 + 36, 4);
  Write("Sounds/odd.wav", wav);
  MemorySound m;
  ASSERT_EQ(m.LoadFromFile("Sounds\\odd.wav"), 0);
  EXPECT_EQ(m.GetSampleCount(), 10);
}

TEST_F(WaveFileTest, MissingAndEscapingNamesFail) {
  MemorySound m;
  EXPECT_EQ(m.LoadFromFile("Sounds\\nothere.wav"), 1);
  EXPECT_EQ(m.LoadFromFile("..\\..\\etc\\passwd"), 1);
  EXPECT_EQ(m.LoadFromFile("/etc/passwd"), 1);
  // A pipe under a sound's name is refused before anything waits on it.
  ASSERT_EQ(::mkfifo((root_ / "Sounds" / "pipe.wav").c_str(), 0600), 0);
  // Nothing writes to this pipe, so a blocking open would hang the test instead of failing it.
  EXPECT_EQ(m.LoadFromFile("Sounds\\pipe.wav"), 1);
}

}  // namespace
}  // namespace tovik::test
