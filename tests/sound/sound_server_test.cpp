// SoundServer: playing by name, the ring of ten slots, the prefix, switching off and StopAll.
#include "sound/sound_server.h"

#include "tests/sound/sound_fixtures.h"

namespace tovik::test {
namespace {

class SoundServerTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    for (int i = 0; i < 12; ++i)
      Write("Sounds/s" + std::to_string(i) + ".wav", MakeLevelWav(22050, 1, 8, 2205, 0.25));
  }
  static std::string Name(int i) { return "Sounds\\s" + std::to_string(i) + ".wav"; }
};

TEST_F(SoundServerTest, PlaysByNameAndRefusesWhatIsAlreadySounding) {
  SoundServer server;
  EXPECT_EQ(server.StopAll(), 1);  // no effect yet, so no mixer
  EXPECT_EQ(server.PlayWAV(nullptr, 1), 1);
  EXPECT_EQ(server.PlayWAV(Name(0).c_str(), 1), 0);
  EXPECT_NEAR(PullLeft(100)[50], 0.25, 0.01);
  EXPECT_EQ(server.PlayWAV(Name(0).c_str(), 1), 1);
  EXPECT_EQ(server.GetNext(), 1);
  // Two effects overlap and sum.
  EXPECT_EQ(server.PlayWAV(Name(1).c_str(), 2), 0);
  EXPECT_NEAR(PullLeft(100)[50], 0.5, 0.01);
  EXPECT_EQ(server.StopAll(), 0);
  EXPECT_EQ(Peak(PullLeft(100)), 0.0f);
  // Stopped, the same name plays again without loading again.
  EXPECT_EQ(server.PlayWAV(Name(0).c_str(), 1), 0);
  EXPECT_EQ(server.GetNext(), 2);
}

TEST_F(SoundServerTest, SwitchedOffItPlaysAndLoadsNothingButLetsSoundsFinish) {
  SoundServer server;
  ASSERT_EQ(server.PlayWAV(Name(0).c_str(), 1), 0);
  server.SetEnabled(0);
  EXPECT_EQ(server.IsEnabled(), 0);
  EXPECT_EQ(server.PlayWAV(Name(1).c_str(), 1), 0);
  EXPECT_EQ(server.PlayMidiFile("Sounds\\midi1.mid"), 0);
  EXPECT_EQ(server.GetNext(), 1);
  EXPECT_GT(Peak(PullLeft(100)), 0.2f);
}

TEST_F(SoundServerTest, TheEleventhNameTakesSlotZeroAndOldNamesLoadAgain) {
  SoundServer server;
  for (int i = 0; i < 10; ++i) ASSERT_EQ(server.PlayWAV(Name(i).c_str(), 1), 0);
  EXPECT_EQ(server.GetNext(), 0);
  // The live range is empty now: nothing is found, StopAll reaches nothing.
  EXPECT_EQ(server.FindSound(Name(3).c_str()), nullptr);
  EXPECT_EQ(server.StopAll(), 0);
  EXPECT_GT(Peak(PullLeft(100)), 0.2f);
  PullLeft(5000);

  EXPECT_EQ(server.PlayWAV(Name(10).c_str(), 1), 0);
  EXPECT_STREQ(server.GetSlot(0).GetPath(), Name(10).c_str());
  EXPECT_EQ(server.PlayWAV(Name(0).c_str(), 1), 0);
  EXPECT_STREQ(server.GetSlot(1).GetPath(), Name(0).c_str());
  EXPECT_EQ(server.GetNext(), 2);
  EXPECT_EQ(server.FindSound(Name(10).c_str()), &server.GetSlot(0));
}

TEST_F(SoundServerTest, MissingFilesWasteTheirSlotUntilTheRingComesRound) {
  LogCapture log;
  SoundServer server;
  EXPECT_EQ(server.PlayWAV("Sounds\\nothing.wav", 1), 1);
  EXPECT_TRUE(log.Has("server: the sound cannot be loaded Sounds\\nothing.wav"));
  EXPECT_TRUE(log.Has("Can't get sound (GetWaveSound) Sounds\\nothing.wav"));
  EXPECT_EQ(server.GetNext(), 1);
  // Found again by its kept name: refused without loading again.
  EXPECT_EQ(server.PlayWAV("Sounds\\nothing.wav", 1), 1);
  EXPECT_EQ(server.GetNext(), 1);
  // Names are matched exactly; a different spelling is another sound in another slot.
  EXPECT_EQ(server.PlayWAV("sounds\\S0.WAV", 1), 0);
  EXPECT_EQ(server.GetNext(), 2);
}

TEST_F(SoundServerTest, ThePrefixIsPartOfEveryName) {
  SoundServer server;
  server.SetExecPath("Sounds\\");
  server.SetExecPath(nullptr);  // leaves the prefix
  ASSERT_EQ(server.PlayWAV("s4.wav", 1), 0);
  EXPECT_STREQ(server.GetSlot(0).GetPath(), "Sounds\\s4.wav");
  EXPECT_NE(server.FindSound("Sounds\\s4.wav"), nullptr);
  EXPECT_EQ(server.FindSound("s4.wav"), nullptr);
}

TEST_F(SoundServerTest, WithoutADeviceEffectsFailQuietly) {
  SetAudioOutputMaker(nullptr);
  LogCapture log;
  SoundServer server;
  EXPECT_EQ(server.PlayWAV(Name(0).c_str(), 1), 1);
  EXPECT_TRUE(log.Has("PlayWAV: can't initialize mixer"));
  EXPECT_EQ(server.PlayWAV(Name(0).c_str(), 1), 1);
  EXPECT_EQ(server.StopAll(), 0);
}

}  // namespace
}  // namespace tovik::test
