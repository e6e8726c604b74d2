// The generated sounds and songs as the program will find them in the data folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/data_files.h"
#include "tools/soundgen/midi_file_check.h"
#include "tools/soundgen/song_book.h"
#include "tools/soundgen/sound_catalog.h"
#include "tools/soundgen/wave_file_check.h"
#include "tools/soundgen/wave_file_writer.h"

namespace tovik::soundgen {
namespace {

// Checks the generated files on disk in three ways: names resolve through the program's own
// lookup, contents pass the format checkers and measured limits, and the bytes equal a fresh run
// of the generator. The sound and song lists drive most loops, so a new recipe is covered by them
// without a change here. ReadAll returns an empty vector for a file that cannot be opened, which
// then fails the check or comparison that follows.
std::vector<uint8_t> ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path SoundsDir() { return std::filesystem::path(TOVIK_DATA_DIR) / "Sounds"; }

// Sets the data root before each test, because ResolveDataFile takes a bare name and depends on
// it. The tests that read bytes build full paths with SoundsDir instead.
class GeneratedSounds : public ::testing::Test {
 protected:
  void SetUp() override { SetDataRoot(TOVIK_DATA_DIR); }
};

// Every sound and song the program asks for, spelled as its code spells them.
TEST_F(GeneratedSounds, EveryNameTheProgramPlaysResolves) {
  // The names use backslashes and mix sounds with Sounds while the folder itself is Sounds, so on
  // a case-sensitive disk the lookup has to bridge both differences. Tidying the spelling here
  // would lose that check.
  const char* const kNames[] = {
      "sounds\\ballloud.wav", "sounds\\ballmed.wav", "sounds\\Balloon.wav", "sounds\\ballsoft.wav",
      "sounds\\ballune.wav", "sounds\\balnbnce.wav", "Sounds\\Balpop1.wav", "Sounds\\Barknear.wav",
      "sounds\\bchbalsf.wav", "sounds\\beachbal.wav", "Sounds\\Birdloop.wav", "Sounds\\blrmtrot.wav",
      "Sounds\\BoxrBark.wav", "Sounds\\btnsnd1.wav", "Sounds\\btnsnd2.wav", "Sounds\\btnsnd3.wav",
      "Sounds\\btnsnd4.wav", "Sounds\\btnsnd5.wav", "Sounds\\btnsnd6.wav", "Sounds\\btnsnd7.wav",
      "Sounds\\btnsnd8.wav", "Sounds\\bugg.wav", "Sounds\\Carafar.wav", "Sounds\\Carsnd.wav",
      "Sounds\\Cricket.wav", "Sounds\\dognails.wav", "Sounds\\dogparty.WAV", "sounds\\dogthud.wav",
      "sounds\\dogthud2.wav", "sounds\\dogtrot.wav", "Sounds\\exitapp.wav", "Sounds\\farnails.wav",
      "Sounds\\FlyBy.wav", "Sounds\\getattn.wav", "Sounds\\gooddog.wav", "Sounds\\gullshor.wav",
      "Sounds\\Helpsnd.wav", "Sounds\\Hlppgtrn.wav", "Sounds\\jet.wav", "Sounds\\kitty.wav",
      "Sounds\\lgfanfar.wav", "Sounds\\oceanlap.wav", "Sounds\\Poodle.wav", "Sounds\\Sanddog1.wav",
      "Sounds\\Sandmid.wav", "Sounds\\Sandnear.wav", "Sounds\\smfanfar.wav", "Sounds\\snapshot.wav",
      "Sounds\\squito.wav", "Sounds\\wavenfog.wav", "Sounds\\midi1.mid", "Sounds\\midi2.mid",
      "Sounds\\midi3.mid", "Sounds\\midi4.mid", "Sounds\\midi5.mid"};
  for (const char* name : kNames) EXPECT_TRUE(ResolveDataFile(name).has_value()) << name;
}

// What a listener would hear as broken: a bad header, silence, clipping, a click at either end,
// an offset that thumps when the sound starts.
TEST_F(GeneratedSounds, AreCanonicalPcmAndCleanToListenTo) {
  for (const SoundRecipe& r : SoundCatalog()) {
    SCOPED_TRACE(r.file);
    const std::vector<uint8_t> bytes = ReadAll(SoundsDir() / r.file);
    WaveFileInfo info;
    ASSERT_EQ(CheckCanonicalWave(bytes.data(), bytes.size(), &info), "");
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.sampleRate, 22050);
    EXPECT_EQ(info.bits, 16);
    // Stops the test for short files before front, back and the division by n are reached. At
    // 22050 samples a second, 1000 samples are about 45 ms.
    ASSERT_GT(info.samples.size(), 1000u);
    double sum = 0, energy = 0;
    float peak = 0;
    for (float v : info.samples) {
      sum += v;
      // Summed in double, since a long file adds up many tiny squares that a float total would
      // round away.
      energy += double(v) * v;
      peak = std::max(peak, std::fabs(v));
    }
    const double n = static_cast<double>(info.samples.size());
    EXPECT_LT(peak, 0.9f) << "clipped or too hot";
    EXPECT_GT(peak, 0.03f) << "nearly silent";
    // 20 * log10(0.004) is about -48 dB. RMS catches a file that has one loud spike but is
    // otherwise silent, which the peak test would let through.
    EXPECT_GT(std::sqrt(energy / n), 0.004) << "RMS below -48 dB";
    EXPECT_LT(std::fabs(sum / n), 0.003) << "DC offset";
    // 0.002 is about 65 steps of a 16-bit sample, close enough to zero that starting or stopping
    // there makes no audible jump.
    EXPECT_LT(std::fabs(info.samples.front()), 0.002f) << "click at the start";
    EXPECT_LT(std::fabs(info.samples.back()), 0.002f) << "click at the end (or at a loop's seam)";
  }
}

TEST_F(GeneratedSounds, DogVoicesDifferByBreedAndAge) {
  // Pitch of the loudest 40 ms by autocorrelation: puppies above adults, the poodle above the
  // mutt above the boxer.
  auto pitch = [](const std::string& file) {
    const std::vector<uint8_t> bytes = ReadAll(SoundsDir() / file);
    WaveFileInfo info;
    // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns a
    // double.
    EXPECT_EQ(CheckCanonicalWave(bytes.data(), bytes.size(), &info), "") << file;
    const std::vector<float>& s = info.samples;
    // 40 ms at 22050 samples a second is 882 samples.
    const int w = 882;
    size_t best = 0;
    double loudest = -1;
    // The window moves on by 100 samples, about 4.5 ms. A file shorter than the window skips the
    // loop and leaves best at 0.
    for (size_t i = 0; i + w < s.size(); i += 100) {
      double e = 0;
      for (int k = 0; k < w; ++k) e += double(s[i + k]) * s[i + k];
      if (e > loudest) loudest = e, best = i;
    }
    int bestLag = 0;
    double bestCorr = -1;
    // Lags 15 to 249 cover pitches from 1470 Hz down to about 89 Hz. The second condition keeps
    // the shifted window inside the file when the loudest part lies near its end.
    for (int lag = 15; lag < 250 && best + w + lag < s.size(); ++lag) {
      double c = 0, a = 0, b = 0;
      for (int k = 0; k < w; ++k) {
        c += double(s[best + k]) * s[best + k + lag];
        a += double(s[best + k]) * s[best + k];
        b += double(s[best + k + lag]) * s[best + k + lag];
      }
      // Dividing by the energy of both windows keeps a louder stretch from winning merely by being
      // loud. The small term avoids a division by zero in silence.
      const double r = c / std::sqrt(a * b + 1e-12);
      // The strict comparison keeps the shorter lag on a tie, so a perfectly repeating wave gives
      // its period and not a multiple of it.
      if (r > bestCorr) bestCorr = r, bestLag = lag;
    }
    // A lag of 50 gives 441 Hz. If no lag fitted, bestLag is still 0 and the maximum avoids
    // dividing by it.
    return 22050.0 / std::max(bestLag, 1);
  };
  for (const char* breed : {"Rovr", "Boxr", "Podl"}) {
    const double y = pitch(std::string(breed) + "BrkY.wav"), m = pitch(std::string(breed) + "BrkM.wav"),
                 o = pitch(std::string(breed) + "BrkO.wav");
    EXPECT_GT(y, m) << breed;
    EXPECT_GT(m, o) << breed;
  }
  EXPECT_GT(pitch("PodlBrkO.wav"), pitch("RovrBrkO.wav"));
  EXPECT_GT(pitch("RovrBrkO.wav"), pitch("BoxrBrkO.wav"));
}

TEST_F(GeneratedSounds, FilesOnDiskAreWhatTheGeneratorMakesAgain) {
  // The build must write the same bytes every time: fixed seeds, no clock, no shared state.
  for (const SoundRecipe& r : SoundCatalog()) {
    // Comparing whole vectors covers length as well as content, so a stale or missing file fails
    // too.
    EXPECT_EQ(ReadAll(SoundsDir() / r.file), EncodeWave(RenderSound(r))) << r.file;
  }
  for (const SongRecipe& s : SongBook()) EXPECT_EQ(ReadAll(SoundsDir() / s.file), ComposeSong(s)) << s.file;
}

TEST_F(GeneratedSounds, SongsAreDifferentWaltzesOfAboutAMinuteOrTwo) {
  std::set<int> melodies;
  std::set<long> tempi;
  std::set<int> keys;
  for (const SongRecipe& s : SongBook()) {
    SCOPED_TRACE(s.file);
    const std::vector<uint8_t> bytes = ReadAll(SoundsDir() / s.file);
    MidiFileInfo info;
    ASSERT_EQ(CheckStandardMidi(bytes.data(), bytes.size(), &info), "");
    EXPECT_EQ(info.format, 1);
    EXPECT_EQ(info.meterNumerator, 3);
    EXPECT_EQ(info.meterDenominator, 4);
    EXPECT_GE(info.seconds, 55.0);
    EXPECT_LE(info.seconds, 130.0);
    EXPECT_GE(info.notes, 300);
    EXPECT_EQ(info.unmatched, 0) << "hanging or stray notes";
    for (int p : info.programs) EXPECT_LT(p, 128);
    melodies.insert(*info.programs.begin());
    // Rounded to whole beats, so 119.8 and 120.2 count as the same tempo and songs must differ by
    // more than a hair.
    tempi.insert(std::lround(info.firstBpm));
    keys.insert(info.keySharps);
  }
  // A set drops duplicates, so two songs sharing a tempo would leave fewer than five entries for
  // five songs.
  EXPECT_EQ(tempi.size(), 5u);
  EXPECT_EQ(keys.size(), 5u);
}

}  // namespace
}  // namespace tovik::soundgen
